// The editor program starts in a project folder, opens its window and log, and closes cleanly.
#include "editor/app.h"
#include "tests/guikit/guikit.h"

namespace {

std::string BinDir() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string dir(path, n);
  return dir.substr(0, dir.find_last_of("\\/") + 1);
}

struct Launched {
  PROCESS_INFORMATION pi = {};
  HWND hWnd = nullptr;
};

Launched Launch(const std::string& strExe, const std::string& strDir, const char* lpClass) {
  Launched l;
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWNORMAL;
  std::string cmd = "\"" + strExe + "\"";
  if (!CreateProcessA(strExe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, strDir.c_str(), &si, &l.pi))
    return l;
  for (int i = 0; i < 400 && !l.hWnd; ++i) {
    Sleep(25);
    HWND h = FindWindowA(lpClass, nullptr);
    DWORD pid = 0;
    if (h) GetWindowThreadProcessId(h, &pid);
    if (pid == l.pi.dwProcessId) l.hWnd = h;
  }
  return l;
}

TEST(EditorStartup, OpensWindowWritesLogAndClosesCleanly) {
  std::string dir = guikit::MakeTempDir("editor_startup");
  Launched l = Launch(BinDir() + "Skarnholt2.exe", dir, kEditorWindowClass);
  ASSERT_NE(nullptr, l.pi.hProcess);
  ASSERT_NE(nullptr, l.hWnd) << "no window of class " << kEditorWindowClass;
  EXPECT_EQ(kEditorWindowTitle, guikit::GetText(l.hWnd));
  PostMessageA(l.hWnd, WM_CLOSE, 0, 0);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(l.pi.hProcess, 20000));
  DWORD dwCode = 1;
  GetExitCodeProcess(l.pi.hProcess, &dwCode);
  EXPECT_EQ(0u, dwCode);
  CloseHandle(l.pi.hThread);
  CloseHandle(l.pi.hProcess);
  std::string log = guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
  EXPECT_EQ(0, log.compare(0, 15, "App : ver 290\r\n")) << log;
}

}  // namespace
