// The time of a close of the game, seen from outside as a player sees it: from the
// click on the close box to the window's going from the screen and to the process's
// end. Shared by the early-close study (bench/close_study.cpp) and the close tests.
//
// The window's place on the screen is the display's own word: under Wine each
// window is an X window, whose map state a shell of the host asks the X server for
// (xwininfo). The window's state in Wine turns hidden as the close begins, on a
// busy machine seconds before the display has taken the window away.
#pragma once
#include <windows.h>

#include <algorithm>
#include <string>

namespace closetiming {

inline LONGLONG NowMs() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return t.QuadPart * 1000 / f.QuadPart;
}

// A watch of the window's X window, run by the host: it marks that it runs, marks
// each time the display shows the window, and marks once the window has left the
// screen (unmapped or destroyed); it gives up after 60 s. The marks are files in
// the host's /tmp, seen here through Wine's drive of the host's root.
class ScreenWatch {
 public:
  explicit ScreenWatch(HWND hWnd) {
    static LONG s_nWatches = 0;
    unsigned long nXid = (unsigned long)(ULONG_PTR)GetPropA(hWnd, "__wine_x11_whole_window");
    std::string strName = "skarn_watch_" + std::to_string(GetCurrentProcessId()) + "_" +
                          std::to_string(InterlockedIncrement(&s_nWatches));
    m_strMarks = "Z:\\tmp\\" + strName;
    for (const char* lpMark : {"_S", "_V", "_G"}) DeleteFileA((m_strMarks + lpMark).c_str());
    if (!nXid) return;
    const std::string strUnix = "/tmp/" + strName;
    std::string strCmd = "/usr/bin/timeout 60 /bin/sh -c \": > " + strUnix + "_S; while xwininfo -id " +
                         std::to_string(nXid) + " 2>/dev/null | grep -q IsViewable; do [ -n \"$v\" ] || : > " + strUnix +
                         "_V; v=1; done; : > " + strUnix + "_G\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, &strCmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    m_bRuns = true;
  }
  ~ScreenWatch() {
    for (const char* lpMark : {"_S", "_V", "_G"}) DeleteFileA((m_strMarks + lpMark).c_str());
  }
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  // Whether the display showed the window since the watch began; false once it has
  // left the screen, or after the bound.
  bool WaitShown(DWORD dwTimeoutMs = 60000) {
    return Wait(dwTimeoutMs, [&] { return Marked("_V") || Marked("_G"); }) && Marked("_V");
  }
  // Whether the window has left the screen; false after the bound.
  bool WaitGone(DWORD dwTimeoutMs = 30000) {
    return Wait(dwTimeoutMs, [&] { return Marked("_G"); });
  }

 private:
  bool Marked(const char* lpMark) const {
    return GetFileAttributesA((m_strMarks + lpMark).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  template <class DONE>
  bool Wait(DWORD dwTimeoutMs, DONE fnDone) {
    if (!m_bRuns) return false;
    for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < dwTimeoutMs; Sleep(1))
      if (fnDone()) return true;
    return fnDone();
  }
  std::string m_strMarks;  // the marks' names here, but for their endings
  bool m_bRuns = false;
};

// Waits until the window shows, on the display too; false after the bound.
inline bool WaitShown(HWND hWnd, DWORD dwTimeoutMs = 60000) {
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < dwTimeoutMs; Sleep(1)) {
    if (!IsWindowVisible(hWnd)) continue;
    ScreenWatch watch(hWnd);
    DWORD dwSpent = GetTickCount() - dwStart;
    if (watch.WaitShown(dwSpent < dwTimeoutMs ? dwTimeoutMs - dwSpent : 0)) return true;
  }
  return false;
}

// Closes the game through its close box and answers the milliseconds from the
// click to the process's end (and into lpGone those to the window's going from
// the screen); 0 when either did not come.
inline DWORD TimeTheEnd(HANDLE hProcess, HWND hWnd, DWORD* lpGone = nullptr) {
  ScreenWatch watch(hWnd);
  if (!watch.WaitShown()) return 0;
  LONGLONG nClick = NowMs();
  PostMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  if (!watch.WaitGone()) return 0;
  if (lpGone) *lpGone = (DWORD)(NowMs() - nClick);
  if (WaitForSingleObject(hProcess, 30000) != WAIT_OBJECT_0) return 0;
  return (DWORD)std::max<LONGLONG>(1, NowMs() - nClick);
}

}  // namespace closetiming
