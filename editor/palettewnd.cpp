#include "editor/palettewnd.h"

#include <algorithm>

#include "editor/dlgmain.h"
#include "model/globals.h"
#include "resources/editor/main_rc.h"

void PlacePalette(WND_CLASS* lpPalette, int nSlot) {
  const cWndPosInfo& pos = g_EditConfig.m_WndPos[nSlot];
  if (!pos.m_bSaved) return;
  lpPalette->m_nRestoreX = pos.m_nX;
  lpPalette->m_nRestoreY = pos.m_nY;
}

void PlacePaletteBeside(WND_CLASS* lpPalette, int nSlot, HWND hBeside, int nTopGap) {
  if (g_EditConfig.m_WndPos[nSlot].m_bSaved || !hBeside || !lpPalette->m_hWnd) return;
  RECT rcBeside, rcOwn, rcWork;
  ::GetWindowRect(hBeside, &rcBeside);
  ::GetWindowRect(lpPalette->m_hWnd, &rcOwn);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
  int nWidth = rcOwn.right - rcOwn.left, nHeight = rcOwn.bottom - rcOwn.top;
  int x = rcBeside.right;
  if (x + nWidth > rcWork.right && rcBeside.left - nWidth >= rcWork.left) x = rcBeside.left - nWidth;
  // Where neither side has room, the palette keeps to the screen.
  x = std::max(std::min(x, (int)rcWork.right - nWidth), (int)rcWork.left);
  int y = std::max(std::min((int)rcBeside.top + nTopGap, (int)rcWork.bottom - nHeight), (int)rcWork.top);
  lpPalette->m_nRestoreX = x;
  lpPalette->m_nRestoreY = y;
  lpPalette->Move(x, y);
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
