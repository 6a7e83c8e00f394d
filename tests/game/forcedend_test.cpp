// The close of a game whose game thread does not stop: it is ended by force while
// it holds a lock that the normal end takes (the thread object's own, the report
// log's, the heap's), and the process still ends, promptly and with the exit code that says so,
// the report's last line written when the log is free and the editor told of the
// end. Each case runs in a child run of this program (a disabled test of its own),
// which the forced end ends: the stuck thread's kStopWaitMs, then the last words'
// kLastWordsWaitMs at most, after the close has hidden the window. And the clean
// end of two workers on one stop whose first took the whole bound.
#include <string>
#include <vector>

#include "base/log.h"
#include "game/engine/app.h"
#include "game/engine/gamemain.h"
#include "game/engine/gameview.h"
#include "game/engine/sysreport.h"
#include "game/engine/testplay.h"
#include "model/globals.h"
#include "tests/game/importpatch.h"
#include "tests/guikit/guikit.h"
#include "tests/guikit/launch.h"

namespace {

// What the stuck game thread holds when it is ended.
enum HOLD { HOLD_THREAD_LOCK, HOLD_REPORT_LOCK, HOLD_HEAP };

HOLD s_nHold = HOLD_THREAD_LOCK;
// A report line whose text runs into an unreadable page faults inside the report's
// lock, and this handler holds its thread there for ever.
char* s_lpUnreadable = nullptr;
LONG CALLBACK HoldInTheLog(EXCEPTION_POINTERS* lpInfo) {
  char* lpAt = (char*)lpInfo->ExceptionRecord->ExceptionInformation[1];
  if (lpInfo->ExceptionRecord->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || !s_lpUnreadable ||
      lpAt < s_lpUnreadable || lpAt >= s_lpUnreadable + 4096)
    return EXCEPTION_CONTINUE_SEARCH;
  for (;;) Sleep(INFINITE);
}

// Runs until the stop's WM_QUIT (the close's notice to the game thread comes
// first), then takes its lock and never ends, blocked.
unsigned __stdcall Stuck(void*) {
  for (int nQuits = 0; nQuits < 2;) {
    g_GameThread.PausePoint();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
      if (msg.message == WM_QUIT) ++nQuits;
    Sleep(1);
  }
  if (s_nHold == HOLD_HEAP) {
    HeapLock(GetProcessHeap());
  } else if (s_nHold == HOLD_THREAD_LOCK) {
    EnterCriticalSection(&g_GameThread.m_Lock);
  } else {
    char* lpPages = (char*)VirtualAlloc(nullptr, 8192, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    memcpy(lpPages + 4096 - 5, "stuck", 5);
    DWORD dwOld = 0;
    VirtualProtect(lpPages + 4096, 4096, PAGE_NOACCESS, &dwOld);
    s_lpUnreadable = lpPages + 4096;
    AddVectoredExceptionHandler(1, HoldInTheLog);
    AppendReportText(lpPages + 4096 - 5);
  }
  for (;;) Sleep(INFINITE);
}

// The child's test-play window, as the game has it once its game thread runs.
HWND OpenTestPlayWindow() {
  guikit::RegisterWindowClass("GameForcedEndChild", GameWndProc);
  HWND hWnd = CreateWindowA("GameForcedEndChild", "game", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  if (!hWnd) return nullptr;
  g_GameView.Attach(hWnd);
  g_hWndGame = hWnd;
  g_TestPlay = 1;
  g_GameStarted = 1;
  return hWnd;
}

// The close once the game thread has a queue, then the end of a run as the game
// has it after its pump.
void CloseAndEnd(HWND hWnd) {
  while (!PostThreadMessageA(g_GameThread.m_nThreadId, 0x8000, 0, 0)) Sleep(1);
  PostMessageA(hWnd, WM_CLOSE, 0, 0);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  UnInitGame();
  CloseGameReport();
}

// The child run: a test play's window and report in the current folder, the stuck
// game thread, the close, then the end of a run as the game has it after its pump.
void RunChild(HOLD nHold) {
  s_nHold = nHold;
  char szDir[MAX_PATH] = "";
  GetCurrentDirectoryA(MAX_PATH, szDir);
  ASSERT_EQ(1, CreateReportLog((std::string(szDir) + "\\Report_Game.txt").c_str()));
  ReportLog("App : ver 290");
  // A block still open at the end, and a line behind it; the stuck line needs none
  // open, so that it is written at once.
  if (nHold == HOLD_THREAD_LOCK) ReserveReportBlock("Mode : Window\n");
  ReportLog("DDInit成功");
  // The debug log, as the game has it, is off where writing it takes the heap.
  SetEcLog(nHold != HOLD_HEAP, (std::string(szDir) + "\\EC_Game.txt").c_str());
  HWND hWnd = OpenTestPlayWindow();
  ASSERT_NE(nullptr, hWnd);
  ASSERT_EQ(1, g_GameThread.Start(Stuck, nullptr));
  CloseAndEnd(hWnd);
}

TEST(GameForcedEndChild, DISABLED_ThreadLock) { RunChild(HOLD_THREAD_LOCK); }
TEST(GameForcedEndChild, DISABLED_ReportLock) { RunChild(HOLD_REPORT_LOCK); }
TEST(GameForcedEndChild, DISABLED_Heap) { RunChild(HOLD_HEAP); }

// The child's clock: once the event thread's stop is over (its handle released),
// it reads the longest stop later, as if that stop had taken the whole bound.
DWORD(WINAPI* s_lpfnRealTickCount)() = nullptr;
volatile bool s_bEventThreadRan = false;
DWORD WINAPI BoundUsedUpAfterTheEventThread() {
  bool bUsedUp = s_bEventThreadRan && !g_EventThread.m_hThread;
  return s_lpfnRealTickCount() + (bUsedUp ? kStopFarMs : 0);
}

// Ends at its first WM_QUIT: the close's notice to the game thread.
unsigned __stdcall GameThreadEndsAtTheClose(void*) {
  for (;;) {
    g_GameThread.PausePoint();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
      if (msg.message == WM_QUIT) return 1;
    Sleep(1);
  }
}

// Ends at its stop's WM_QUIT once the game thread (lpGameThread) has ended.
unsigned __stdcall EventThreadEndsAfterTheGameThread(void* lpGameThread) {
  for (;;) {
    g_EventThread.PausePoint();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
      if (msg.message == WM_QUIT) return WaitForSingleObject((HANDLE)lpGameThread, 60000) == WAIT_OBJECT_0 ? 1 : 2;
    Sleep(1);
  }
}

extern "C" DWORD(WINAPI* __imp_GetTickCount)();

// The child run of two workers on one stop: the event thread's stop takes the
// whole bound, and the game thread has ended before its own stop begins.
TEST(GameForcedEndChild, DISABLED_TwoWorkersOneBound) {
  char szDir[MAX_PATH] = "";
  GetCurrentDirectoryA(MAX_PATH, szDir);
  ASSERT_EQ(1, CreateReportLog((std::string(szDir) + "\\Report_Game.txt").c_str()));
  ReportLog("App : ver 290");
  ImportPatch<DWORD(WINAPI*)()> clock(&__imp_GetTickCount, BoundUsedUpAfterTheEventThread);
  s_lpfnRealTickCount = clock.Original();
  HWND hWnd = OpenTestPlayWindow();
  ASSERT_NE(nullptr, hWnd);
  HANDLE hGameThread = nullptr;
  ASSERT_EQ(1, g_GameThread.Start(GameThreadEndsAtTheClose, nullptr, &hGameThread));
  ASSERT_EQ(1, g_EventThread.Start(EventThreadEndsAfterTheGameThread, hGameThread));
  s_bEventThreadRan = true;
  CloseAndEnd(hWnd);
  CloseHandle(hGameThread);
}

// The editor's frame window of the child's test play: its end notices.
std::vector<int> s_Notices;
LRESULT CALLBACK EditorProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg != WM_COPYDATA) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  const COPYDATASTRUCT* lpData = (const COPYDATASTRUCT*)lParam;
  if (lpData->dwData == 0 && lpData->cbData == sizeof(int)) s_Notices.push_back(*(const int*)lpData->lpData);
  return TRUE;
}

struct FORCED_END {
  const char* lpName;          // the child test
  const char* lpReport;        // the whole report after the end
  std::vector<int> vNotices;   // the editor's end notices
  bool bTrace;                 // "terminate!!" in the debug log (when it is on)
};

void PrintTo(const FORCED_END& c, std::ostream* lpOut) { *lpOut << c.lpName; }

class GameForcedEnd : public testing::TestWithParam<FORCED_END> {};

// Runs the child test lpChild in dir beside a window standing for the editor:
// waits for the child's window to go at the close, then for its end, at most
// dwBoundMs. Its exit code (259 while it still runs) into lpExit.
void RunChildToItsEnd(const char* lpChild, const std::string& dir, DWORD dwBoundMs, DWORD* lpExit) {
  s_Notices.clear();
  guikit::RegisterWindowClass(kEditorWindowClass, EditorProc);
  HWND hEditor = CreateWindowA(kEditorWindowClass, kEditorWindowTitle, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, hEditor);
  char szSelf[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, szSelf, MAX_PATH);
  DWORD dwTook = 0;
  {
    launch::Process child(szSelf, dir, SW_HIDE,
                          std::string("--gtest_brief=1 --gtest_also_run_disabled_tests --gtest_filter=GameForcedEndChild.DISABLED_") +
                              lpChild);
    ASSERT_NE(nullptr, child.pi.hProcess);
    // Gone: hidden, destroyed, or its process already over.
    HWND hWnd = nullptr;
    auto Gone = [&] {
      return (hWnd && !IsWindowVisible(hWnd)) || WaitForSingleObject(child.pi.hProcess, 0) == WAIT_OBJECT_0;
    };
    for (DWORD dwStart = GetTickCount(); !Gone() && GetTickCount() - dwStart < 60000;) {
      if (!hWnd) hWnd = launch::FindProcessWindow(child.pi.dwProcessId, "GameForcedEndChild");
      guikit::Pump(1);
    }
    ASSERT_TRUE(Gone()) << "the child's window did not go at the close";
    DWORD dwStart = GetTickCount();
    *lpExit = child.WaitExit(dwBoundMs);
    dwTook = GetTickCount() - dwStart;
  }
  DestroyWindow(hEditor);
  printf("[ timing   ] %s: the child run ended %lu ms after its window went\n", lpChild, dwTook);
  ASSERT_NE(259u, *lpExit) << "the child run still ran " << dwBoundMs << " ms after its window went";
}

TEST_P(GameForcedEnd, TheProcessEndsWithoutTheLocksTheWorkerHeld) {
  const FORCED_END& c = GetParam();
  std::string dir = guikit::MakeTempDir(std::string("forced_end_") + c.lpName);
  // The close's moment is the window's going; a scheduling margin beyond the bounds.
  DWORD dwExit = 259;
  RunChildToItsEnd(c.lpName, dir, kStopWaitMs + kLastWordsWaitMs + 2000, &dwExit);
  if (HasFatalFailure()) return;
  EXPECT_EQ((DWORD)kForcedEndExitCode, dwExit);
  EXPECT_EQ(c.lpReport, guikit::ReadFileBytes(dir + "\\Report_Game.txt"));
  EXPECT_EQ(c.vNotices, s_Notices) << "the editor's end notices";
  std::string strEc = guikit::ReadFileBytes(dir + "\\EC_Game.txt");
  EXPECT_EQ(c.bTrace, strEc.find("terminate!!\r\n") != std::string::npos) << strEc;
}

const FORCED_END kForcedEnds[] = {
    // The block still open is given up with what it knew, and the line behind it
    // follows, before the last line; the editor hears of the end once.
    {"ThreadLock",
     "App : ver 290\r\nMode : Window\r\nDDInit成功\r\nスレッドが終了しないため、プログラムを強制終了しました\r\n",
     {1},
     true},
    // Nothing more is written while the ended thread holds the log.
    {"ReportLock", "App : ver 290\r\nDDInit成功\r\n", {1}, true},
    // Report and notice wait for the heap in vain: the end does not wait longer.
    {"Heap", "App : ver 290\r\nDDInit成功\r\n", {}, false},
};

INSTANTIATE_TEST_SUITE_P(Holds, GameForcedEnd, testing::ValuesIn(kForcedEnds),
                         [](const testing::TestParamInfo<FORCED_END>& info) { return std::string(info.param.lpName); });

// Two workers on one stop, the first taking the whole bound and the second ended
// before its own stop begins: a clean end, with exit code 0 and no forced-end line.
TEST(GameCleanEnd, AWorkerThatHasEndedIsNotCountedAsStuckWhenTheBoundIsUsedUp) {
  std::string dir = guikit::MakeTempDir("clean_end_two_workers");
  DWORD dwExit = 259;
  RunChildToItsEnd("TwoWorkersOneBound", dir, kStopWaitMs + kLastWordsWaitMs + 2000, &dwExit);
  if (HasFatalFailure()) return;
  EXPECT_EQ(0u, dwExit) << "the exit code";
  EXPECT_EQ("App : ver 290\r\n", guikit::ReadFileBytes(dir + "\\Report_Game.txt")) << "no forced-end line";
}

}  // namespace
