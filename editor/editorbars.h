// Menu, tool-bar, status-bar and placement chores that the map editors' windows share.
#pragma once
#include <windows.h>

#include "framework/window.h"
#include "model/editconfig.h"

TOOL_BUTTON MakeToolButton(int nImage, WORD nId, BYTE nStyle, const char* lpTip);
// A menu item of the window enabled, or disabled and grayed.
void SetMenuItemEnabled(HWND hWnd, WORD nId, BOOL bEnable);
void SetToolButtonState(HWND hToolBar, WORD nId, BYTE nState);
// "座標 (column,row)" in the status bar.
void ShowCursorCell(HWND hStatusBar, int nCol, int nRow);
// A saved placement: the window's position, and the client size into *lpWidth and
// *lpHeight. 0 when none was saved (nothing changed).
int RestoreSavedPlacement(WND_CLASS* lpWnd, const cWndPosInfo& pos, int* lpWidth, int* lpHeight);
