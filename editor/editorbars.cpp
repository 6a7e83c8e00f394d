#include "editor/editorbars.h"

#include <commctrl.h>

#include <string>

#include "base/util.h"

TOOL_BUTTON MakeToolButton(int nImage, WORD nId, BYTE nStyle, const char* lpTip) {
  TOOL_BUTTON b;
  ClearToolButton(&b);
  b.m_Button.iBitmap = nImage;
  b.m_Button.idCommand = nId;
  b.m_Button.fsState = nStyle == BTNS_SEP ? 0 : TBSTATE_ENABLED;
  b.m_Button.fsStyle = nStyle;
  b.m_lpTip = lpTip;
  return b;
}

void SetMenuItemEnabled(HWND hWnd, WORD nId, BOOL bEnable) {
  HMENU hMenu = GetMenu(hWnd);
  if (hMenu) EnableMenuItem(hMenu, nId, MF_BYCOMMAND | (bEnable ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

void SetToolButtonState(HWND hToolBar, WORD nId, BYTE nState) {
  if (hToolBar) SendMessageA(hToolBar, TB_SETSTATE, nId, MAKELONG(nState, 0));
}

void ShowCursorCell(HWND hStatusBar, int nCol, int nRow) {
  if (!hStatusBar) return;
  std::string strText;
  FormatString(&strText, "座標 (%d,%d)", nCol, nRow);
  SendMessageA(hStatusBar, SB_SETTEXTA, 255, (LPARAM)strText.c_str());
}

int RestoreSavedPlacement(WND_CLASS* lpWnd, const cWndPosInfo& pos, int* lpWidth, int* lpHeight) {
  if (!pos.m_bSaved) return 0;
  lpWnd->m_nRestoreX = pos.m_nX;
  lpWnd->m_nRestoreY = pos.m_nY;
  *lpWidth = pos.m_nWidth;
  *lpHeight = pos.m_nHeight;
  return 1;
}
