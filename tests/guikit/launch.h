// Starting the programs in a project folder from a test, and finding their windows.
#pragma once
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/log.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/tinydisk.h"

namespace launch {

using guikit::BinDir;
using guikit::SampleDir;

// The bound of a wait for a program's start, a window it opens or its exit: at a
// load of 40 to 60 on 8 cores a program gets a tenth of a core, and a start that
// takes 5 s on a quiet machine takes a minute. A wait ends as soon as the state comes.
const int kBusyBoundMs = 180000;

// A fresh copy of the sample project.
inline std::string SampleProject(const std::string& strName) {
  std::string dir = guikit::MakeTempDir(strName);
  EXPECT_TRUE(guikit::CopyTree(SampleDir(), dir));
  return dir;
}

// Waits until the file holds every one of the texts; false after the bound. A
// running program's report is no state to read at a moment: the game holds every
// line behind a block that a thread of its own still makes (the system block, the
// display block).
inline bool WaitFileHolds(const std::string& strPath, std::initializer_list<std::string> texts,
                          int nTimeoutMs = kBusyBoundMs) {
  for (DWORD dwStart = GetTickCount();; guikit::Pump(50)) {
    const std::string strNow = guikit::ReadFileBytes(strPath);
    if (std::all_of(texts.begin(), texts.end(), [&](const std::string& s) { return strNow.find(s) != std::string::npos; }))
      return true;
    if ((int)(GetTickCount() - dwStart) >= nTimeoutMs) return false;
  }
}

// The same for a whole line of a report that is not its first.
inline bool WaitReportLine(const std::string& strPath, const std::string& strLine, int nTimeoutMs = kBusyBoundMs) {
  return WaitFileHolds(strPath, {"\r\n" + strLine + "\r\n"}, nTimeoutMs);
}

// A fresh copy of the sample project as strBase\proj, with an empty folder
// strBase\elsewhere beside it; what an earlier run left there goes first.
inline bool MakeProjectAndFolderBeside(const std::string& strBase) {
  return kit::RemoveHostTree(strBase) && CreateDirectoryA(strBase.c_str(), nullptr) &&
         guikit::CopyTree(SampleDir(), strBase + "\\proj") && CreateDirectoryA((strBase + "\\elsewhere").c_str(), nullptr);
}

// Such a project whose tables' hold (data\database\Replace.lock) is a host link to
// nothing (strBase\elsewhere\gone.dat) in place of the sample's file, as an archive
// unpacked with a broken link leaves it, beside a file of the author's
// (strBase\elsewhere\victim.dat).
inline bool MakeHoldLinkedToNothing(const std::string& strBase) {
  const std::string strHold = strBase + "\\proj\\data\\database\\Replace.lock";
  if (!MakeProjectAndFolderBeside(strBase) || !kit::RemoveHostTree(strHold)) return false;
  kit::WriteFixture(strBase + "\\elsewhere\\victim.dat", "the author's");
  return kit::MakeHostLink(strHold, strBase + "\\elsewhere\\gone.dat");
}

// The one box of a start that finds it: what stands at the hold's name.
const char kHoldLinkedToNothingText[] =
    "プロジェクトのデータ（data\\database\\）の data\\database\\Replace.lock を開けないため、データを読み込めません。\n"
    "Replace.lock がファイルであることを確かめてください。";

// The host's tree under strDir (kit::HostTreeSums: links not followed) without the
// lines that name a path holding one of the parts given.
inline std::string TreeWithout(const std::string& strDir, std::initializer_list<const char*> parts) {
  std::string strSums = kit::HostTreeSums(strDir), strKept;
  for (size_t nAt = 0, nEnd; nAt < strSums.size(); nAt = nEnd) {
    nEnd = strSums.find('\n', nAt);
    nEnd = nEnd == std::string::npos ? strSums.size() : nEnd + 1;
    std::string strLine = strSums.substr(nAt, nEnd - nAt);
    if (std::none_of(parts.begin(), parts.end(), [&](const char* lpPart) { return strLine.find(lpPart) != std::string::npos; }))
      strKept += strLine;
  }
  return strKept;
}

// Presses a button of another process's dialog and waits until the dialog is gone.
inline void Answer(HWND hDlg, int nId) {
  guikit::PressButton(hDlg, nId);
  for (int i = 0; i < 400 && IsWindow(hDlg); ++i) Sleep(25);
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

// The process's top-level windows, one line each: class, title, and whether it is
// shown and enabled (for the message of a wait that ended without its window).
inline std::string DescribeWindows(DWORD dwProcessId) {
  struct FOUND {
    DWORD dwProcessId;
    std::string str;
  } found = {dwProcessId, ""};
  EnumWindows(
      [](HWND h, LPARAM lParam) -> BOOL {
        FOUND* f = reinterpret_cast<FOUND*>(lParam);
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        if (pid != f->dwProcessId) return TRUE;
        char szClass[64] = "";
        GetClassNameA(h, szClass, sizeof(szClass));
        f->str += std::string(szClass) + " \"" + guikit::GetText(h) + "\"" + (IsWindowVisible(h) ? " shown" : " hidden") +
                  (IsWindowEnabled(h) ? "" : " disabled") + "\n";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.str;
}

// What a process is doing (for the message of a wait that ended without what it
// waited for): whether it still runs, each thread's processor time and the place
// its code stands at (module and offset), and its windows.
inline std::string DescribeProcess(const PROCESS_INFORMATION& pi) {
  if (!pi.hProcess) return "not started\n";
  char szLine[512];
  DWORD dwCode = 0, dwWait = WaitForSingleObject(pi.hProcess, 0);
  if (dwWait == WAIT_FAILED) {
    snprintf(szLine, sizeof(szLine), "its handle cannot be waited on: error %lu\n", GetLastError());
    return szLine;
  }
  if (dwWait != WAIT_TIMEOUT) {
    GetExitCodeProcess(pi.hProcess, &dwCode);
    snprintf(szLine, sizeof(szLine), "ended with exit code %lu\n", dwCode);
    return szLine;
  }
  struct MODULE {
    uintptr_t nBase, nSize;
    std::string strName;
  };
  std::vector<MODULE> modules;
  HANDLE hSnap = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pi.dwProcessId);
  if (hSnap != INVALID_HANDLE_VALUE) {
    MODULEENTRY32 me = {};
    me.dwSize = sizeof(me);
    for (BOOL b = Module32First(hSnap, &me); b; b = Module32Next(hSnap, &me))
      modules.push_back({(uintptr_t)me.modBaseAddr, me.modBaseSize, me.szModule});
    CloseHandle(hSnap);
  }
  std::string str = "running\n";
  hSnap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (hSnap == INVALID_HANDLE_VALUE) return str + DescribeWindows(pi.dwProcessId);
  THREADENTRY32 te = {};
  te.dwSize = sizeof(te);
  for (BOOL b = Thread32First(hSnap, &te); b; b = Thread32Next(hSnap, &te)) {
    if (te.th32OwnerProcessID != pi.dwProcessId) continue;
    HANDLE hThread =
        OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE, te.th32ThreadID);
    if (!hThread) continue;
    FILETIME ftCreate, ftExit, ftKernel = {}, ftUser = {};
    GetThreadTimes(hThread, &ftCreate, &ftExit, &ftKernel, &ftUser);
    alignas(16) CONTEXT ctx = {};
    ctx.ContextFlags = CONTEXT_CONTROL;
    bool bContext = SuspendThread(hThread) != (DWORD)-1 && GetThreadContext(hThread, &ctx);
    ResumeThread(hThread);
    CloseHandle(hThread);
    std::string strAt = "an unknown place";
    if (bContext) {
      snprintf(szLine, sizeof(szLine), "0x%llx", (unsigned long long)ctx.Rip);
      strAt = szLine;
      for (const MODULE& m : modules)
        if (ctx.Rip - m.nBase < m.nSize) {
          snprintf(szLine, sizeof(szLine), "%s+0x%llx", m.strName.c_str(), (unsigned long long)(ctx.Rip - m.nBase));
          strAt = szLine;
        }
    }
    auto ms = [](const FILETIME& ft) { return (((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime) / 10000; };
    snprintf(szLine, sizeof(szLine), "thread %lu%s: %llu ms user, %llu ms kernel, at %s\n", te.th32ThreadID,
             te.th32ThreadID == pi.dwThreadId ? " (first)" : "", ms(ftUser), ms(ftKernel), strAt.c_str());
    str += szLine;
  }
  CloseHandle(hSnap);
  return str + DescribeWindows(pi.dwProcessId);
}

// The running processes whose program file is named so (no folder); false when
// they could not be listed.
inline bool ProcessesNamed(const char* lpExeName, std::vector<PROCESSENTRY32>* lpNamed) {
  HANDLE hSnap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (hSnap == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32 pe = {};
  pe.dwSize = sizeof(pe);
  for (BOOL b = Process32First(hSnap, &pe); b; b = Process32Next(hSnap, &pe))
    if (lstrcmpiA(pe.szExeFile, lpExeName) == 0) lpNamed->push_back(pe);
  CloseHandle(hSnap);
  return true;
}

// The processes named so that the process dwParent started (the game's diagnostics
// process).
inline std::vector<DWORD> ChildrenNamed(DWORD dwParent, const char* lpExeName) {
  std::vector<PROCESSENTRY32> named;
  std::vector<DWORD> children;
  ProcessesNamed(lpExeName, &named);
  for (const PROCESSENTRY32& p : named)
    if (p.th32ParentProcessID == dwParent) children.push_back(p.th32ProcessID);
  return children;
}

// The running processes whose program file is named so, but for those that a
// process of the same program started (the game's diagnostics process).
inline int CountProcesses(const char* lpExeName) {
  std::vector<PROCESSENTRY32> named;
  if (!ProcessesNamed(lpExeName, &named)) return -1;
  int n = 0;
  for (const PROCESSENTRY32& p : named)
    n += std::none_of(named.begin(), named.end(),
                      [&](const PROCESSENTRY32& q) { return q.th32ProcessID == p.th32ParentProcessID; });
  return n;
}

inline int CountWindows(const char* lpClass) {
  int n = 0;
  for (HWND h = FindWindowExA(nullptr, nullptr, lpClass, nullptr); h; h = FindWindowExA(nullptr, h, lpClass, nullptr))
    ++n;
  return n;
}

// Waits (handling this thread's messages) until nCount windows of the class exist.
inline bool WaitCount(const char* lpClass, int nCount, int nTimeoutMs = 60000) {
  for (int i = 0; i < nTimeoutMs / 25; ++i) {
    if (CountWindows(lpClass) == nCount) return true;
    guikit::Pump(25);
  }
  return CountWindows(lpClass) == nCount;
}

// Posts WM_CLOSE to every window of the class and waits until they are gone.
inline void CloseAll(const char* lpClass) {
  for (HWND h = FindWindowExA(nullptr, nullptr, lpClass, nullptr); h; h = FindWindowExA(nullptr, h, lpClass, nullptr))
    PostMessageA(h, WM_CLOSE, 0, 0);
  WaitCount(lpClass, 0, 5000);
}

// Suspends or resumes every thread of another process.
inline void HoldProcess(DWORD dwProcessId, bool bHold) {
  HANDLE hSnap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (hSnap == INVALID_HANDLE_VALUE) return;
  THREADENTRY32 te = {};
  te.dwSize = sizeof(te);
  for (BOOL b = Thread32First(hSnap, &te); b; b = Thread32Next(hSnap, &te)) {
    if (te.th32OwnerProcessID != dwProcessId) continue;
    if (HANDLE hThread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, te.th32ThreadID)) {
      bHold ? SuspendThread(hThread) : ResumeThread(hThread);
      CloseHandle(hThread);
    }
  }
  CloseHandle(hSnap);
}

// A program started in a folder with a show value; ended by force if it still runs
// when the test is over.
struct Process {
  PROCESS_INFORMATION pi = {};
  DWORD dwStartError = 0;  // CreateProcess's error when the program did not start
  HWND hFrame = nullptr;   // its main window once found

  // strArgs follow the quoted program path on the command line.
  Process(const std::string& strExe, const std::string& strDir, WORD nShow, const std::string& strArgs = "",
          DWORD dwCreationFlags = 0) {
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = nShow;
    std::string cmd = "\"" + strExe + "\"";
    if (!strArgs.empty()) cmd += " " + strArgs;
    if (!CreateProcessA(strExe.c_str(), &cmd[0], nullptr, nullptr, FALSE, dwCreationFlags, nullptr, strDir.c_str(), &si,
                        &pi)) {
      dwStartError = GetLastError();
      pi = {};
      fprintf(stderr, "[launch] %s did not start in %s: error %lu\n", strExe.c_str(), strDir.c_str(), dwStartError);
    }
  }
  ~Process() {
    if (!pi.hProcess) return;
    if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(pi.hProcess, 99);
      WaitForSingleObject(pi.hProcess, 5000);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // The process's window of the class (handling this thread's messages meanwhile).
  // A wait of some seconds that ends without it says on stderr what the process does.
  HWND WaitWindow(const char* lpClass, int nTimeoutMs = kBusyBoundMs) {
    DWORD dwStart = GetTickCount();
    while (!hFrame) {
      hFrame = FindProcessWindow(pi.dwProcessId, lpClass);
      if (hFrame || (int)(GetTickCount() - dwStart) >= nTimeoutMs) break;
      guikit::Pump(25);
    }
    if (!hFrame && nTimeoutMs >= 5000)
      fprintf(stderr, "[launch] no %s window of process %lu within %d ms; the process:\n%s", lpClass, pi.dwProcessId,
              nTimeoutMs, Describe().c_str());
    return hFrame;
  }
  // Exit code, or 259 when the process still runs after the wait; this thread's
  // messages are handled meanwhile, so the process may send to its windows.
  DWORD WaitExit(int nTimeoutMs = kBusyBoundMs) {
    DWORD dwStart = GetTickCount();
    while (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT && (int)(GetTickCount() - dwStart) < nTimeoutMs)
      guikit::Pump(25);
    DWORD dwCode = 259;
    GetExitCodeProcess(pi.hProcess, &dwCode);
    return dwCode;
  }
  // The process's next shown dialog; null once the process has ended (or after the
  // bound), so that a start that ends without a box is seen at once.
  // A wait of some seconds that ends neither way says on stderr what the process does.
  HWND WaitDialogOrExit(int nTimeoutMs = kBusyBoundMs) {
    for (DWORD dwStart = GetTickCount(); (int)(GetTickCount() - dwStart) < nTimeoutMs; guikit::Pump(25)) {
      if (HWND hDlg = guikit::WaitProcessDialog(pi.dwProcessId, nullptr, 0)) return hDlg;
      if (WaitForSingleObject(pi.hProcess, 0) != WAIT_TIMEOUT) break;
    }
    if (nTimeoutMs >= 5000 && (!pi.hProcess || WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0))
      fprintf(stderr, "[launch] no dialog of process %lu and no end of it; the process:\n%s", pi.dwProcessId,
              Describe().c_str());
    return nullptr;
  }
  // What the process does (DescribeProcess), or why it did not start.
  std::string Describe() const {
    if (pi.hProcess) return DescribeProcess(pi);
    return "not started: CreateProcess failed with error " + std::to_string(dwStartError) + "\n";
  }
  void Post(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) { PostMessageA(hFrame, uMsg, wParam, lParam); }
};

// A start of the program strExe on a copy of the sample whose tables' hold is a
// link to nothing (MakeHoldLinkedToNothing under strBase): one box names what stands
// there, then no other, and the program ends as a failed start; its report log
// (lpReport, in the project) names the link too, and the link and every file under
// strBase are kept. The link is then removed, for the next start.
inline void StartOnHoldLinkedToNothing(const std::string& strExe, const std::string& strBase, const char* lpReport) {
  const std::string dir = strBase + "\\proj", strHold = dir + "\\data\\database\\Replace.lock";
  ASSERT_TRUE(MakeHoldLinkedToNothing(strBase));
  const std::string strBefore = TreeWithout(strBase, {"/Report_"});
  ASSERT_NE(std::string::npos, strBefore.find("l ./proj/data/database/Replace.lock -> ")) << strBefore;
  {
    Process p(strExe, dir, SW_SHOWNORMAL);
    HWND hBox = p.WaitDialogOrExit();
    ASSERT_NE(nullptr, hBox) << "no box; the program: " << p.Describe();
    EXPECT_EQ("エラー", guikit::GetText(hBox));
    EXPECT_EQ(kHoldLinkedToNothingText, guikit::GetBoxText(hBox));
    Answer(hBox, IDOK);
    HWND hNext = p.WaitDialogOrExit();
    ASSERT_EQ(nullptr, hNext) << "a second box: " << guikit::GetBoxText(hNext);
    EXPECT_EQ((DWORD)START_FAILED_EXIT, p.WaitExit());
  }
  EXPECT_EQ(strBefore, TreeWithout(strBase, {"/Report_"})) << "the link and every file kept";
  const std::string strLog = guikit::ReadFileBytes(dir + "\\" + lpReport), strText = kHoldLinkedToNothingText;
  EXPECT_NE(std::string::npos, strLog.find("Replace.lock is not a file this program leaves (a link, or a folder)")) << strLog;
  EXPECT_NE(std::string::npos, strLog.find(strText.substr(0, strText.find('\n')) + "\r\n")) << strLog;
  ASSERT_TRUE(kit::RemoveHostTree(strHold));
}

// Sets an environment variable for the programs started in the scope.
struct EnvScope {
  EnvScope(const char* lpName, const std::string& strValue) : m_lpName(lpName) {
    SetEnvironmentVariableA(lpName, strValue.c_str());
  }
  ~EnvScope() { SetEnvironmentVariableA(m_lpName, nullptr); }
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;
  const char* m_lpName;
};

}  // namespace launch
