// Worker threads of the game (the game thread and the event thread).
//
// The window thread starts, pauses and stops the workers. Both are done by
// agreement, never by force: a worker calls PausePoint at every place where it
// holds no lock (the top of its loop, and inside any loop in which it waits), and
// it leaves when it finds WM_QUIT in its thread queue. While the window thread
// waits for a worker to pause or to end it goes on serving the messages that other
// threads send to its windows, so a worker blocked in SendMessageA to the game
// window (music, sound effects, device restore) is answered and can go on.
#pragma once
#include <windows.h>

#include "base/container.h"

// A request queued for a worker: a code and two values.
struct THREAD_MSG {
  int m_nCode;
  int m_nValue;
  int m_nValue2;
};

typedef unsigned(__stdcall* THREAD_PROC)(void* lpArg);

class THREAD_CLASS {
 public:
  unsigned m_nThreadId = 0;
  HANDLE m_hThread = nullptr;
  VECTOR_CLASS<THREAD_MSG> m_MsgList;  // guarded by m_Lock
  CRITICAL_SECTION m_Lock;

  THREAD_CLASS();
  ~THREAD_CLASS();  // stops the thread
  THREAD_CLASS(const THREAD_CLASS&) = delete;
  THREAD_CLASS& operator=(const THREAD_CLASS&) = delete;

  // 1 when the thread runs; its message list starts empty. 0 while the object
  // still holds a thread.
  int Start(THREAD_PROC lpfnProc, void* lpArg);
  // Window thread: returns once the worker waits at a pause point (or has ended);
  // true also when there is no thread.
  bool Suspend();
  bool Resume();
  // Window thread: lets a paused worker go on, posts WM_QUIT and waits for the
  // thread's end. The CloseHandle result, 0 when there was no thread.
  int Stop();
  // The thread has ended by itself: its handle is closed and cleared. The
  // CloseHandle result, 0 when there was no thread.
  int ReleaseEnded();
  void PostMsg(int nCode, int nValue, int nValue2);

  // Worker: waits here while the window thread holds the worker paused.
  void PausePoint();

 private:
  HANDLE m_hRun;     // manual reset: set while the worker may run
  HANDLE m_hParked;  // auto reset: set by the worker when it stops at a pause point
};

// Waits for one of the handles (WaitForMultipleObjects, any of them) while
// handling the messages sent to this thread's windows. The index of the signalled
// handle, or WAIT_TIMEOUT.
DWORD WaitServingSentMessages(int nCount, const HANDLE* lpHandles, DWORD dwTimeoutMs);
