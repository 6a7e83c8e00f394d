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

void PlaceSizedPalette(WND_CLASS* lpPalette, int nSlot, HWND hBeside, int nTopGap) {
  const cWndPosInfo& pos = g_EditConfig.m_WndPos[nSlot];
  if (!lpPalette->m_hWnd || (!pos.m_bSaved && !hBeside)) return;
  RECT rcOwn;
  ::GetWindowRect(lpPalette->m_hWnd, &rcOwn);
  int nWidth = rcOwn.right - rcOwn.left, nHeight = rcOwn.bottom - rcOwn.top;
  int x = pos.m_nX, y = pos.m_nY;
  if (!pos.m_bSaved) {
    RECT rcBeside, rcWork;
    ::GetWindowRect(hBeside, &rcBeside);
    MonitorWorkArea(&rcBeside, &rcWork);
    x = rcBeside.right;
    if (x + nWidth > rcWork.right && rcBeside.left - nWidth >= rcWork.left) x = rcBeside.left - nWidth;
    y = rcBeside.top + nTopGap;
  }
  // Where it has no room, the palette keeps to the screen.
  KeepInWorkArea(&x, &y, nWidth, nHeight);
  lpPalette->m_nRestoreX = x;
  lpPalette->m_nRestoreY = y;
  lpPalette->Move(x, y);
}

int PaletteTemplateWidth(HINSTANCE hInstance, int nTemplate) {
  // Made hidden and at once destroyed: only the template and its font decide the size.
  HWND hWnd = CreateDialogParamA(hInstance, MAKEINTRESOURCEA(nTemplate), nullptr,
                                 [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  if (!hWnd) return 0;
  RECT rc;
  ::GetWindowRect(hWnd, &rc);
  DestroyWindow(hWnd);
  return rc.right - rc.left;
}

void MakeRoomForPalettes(WND_CLASS* lpMapWnd, int nPaletteWidth) {
  RECT rc, rcWork;
  if (!lpMapWnd->m_hWnd || !::GetWindowRect(lpMapWnd->m_hWnd, &rc)) return;
  MonitorWorkArea(&rc, &rcWork);
  int x = std::max(std::min((int)rc.left, (int)rcWork.right - (int)(rc.right - rc.left) - nPaletteWidth),
                   (int)rcWork.left);
  if (x == rc.left) return;
  SetWindowPos(lpMapWnd->m_hWnd, nullptr, x, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  lpMapWnd->m_nPosX = lpMapWnd->m_nRestoreX = x;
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
