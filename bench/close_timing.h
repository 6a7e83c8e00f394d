// The time of a close of the game, seen from outside as a player sees it: from the
// click on the close box to the window's going from the screen and to the process's
// end. Shared by the early-close study (bench/close_study.cpp) and the close tests.
//
// Whether the window stands on the screen is read from the screen's own pixels (a
// read of the screen DC, under Wine the X server's root window): the window stands
// there while its frame's top edge, drawn in the system's light 3-D colour, does.
// The window's state (IsWindowVisible) turns hidden as the close begins, on a busy
// machine seconds before the display has taken the window away.
#pragma once
#include <windows.h>

#include <algorithm>

namespace closetiming {

inline LONGLONG NowMs() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return t.QuadPart * 1000 / f.QuadPart;
}

// Whether the screen shows the frame's top edge of a window at rc: more than half
// of the points looked at along it hold its colour.
inline bool FrameOnScreen(const RECT& rc) {
  const int kPoints = 7;
  const COLORREF crEdge = GetSysColor(COLOR_3DLIGHT);
  HDC hScreen = GetDC(nullptr);
  if (!hScreen) return false;
  int nEdge = 0;
  for (int i = 1; i <= kPoints; ++i)
    nEdge += GetPixel(hScreen, rc.left + (rc.right - rc.left) * i / (kPoints + 1), rc.top) == crEdge;
  ReleaseDC(nullptr, hScreen);
  return nEdge * 2 > kPoints;
}

// Waits until the screen shows a window's frame at rc, this thread's own windows
// served meanwhile, so that they are drawn; false after the bound.
inline bool WaitFrameAt(const RECT& rc, DWORD dwTimeoutMs) {
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < dwTimeoutMs; Sleep(1)) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (FrameOnScreen(rc)) return true;
  }
  return false;
}

// Waits until the window shows on the screen; false after the bound.
inline bool WaitShown(HWND hWnd, DWORD dwTimeoutMs = 60000) {
  RECT rc;
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < dwTimeoutMs; Sleep(1))
    if (IsWindowVisible(hWnd) && GetWindowRect(hWnd, &rc) && FrameOnScreen(rc)) return true;
  return false;
}

// Waits until the window that stood at rc has gone from the screen; false after
// the bound.
inline bool WaitGone(const RECT& rc, DWORD dwTimeoutMs = 30000) {
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < dwTimeoutMs; Sleep(1))
    if (!FrameOnScreen(rc)) return true;
  return false;
}

// Closes the game through its close box and answers the milliseconds from the
// click to the process's end (and into lpGone those to the window's going from the
// screen, into lpHidden those to its state's turning hidden); 0 when the window
// did not stand on the screen at the click, or its going or the end did not come.
inline DWORD TimeTheEnd(HANDLE hProcess, HWND hWnd, DWORD* lpGone = nullptr, DWORD* lpHidden = nullptr) {
  RECT rc;
  if (!GetWindowRect(hWnd, &rc) || !FrameOnScreen(rc)) return 0;
  LONGLONG nClick = NowMs(), nHidden = -1, nGone = -1;
  PostMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  for (DWORD dwStart = GetTickCount(); (nGone < 0 || nHidden < 0) && GetTickCount() - dwStart < 30000; Sleep(1)) {
    if (nHidden < 0 && !IsWindowVisible(hWnd)) nHidden = NowMs() - nClick;
    if (nGone < 0 && !FrameOnScreen(rc)) nGone = NowMs() - nClick;
  }
  if (nGone < 0 || nHidden < 0) return 0;
  if (lpGone) *lpGone = (DWORD)nGone;
  if (lpHidden) *lpHidden = (DWORD)nHidden;
  if (WaitForSingleObject(hProcess, 30000) != WAIT_OBJECT_0) return 0;
  return (DWORD)std::max<LONGLONG>(1, NowMs() - nClick);
}

}  // namespace closetiming
