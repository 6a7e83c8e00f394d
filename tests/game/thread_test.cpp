// Worker threads: paused at their pause points, stopped by WM_QUIT, and served
// while they wait for the window thread.
#include <atomic>
#include <thread>

#include "base/log.h"
#include "game/engine/thread.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"

namespace {

std::atomic<int> s_nPasses{0};
std::atomic<int> s_nServed{0};
THREAD_CLASS* s_lpWorker = nullptr;
HWND s_hTarget = nullptr;  // a window of the test thread the worker sends to

LRESULT CALLBACK TargetProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_USER + 2) {
    ++s_nServed;
    return 0;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The game thread's shape: a pause point, then the queue, then the work (a sent
// request to the window thread when there is a target).
unsigned __stdcall Worker(void*) {
  for (;;) {
    s_lpWorker->PausePoint();
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return 1;
      continue;
    }
    ++s_nPasses;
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
    s_lpWorker = &m_Thread;
  }
  void TearDown() override {
    m_Thread.Stop();
    if (s_hTarget) DestroyWindow(s_hTarget);
    s_hTarget = nullptr;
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
  s_hTarget = CreateWindowA("ThreadTestTarget", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, s_hTarget);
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

// A worker that never looks at its queue: it ends only by force.
unsigned __stdcall Deaf(void*) {
  for (;;) {
    ++s_nPasses;
    Sleep(1);
  }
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

// A worker that ignores WM_QUIT is ended by force after about 5000 passes of a
// millisecond, and the debug log says so.
TEST_F(ThreadTest, AWorkerThatIgnoresWmQuitIsTerminated) {
  std::string strEc = guikit::MakeTempDir("thread_terminate") + "\\EC_Game.txt";
  kit::WriteFixture(strEc, "");
  SetEcLog(1, strEc.c_str());
  ASSERT_EQ(1, m_Thread.Start(Deaf, nullptr));
  ASSERT_TRUE(Grows(s_nPasses));
  HANDLE hCopy = m_Thread.WaitHandle();
  DWORD dwStart = GetTickCount();
  EXPECT_NE(0, m_Thread.Stop());
  DWORD dwTook = GetTickCount() - dwStart;
  SetEcLog(0, "EC_Game.txt");
  EXPECT_GE(dwTook, 4900u) << "about 5000 passes first";
  EXPECT_LT(dwTook, 60000u);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hCopy, 0)) << "the worker is gone";
  DWORD dwCode = 1;
  GetExitCodeThread(hCopy, &dwCode);
  EXPECT_EQ(0u, dwCode) << "terminated with 0";
  CloseHandle(hCopy);
  EXPECT_EQ(0u, guikit::ReadFileBytes(strEc).find("terminate!!\r\n")) << guikit::ReadFileBytes(strEc);
}

}  // namespace
