// Starting the editor program in a project folder from a test.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "model/globals.h"
#include "tests/guikit/launch.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace launch {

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

// A copy of the sample project without its data folder: the editor's first run.
inline std::string SampleProjectWithoutData(const std::string& strName) {
  std::string dir = guikit::MakeTempDir(strName);
  EXPECT_TRUE(guikit::CopyTree(SampleDir(), dir));
  std::string from = dir + "\\data";
  from.push_back('\0');
  SHFILEOPSTRUCTA op = {};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  EXPECT_EQ(0, SHFileOperationA(&op));
  return dir;
}

struct Editor : Process {
  explicit Editor(const std::string& strDir, const std::string& strExe = BinDir() + "Skarnholt2.exe")
      : Process(strExe, strDir, SW_SHOWNORMAL) {}

  HWND WaitFrame(int nTimeoutMs = kBusyBoundMs) { return WaitWindow(kEditorWindowClass, nTimeoutMs); }
  // The stage editor window: its title begins with the program title (the open
  // stage's path follows). This thread's messages are handled meanwhile.
  HWND StageWindow(int nTimeoutMs = kBusyBoundMs) {
    const std::string strTitle = kEditorWindowTitle;
    for (DWORD dwStart = GetTickCount();;) {
      for (HWND h = FindWindowExA(nullptr, nullptr, "#32770", nullptr); h; h = FindWindowExA(nullptr, h, "#32770", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        std::string strText = guikit::GetText(h);
        if (pid == pi.dwProcessId && IsWindowVisible(h) && strText.compare(0, strTitle.size(), strTitle) == 0 &&
            (strText.size() == strTitle.size() || strText.compare(strTitle.size(), 2, "  ") == 0))
          return h;
      }
      if ((int)(GetTickCount() - dwStart) >= nTimeoutMs) return nullptr;
      guikit::Pump(25);
    }
  }
  // A box of the start, before the frame shows: waited for as long as the start goes
  // on (the process runs, its frame is not up, no other box of its own stands), so a
  // start slowed by a busy machine is waited for, and one that went on without the
  // box, or stopped at another, is seen at once. Null then, or after the bound.
  HWND WaitStartBox(const char* lpCaption, int nTimeoutMs = kBusyBoundMs) {
    for (DWORD dwStart = GetTickCount(); (int)(GetTickCount() - dwStart) < nTimeoutMs; guikit::Pump(25)) {
      if (HWND hBox = guikit::WaitProcessDialog(pi.dwProcessId, lpCaption, 0)) return hBox;
      if (guikit::WaitProcessDialog(pi.dwProcessId, nullptr, 0) || FindProcessWindow(pi.dwProcessId, kEditorWindowClass) ||
          WaitForSingleObject(pi.hProcess, 0) != WAIT_TIMEOUT)
        return guikit::WaitProcessDialog(pi.dwProcessId, lpCaption, 0);
    }
    return nullptr;
  }
  // Closes the frame, answers the quit question and expects a clean exit.
  void Quit() {
    Post(WM_CLOSE);
    HWND hBox = guikit::WaitProcessDialog(pi.dwProcessId, "終了確認", kBusyBoundMs);
    ASSERT_NE(nullptr, hBox);
    guikit::PressButton(hBox, IDYES);
    EXPECT_EQ(0u, WaitExit());
  }
};

}  // namespace launch
