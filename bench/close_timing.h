// The time of a close of the game, seen from outside as a player sees it: from the
// click on the close box to the window's going and to the process's end. Shared by
// the early-close study (bench/close_study.cpp) and the close tests.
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

// Waits until the window shows; false after the bound.
inline bool WaitShown(HWND hWnd, DWORD dwTimeoutMs = 60000) {
  for (DWORD dwStart = GetTickCount(); !IsWindowVisible(hWnd) && GetTickCount() - dwStart < dwTimeoutMs;) Sleep(1);
  return IsWindowVisible(hWnd) != 0;
}

// Waits until the window has gone from the screen (hidden as it is destroyed);
// false after the bound.
inline bool WaitGone(HWND hWnd, DWORD dwTimeoutMs = 30000) {
  for (DWORD dwStart = GetTickCount(); IsWindowVisible(hWnd) && GetTickCount() - dwStart < dwTimeoutMs;) Sleep(1);
  return !IsWindowVisible(hWnd);
}

// Closes the game through its close box and answers the milliseconds from the
// click to the process's end (and into lpGone those to the window's going); 0
// when either did not come.
inline DWORD TimeTheEnd(HANDLE hProcess, HWND hWnd, DWORD* lpGone = nullptr) {
  LONGLONG nClick = NowMs();
  PostMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  if (!WaitGone(hWnd)) return 0;
  if (lpGone) *lpGone = (DWORD)(NowMs() - nClick);
  if (WaitForSingleObject(hProcess, 30000) != WAIT_OBJECT_0) return 0;
  return (DWORD)std::max<LONGLONG>(1, NowMs() - nClick);
}

}  // namespace closetiming
