#include "editor/palettewnd.h"

#include "editor/dlgmain.h"
#include "model/globals.h"
#include "resources/editor/main_rc.h"

void PlacePalette(WND_CLASS* lpPalette, int nSlot, WND_CLASS* lpBeside) {
  const cWndPosInfo& pos = g_EditConfig.m_WndPos[nSlot];
  if (pos.m_bSaved) {
    lpPalette->m_nRestoreX = pos.m_nX;
    lpPalette->m_nRestoreY = pos.m_nY;
  } else if (lpBeside && lpBeside->m_hWnd) {
    RECT rcWnd;
    ::GetWindowRect(lpBeside->m_hWnd, &rcWnd);
    lpPalette->m_nRestoreX = rcWnd.right;
    lpPalette->m_nRestoreY = rcWnd.top + 10;
  }
}

void StorePalettePos(HWND hWnd, int nSlot) {
  RECT rc, rcClient;
  ::GetWindowRect(hWnd, &rc);
  ::GetClientRect(hWnd, &rcClient);
  g_EditConfig.m_WndPos[nSlot].Set(rc.left, rc.top, rcClient.right, rcClient.bottom);
}

void ForwardPaletteKey(WPARAM wParam, LPARAM lParam) {
  if (!g_pDlgMain || !g_pDlgMain->m_hWnd) return;
  if (wParam == VK_SPACE)
    SendMessageA(g_pDlgMain->m_hWnd, WM_KEYDOWN, VK_SPACE, lParam);
  else if (wParam == VK_F5)
    SendMessageA(g_pDlgMain->m_hWnd, WM_COMMAND, IDM_TESTPLAY_KEY, 0);
}
