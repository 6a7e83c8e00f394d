// Worker threads: paused at their pause points, stopped by WM_QUIT, and served
// while they wait for the window thread.
#include <atomic>
#include <thread>
#include <vector>

#include "base/log.h"
#include "game/engine/thread.h"
#include "tests/game/importpatch.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"

namespace {

std::atomic<int> s_nPasses{0};
std::atomic<int> s_nServed{0};
THREAD_CLASS* s_lpWorker = nullptr;
HWND s_hTarget = nullptr;  // a window of the test thread the worker sends to
DWORD s_dwServeMs = 0;     // how long the test thread takes for a request
HANDLE s_hGate = nullptr;  // while reset the worker waits here, away from its pause point
bool s_bSpin = false;      // the deaf worker spins once the stop has begun
std::atomic<ULONGLONG> s_nSpunMs{0};  // the spinning worker's run time, last read

LRESULT CALLBACK TargetProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_USER + 2) {
    ++s_nServed;
    // A loaded machine: every request takes the window thread a while.
    if (s_dwServeMs) Sleep(s_dwServeMs);
    return 0;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The game thread's shape: a pause point, then the queue, then the work (a sent
// request to the window thread when there is a target), which may hold it up for
// a while (the gate).
unsigned __stdcall Worker(void*) {
  for (;;) {
    s_lpWorker->PausePoint();
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return 1;
      continue;
    }
    ++s_nPasses;
    if (s_hGate) WaitForSingleObject(s_hGate, 60000);
    if (s_hTarget) SendMessageA(s_hTarget, WM_USER + 2, 0, 0);
    Sleep(1);
  }
}

// Waits for a count to grow, handling this thread's messages.
bool Grows(std::atomic<int>& n) {
  int nStart = n;
  for (int i = 0; i < 2000 && n == nStart; ++i) guikit::Pump(5);
  return n != nStart;
}

class ThreadTest : public testing::Test {
 protected:
  void SetUp() override {
    guikit::RegisterWindowClass("ThreadTestTarget", TargetProc);
    s_hTarget = nullptr;
    s_dwServeMs = 0;
    s_hGate = nullptr;
    s_bSpin = false;
    s_lpWorker = &m_Thread;
  }
  void TearDown() override {
    if (s_hGate) SetEvent(s_hGate);
    m_Thread.Stop();
    if (s_hTarget) DestroyWindow(s_hTarget);
    s_hTarget = nullptr;
    if (s_hGate) CloseHandle(s_hGate);
    s_hGate = nullptr;
  }
  void MakeTarget() {
    s_hTarget = CreateWindowA("ThreadTestTarget", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, s_hTarget);
  }
  void StartWorker() {
    ASSERT_EQ(1, m_Thread.Start(Worker, nullptr));
    ASSERT_TRUE(Grows(s_nPasses));
  }
  // Stops the worker; the exit code it returned itself (1), or what ended it.
  DWORD StopAndExitCode() {
    HANDLE hCopy = nullptr;
    DuplicateHandle(GetCurrentProcess(), m_Thread.m_hThread, GetCurrentProcess(), &hCopy, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    EXPECT_NE(0, m_Thread.Stop());
    EXPECT_EQ(nullptr, m_Thread.m_hThread);
    DWORD dwCode = 0;
    GetExitCodeThread(hCopy, &dwCode);
    CloseHandle(hCopy);
    return dwCode;
  }
  // Stops a worker that does not end by itself: the milliseconds the stop took;
  // into *lpCopy a copy of the thread handle.
  DWORD ForcedStopMs(HANDLE* lpCopy) {
    *lpCopy = m_Thread.WaitHandle();
    DWORD dwStart = GetTickCount();
    EXPECT_EQ(0, m_Thread.Stop());
    return GetTickCount() - dwStart;
  }
  THREAD_CLASS m_Thread;
};

TEST_F(ThreadTest, WithoutAThread) {
  EXPECT_TRUE(m_Thread.Suspend());
  EXPECT_TRUE(m_Thread.Resume());
  EXPECT_EQ(0, m_Thread.Stop());
  m_Thread.PostMsg(1, 2, 3);
  m_Thread.PostMsg(4, 5, 6);
  ASSERT_EQ(2, m_Thread.m_MsgList.Size());
  EXPECT_EQ(4, m_Thread.m_MsgList[1].m_nCode);
  EXPECT_EQ(6, m_Thread.m_MsgList[1].m_nValue2);
  StartWorker();
  EXPECT_EQ(0, m_Thread.m_MsgList.Size()) << "a start empties the list";
}

// A paused worker stands at its pause point until it may go on.
TEST_F(ThreadTest, SuspendHoldsTheWorkerAtItsPausePoint) {
  StartWorker();
  for (int nRound = 0; nRound < 3; ++nRound) {
    ASSERT_TRUE(m_Thread.Suspend());
    int n = s_nPasses;
    guikit::Pump(30);
    EXPECT_EQ(n, s_nPasses) << "no pass while paused";
    ASSERT_TRUE(m_Thread.Resume());
    EXPECT_TRUE(Grows(s_nPasses));
  }
  ASSERT_TRUE(m_Thread.Suspend());
  EXPECT_EQ(1u, StopAndExitCode()) << "a paused worker is let go and ends by itself";
}

// A worker that keeps sending to this thread's window is served while this thread
// waits for it to pause or to end, so neither wait can hang.
TEST_F(ThreadTest, SentRequestsAreServedWhileWaiting) {
  MakeTarget();
  StartWorker();
  ASSERT_TRUE(Grows(s_nServed));
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(m_Thread.Suspend());
    int n = s_nServed;
    guikit::Pump(5);
    EXPECT_EQ(n, s_nServed);
    m_Thread.Resume();
  }
  EXPECT_EQ(1u, StopAndExitCode()) << "the worker ends by itself";
}

// A worker held up away from its pause point: the suspend gives up after its
// bound and says so. When the worker then reaches its pause point, before it is
// let go, that late pause does not count for the next suspend, which returns only
// once the worker has paused again (after the request it sends on its way).
TEST_F(ThreadTest, ASuspendThatGaveUpLeavesNoPauseForTheNextOne) {
  guikit::ReportLogFile report("thread_suspend");
  MakeTarget();
  s_hGate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  StartWorker();
  DWORD dwStart = GetTickCount();
  EXPECT_FALSE(m_Thread.Suspend());
  DWORD dwTook = GetTickCount() - dwStart;
  EXPECT_GE(dwTook, 9900u) << "the bound is ten seconds";
  EXPECT_LT(dwTook, 20000u);
  EXPECT_EQ("スレッドが一時停止しません\r\n", report.Text());

  int nPasses = s_nPasses;
  SetEvent(s_hGate);
  ASSERT_TRUE(Grows(s_nServed)) << "the worker goes on";
  // Its pause point comes a millisecond after the request.
  guikit::Pump(50);
  EXPECT_EQ(nPasses, s_nPasses) << "it waits at its pause point";
  int nServed = s_nServed;
  ASSERT_TRUE(m_Thread.Resume());
  ASSERT_TRUE(m_Thread.Suspend());
  EXPECT_EQ(nServed + 1, s_nServed) << "the suspend returned while the worker ran on to its next request";
  int n = s_nPasses;
  guikit::Pump(30);
  EXPECT_EQ(n, s_nPasses) << "no pass while paused";
  m_Thread.Resume();
  EXPECT_EQ(1u, StopAndExitCode());
}

typedef BOOL(WINAPI* DUPLICATE_PROC)(HANDLE, HANDLE, HANDLE, LPHANDLE, DWORD, BOOL, DWORD);
extern "C" DUPLICATE_PROC __imp_DuplicateHandle;  // this program's import of DuplicateHandle

BOOL WINAPI NoCopy(HANDLE, HANDLE, HANDLE, LPHANDLE lpTarget, DWORD, BOOL, DWORD) {
  *lpTarget = nullptr;
  SetLastError(ERROR_NO_SYSTEM_RESOURCES);
  return FALSE;
}

// While it lives, no handle of this program can be copied.
class NoHandleCopies : public ImportPatch<DUPLICATE_PROC> {
 public:
  NoHandleCopies() : ImportPatch(&__imp_DuplicateHandle, NoCopy) {}
};

// The caller's copy of the thread handle (the event page's wait) cannot be made:
// the start fails before the thread has run, and the object holds no thread.
TEST_F(ThreadTest, AStartWhoseHandleCannotBeCopiedFails) {
  int nPasses = s_nPasses;
  HANDLE hWait = INVALID_HANDLE_VALUE;
  {
    NoHandleCopies noCopies;
    EXPECT_EQ(0, m_Thread.Start(Worker, nullptr, &hWait));
  }
  EXPECT_EQ(nullptr, hWait);
  EXPECT_EQ(nullptr, m_Thread.m_hThread);
  EXPECT_EQ(nPasses, s_nPasses) << "the worker did not run";
  ASSERT_EQ(1, m_Thread.Start(Worker, nullptr, &hWait)) << "the object is free for the next start";
  ASSERT_NE(nullptr, hWait);
  EXPECT_TRUE(Grows(s_nPasses));
  EXPECT_EQ(1u, StopAndExitCode());
  CloseHandle(hWait);
}

// A worker that never takes the WM_QUIT from its queue: it ends only by force. It
// keeps the window thread busy with its requests until the stop has begun (its
// first WM_QUIT), then it is blocked, or spins (s_bSpin) marking nothing.
unsigned __stdcall Deaf(void*) {
  for (MSG msg; !PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);) {
    ++s_nPasses;
    if (s_hTarget) SendMessageA(s_hTarget, WM_USER + 2, 0, 0);
    Sleep(1);
  }
  // Its own run time, read as it spins: a thread ended by force reads none after.
  while (s_bSpin) s_nSpunMs = ThreadRunMs(GetCurrentThread());
  for (;;) Sleep(INFINITE);
}

// The game thread's wait for the event thread, on its own copy of the handle, while
// the window thread stops the event thread and closes the object's handle: the
// wait ends with the thread's end. A wait on a handle that is closed fails at once
// instead of passing for a timeout, and says so in the report log.
TEST_F(ThreadTest, AWaitOnAThreadThatAnotherThreadStopsEnds) {
  HANDLE hOwn = nullptr;
  ASSERT_EQ(1, m_Thread.Start(Worker, nullptr, &hOwn));
  ASSERT_NE(nullptr, hOwn);
  ASSERT_TRUE(Grows(s_nPasses));
  std::atomic<DWORD> dwWaited{WAIT_TIMEOUT};
  std::thread waiter([&] {
    DWORD dwStart = GetTickCount();
    DWORD r = WAIT_TIMEOUT;
    while (r == WAIT_TIMEOUT && GetTickCount() - dwStart < 30000) r = WaitServingSentMessages(1, &hOwn, 1);
    dwWaited = r;
  });
  EXPECT_NE(0, m_Thread.Stop());
  EXPECT_EQ(nullptr, m_Thread.m_hThread) << "the object's handle is closed";
  waiter.join();
  EXPECT_EQ(0u, dwWaited.load()) << "the copy saw the thread end";
  CloseHandle(hOwn);

  guikit::ReportLogFile report("thread_wait_failed");
  HANDLE hClosed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  CloseHandle(hClosed);
  DWORD dwStart = GetTickCount();
  EXPECT_EQ(WAIT_FAILED, WaitServingSentMessages(1, &hClosed, INFINITE));
  EXPECT_LT(GetTickCount() - dwStart, 5000u) << "a failed wait ends";
  EXPECT_EQ(WAIT_FAILED, WaitServingSentMessages(1, &hClosed, 1)) << "not a timeout";
  EXPECT_EQ("WaitServingSentMessages Err 6\r\nWaitServingSentMessages Err 6\r\n", report.Text());
}

// A worker that ignores WM_QUIT, blocked, is ended by force five seconds after the
// stop began, however long each of the window thread's waits takes (here 10 ms for
// every request it serves, as on a loaded machine), and the debug log says so. The
// object is left as it is: a later stop takes nothing.
TEST_F(ThreadTest, AWorkerThatIgnoresWmQuitIsTerminatedByTheClock) {
  std::string strEc = guikit::MakeTempDir("thread_terminate") + "\\EC_Game.txt";
  kit::WriteFixture(strEc, "");
  SetEcLog(1, strEc.c_str());
  MakeTarget();
  s_dwServeMs = 10;
  ASSERT_EQ(1, m_Thread.Start(Deaf, nullptr));
  ASSERT_TRUE(Grows(s_nServed));
  HANDLE hCopy = nullptr;
  DWORD dwTook = ForcedStopMs(&hCopy);
  SetEcLog(0, "EC_Game.txt");
  EXPECT_GE(dwTook, 4900u) << "five seconds first";
  EXPECT_LT(dwTook, 8000u) << "a bound by the clock, not by passes";
  EXPECT_EQ(1, m_Thread.m_bEndedByForce);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hCopy, 10000)) << "the worker is gone";
  DWORD dwCode = 1;
  GetExitCodeThread(hCopy, &dwCode);
  EXPECT_EQ(0u, dwCode) << "terminated with 0";
  CloseHandle(hCopy);
  EXPECT_EQ(0u, guikit::ReadFileBytes(strEc).find("terminate!!\r\n")) << guikit::ReadFileBytes(strEc);
  EXPECT_NE(nullptr, m_Thread.m_hThread) << "the handle is kept";
  EXPECT_EQ(0, m_Thread.Stop());
}

// A worker that ignores WM_QUIT and spins marking nothing is ended by force once
// it has run five seconds of its own time after the stop began.
TEST_F(ThreadTest, AWorkerThatSpinsWithoutProgressIsTerminatedByItsRunTime) {
  s_bSpin = true;
  s_nSpunMs = 0;
  ASSERT_EQ(1, m_Thread.Start(Deaf, nullptr));
  ASSERT_TRUE(Grows(s_nPasses));
  HANDLE hCopy = nullptr;
  DWORD dwTook = ForcedStopMs(&hCopy);
  ULONGLONG nRan = s_nSpunMs;
  printf("[ timing   ] the spinning worker was ended %lu ms after the stop began, having run %llu ms\n", dwTook, nRan);
  EXPECT_EQ(1, m_Thread.m_bEndedByForce);
  EXPECT_GE(nRan, (ULONGLONG)kStopWaitMs - 100) << "its run time, not the clock";
  EXPECT_LT(dwTook, kStopFarMs) << "before the far bound";
  CloseHandle(hCopy);
}

// A worker the machine starves: pinned to one processor beside kHogs busy threads
// of this program, it does work of kWorkMs of its own run time once the stop has
// begun, marking nothing, which takes it longer by the clock than the still bound.
// It runs, so it is slow, not stuck: the stop waits for it, and it ends by itself.
std::atomic<bool> s_bHogsRun{false};
DWORD_PTR s_dwOneCpu = 0;
const ULONGLONG kWorkMs = 400;

unsigned __stdcall Starved(void*) {
  SetThreadAffinityMask(GetCurrentThread(), s_dwOneCpu);
  s_lpWorker->PausePoint();
  ++s_nPasses;
  for (MSG msg; !PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);) Sleep(1);
  ULONGLONG nStart = ThreadRunMs(GetCurrentThread());
  for (volatile unsigned n = 0; ThreadRunMs(GetCurrentThread()) - nStart < kWorkMs;) n = n + 1;
  return 1;
}

TEST_F(ThreadTest, AStarvedWorkerIsWaitedFor) {
  DWORD_PTR dwProcess = 0, dwSystem = 0;
  ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &dwProcess, &dwSystem));
  s_dwOneCpu = dwProcess & (~dwProcess + 1);
  const int kHogs = 20;
  s_bHogsRun = true;
  std::vector<std::thread> hogs;
  for (int i = 0; i < kHogs; ++i)
    hogs.emplace_back([] {
      SetThreadAffinityMask(GetCurrentThread(), s_dwOneCpu);
      for (volatile unsigned n = 0; s_bHogsRun;) n = n + 1;
    });
  ASSERT_EQ(1, m_Thread.Start(Starved, nullptr));
  bool bRan = Grows(s_nPasses);
  HANDLE hCopy = m_Thread.WaitHandle();
  DWORD dwStart = GetTickCount();
  int nStop = bRan ? m_Thread.Stop() : 0;
  DWORD dwTook = GetTickCount() - dwStart;
  s_bHogsRun = false;
  for (std::thread& t : hogs) t.join();
  ASSERT_TRUE(bRan) << "the worker did not start";
  printf("[ timing   ] the starved worker ended %lu ms after the stop began, having run %llu ms\n", dwTook,
         ThreadRunMs(hCopy));
  ASSERT_GT(dwTook, kStopWaitMs) << "not starved: the case was not reached";
  EXPECT_NE(0, nStop);
  EXPECT_EQ(0, m_Thread.m_bEndedByForce);
  DWORD dwCode = 0;
  GetExitCodeThread(hCopy, &dwCode);
  CloseHandle(hCopy);
  EXPECT_EQ(1u, dwCode) << "it ended by itself, its work done";
}

// A worker in a long loop of items that looks for the quit only after its last
// item: it marks its progress after each, s_nItems items of s_dwItemMs.
std::atomic<int> s_nItems{0};
DWORD s_dwItemMs = 0;
unsigned __stdcall SlowItems(void*) {
  s_lpWorker->PausePoint();
  ++s_nPasses;
  // Until the stop has begun: its first WM_QUIT.
  for (MSG msg; !PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);) Sleep(1);
  for (int i = 0; i < s_nItems; ++i) {
    Sleep(s_dwItemMs);
    MarkWorkerProgress();
  }
  return QuitPostedToThisThread() ? 1 : 2;
}

// A worker that moves its mark is slow, not stuck: however long past kStopWaitMs
// it takes, the stop waits for it while no item takes that long.
TEST_F(ThreadTest, AWorkerThatMakesProgressIsWaitedForPastTheStillBound) {
  s_dwItemMs = 500;
  s_nItems = (int)(kStopWaitMs / s_dwItemMs) + 3;
  ASSERT_EQ(1, m_Thread.Start(SlowItems, nullptr));
  ASSERT_TRUE(Grows(s_nPasses));
  HANDLE hCopy = m_Thread.WaitHandle();
  DWORD dwStart = GetTickCount();
  EXPECT_NE(0, m_Thread.Stop());
  DWORD dwTook = GetTickCount() - dwStart;
  printf("[ timing   ] the slow worker ended %lu ms after the stop began\n", dwTook);
  EXPECT_EQ(0, m_Thread.m_bEndedByForce);
  EXPECT_GE(dwTook, s_nItems * s_dwItemMs - 100) << "every item done";
  DWORD dwCode = 0;
  GetExitCodeThread(hCopy, &dwCode);
  CloseHandle(hCopy);
  EXPECT_EQ(1u, dwCode) << "it ended by itself, after the quit";
}

// A worker whose items never end its loop is ended once the stop has lasted
// kStopFarMs, counted from the moment the caller gives (a stop that began
// earlier for another worker): here a second before the bound. The stop runs on a
// thread of its own, so that a stop that never ends fails here by name: the worker
// is then ended by the test, which ends the stop too.
TEST_F(ThreadTest, AWorkerThatNeverEndsIsEndedAtTheLongestStop) {
  s_dwItemMs = 20;
  s_nItems = 1 << 30;
  ASSERT_EQ(1, m_Thread.Start(SlowItems, nullptr));
  ASSERT_TRUE(Grows(s_nPasses));
  HANDLE hWorker = m_Thread.WaitHandle();
  ASSERT_NE(nullptr, hWorker);
  DWORD dwStart = GetTickCount();
  std::atomic<bool> bStopped{false};
  int nStop = -1;
  std::thread stopper([&] {
    nStop = m_Thread.Stop(dwStart - (kStopFarMs - 1000));
    bStopped = true;
  });
  while (!bStopped && GetTickCount() - dwStart < kStopWaitMs) Sleep(10);
  DWORD dwTook = GetTickCount() - dwStart;
  bool bInTime = bStopped;
  if (!bInTime) TerminateThread(hWorker, 0);
  stopper.join();
  CloseHandle(hWorker);
  ASSERT_TRUE(bInTime) << "the stop did not end the worker within " << kStopWaitMs
                       << " ms: the longest stop's bound did not come";
  EXPECT_EQ(0, nStop);
  EXPECT_EQ(1, m_Thread.m_bEndedByForce);
  EXPECT_GE(dwTook, 900u) << "the rest of the longest stop first";
}

}  // namespace
