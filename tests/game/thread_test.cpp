// Worker threads: paused at their pause points, stopped by WM_QUIT, and served
// while they wait for the window thread.
#include <atomic>

#include "game/engine/thread.h"
#include "tests/guikit/guikit.h"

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

}  // namespace
