// What the stage editor's floating palettes share: the window position kept in
// the editor settings, and the keys they hand on to the stage editor.
#pragma once
#include <windows.h>

#include "framework/ctrl_list.h"
#include "framework/window.h"

// Where a palette opens: its position saved in window-position record nSlot, or
// else at the right edge of lpBeside, 10 pixels below its top.
void PlacePalette(WND_CLASS* lpPalette, int nSlot, WND_CLASS* lpBeside);
// The window's position and client size into window-position record nSlot.
void StorePalettePos(HWND hWnd, int nSlot);
// Space (the next edit mode) and F5 (test play) go on to the stage editor.
void ForwardPaletteKey(WPARAM wParam, LPARAM lParam);

// Binds an event palette's list with the palette keys and popup menu (command set
// H) and makes line nLine current (line 0 when it lies outside); returns the menu.
template <class T>
HMENU AttachPaletteList(DLG_CLASS* lpDlg, CTRL_LIST_CLASS<T>* lpList, CTRL_LIST_INIT<T>* lpInit, int nLine) {
  lpList->Attach(lpDlg, lpInit);
  lpDlg->m_CtrlList.PushBack(lpList);
  lpDlg->AddAccelerator(lpList->m_hWnd, g_ListCmdSetH.m_nAccelId);
  lpList->SetCommandSet(&g_ListCmdSetH);
  if (nLine < 0 || nLine >= lpList->LineCount()) nLine = 0;
  lpList->SelectOnly(nLine, TRUE);
  return LoadMenuA(lpDlg->m_hInstance, MAKEINTRESOURCEA(g_ListCmdSetH.m_nMenuId));
}

// The brush of an event palette (STATE: the stage's or the world map's working
// state) from the list's current line: that palette event 1 by 1, or nothing on
// the append line.
template <class STATE, class T>
void SelectPaletteEvent(STATE* lpState, CTRL_LIST_CLASS<T>* lpList, const VECTOR_CLASS<T>& palette) {
  int nLine = lpList->m_nCurLine;
  lpState->m_nListRow = nLine;
  if (!lpList->IsElementLine(nLine)) {
    lpState->m_nSelIndex = -1;
    lpState->m_nBrushW = lpState->m_nBrushH = 0;
    return;
  }
  lpState->m_nSelIndex = nLine;
  lpState->m_PlaceEvent = palette.At(nLine);
  lpState->m_nBrushW = lpState->m_nBrushH = 1;
}
