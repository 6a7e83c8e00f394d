// Starting the editor program in a project folder from a test.
#pragma once
#include <windows.h>

#include <string>

#include "editor/app.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace launch {

using guikit::BinDir;
using guikit::SampleDir;

// A fresh copy of the sample project.
inline std::string SampleProject(const std::string& strName) {
  std::string dir = guikit::MakeTempDir(strName);
  EXPECT_TRUE(guikit::CopyTree(SampleDir(), dir));
  return dir;
}

// Runs with the current folder set to a folder of its own; the folder and the
// global tables are put back afterwards.
struct InFolder {
  kit::CurrentFolderScope folder;
  kit::GlobalTablesScope tables;
  explicit InFolder(const std::string& strDir) : folder(strDir) {}
};

// A fresh copy of the sample project as the current folder; the folder and the
// global tables that the loads fill are put back afterwards.
struct InProject {
  std::string dir;
  kit::CurrentFolderScope folder;
  kit::GlobalTablesScope tables;
  explicit InProject(const std::string& strName) : dir(SampleProject(strName)), folder(dir) {}
};

// Presses a button of another process's dialog and waits until the dialog is gone.
inline void Answer(HWND hDlg, int nId) {
  guikit::PressButton(hDlg, nId);
  for (int i = 0; i < 400 && IsWindow(hDlg); ++i) Sleep(25);
}

// Item text of another process's combo box, in the test's code page.
inline std::string ComboItem(HWND hCombo, int nIndex) {
  wchar_t sz[256] = {};
  if (SendMessageW(hCombo, CB_GETLBTEXTLEN, nIndex, 0) >= 256) return "";
  SendMessageW(hCombo, CB_GETLBTEXT, nIndex, (LPARAM)sz);
  char szOut[512] = {};
  WideCharToMultiByte(CP_ACP, 0, sz, -1, szOut, sizeof(szOut), nullptr, nullptr);
  return szOut;
}

// The game program's window class.
const char kGameClass[] = "Brindlemoor2";

// Top-level windows of a class (the game's window during a test play).
inline int CountWindows(const char* lpClass) {
  int n = 0;
  for (HWND h = FindWindowExA(nullptr, nullptr, lpClass, nullptr); h; h = FindWindowExA(nullptr, h, lpClass, nullptr))
    ++n;
  return n;
}

inline bool WaitCount(const char* lpClass, int nCount, int nTimeoutMs = 15000) {
  for (int i = 0; i < nTimeoutMs / 25; ++i) {
    if (CountWindows(lpClass) == nCount) return true;
    Sleep(25);
  }
  return CountWindows(lpClass) == nCount;
}

inline void CloseAll(const char* lpClass) {
  for (HWND h = FindWindowExA(nullptr, nullptr, lpClass, nullptr); h; h = FindWindowExA(nullptr, h, lpClass, nullptr))
    PostMessageA(h, WM_CLOSE, 0, 0);
  WaitCount(lpClass, 0, 5000);
}

// The top-level window of the class that belongs to the process, or null.
inline HWND FindProcessWindow(DWORD dwProcessId, const char* lpClass) {
  for (HWND h = FindWindowExA(nullptr, nullptr, lpClass, nullptr); h; h = FindWindowExA(nullptr, h, lpClass, nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == dwProcessId) return h;
  }
  return nullptr;
}

struct Editor {
  PROCESS_INFORMATION pi = {};
  HWND hFrame = nullptr;

  explicit Editor(const std::string& strDir, const std::string& strExe = BinDir() + "Skarnholt2.exe") {
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    std::string cmd = "\"" + strExe + "\"";
    if (!CreateProcessA(strExe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, strDir.c_str(), &si, &pi))
      pi = {};
  }
  ~Editor() {
    if (!pi.hProcess) return;
    if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(pi.hProcess, 99);
      WaitForSingleObject(pi.hProcess, 5000);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  HWND WaitFrame(int nTimeoutMs = 20000) {
    for (int i = 0; i < nTimeoutMs / 25 && !hFrame; ++i) {
      hFrame = FindProcessWindow(pi.dwProcessId, kEditorWindowClass);
      if (!hFrame) Sleep(25);
    }
    return hFrame;
  }
  // The stage editor window: its title begins with the program title (the open
  // stage's path follows).
  HWND StageWindow(int nTimeoutMs = 10000) {
    const std::string strTitle = kEditorWindowTitle;
    for (int i = 0; i <= nTimeoutMs / 25; ++i) {
      for (HWND h = FindWindowExA(nullptr, nullptr, "#32770", nullptr); h; h = FindWindowExA(nullptr, h, "#32770", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        std::string strText = guikit::GetText(h);
        if (pid == pi.dwProcessId && IsWindowVisible(h) && strText.compare(0, strTitle.size(), strTitle) == 0 &&
            (strText.size() == strTitle.size() || strText.compare(strTitle.size(), 2, "  ") == 0))
          return h;
      }
      Sleep(25);
    }
    return nullptr;
  }
  // Exit code, or 259 when the process still runs after the wait.
  DWORD WaitExit(int nTimeoutMs = 20000) {
    WaitForSingleObject(pi.hProcess, nTimeoutMs);
    DWORD dwCode = 259;
    GetExitCodeProcess(pi.hProcess, &dwCode);
    return dwCode;
  }
  void Post(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) { PostMessageA(hFrame, uMsg, wParam, lParam); }
  // Closes the frame, answers the quit question and expects a clean exit.
  void Quit() {
    Post(WM_CLOSE);
    HWND hBox = guikit::WaitProcessDialog(pi.dwProcessId, "終了確認");
    ASSERT_NE(nullptr, hBox);
    guikit::PressButton(hBox, IDYES);
    EXPECT_EQ(0u, WaitExit());
  }
};

}  // namespace launch
