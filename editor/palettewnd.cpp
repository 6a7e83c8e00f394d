#include "editor/palettewnd.h"

#include "editor/dlgmain.h"
#include "model/globals.h"
#include "resources/editor/main_rc.h"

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
