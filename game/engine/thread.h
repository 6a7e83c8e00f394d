// Worker threads of the game (the game thread and the event thread).
//
// The window thread starts, pauses and stops the workers, by agreement: a worker
// calls PausePoint at every place where it holds no lock (the top of its loop, and
// inside any loop in which it waits), and it leaves when it finds WM_QUIT in its
// thread queue. While the window thread waits for a worker to pause or to end it
// goes on serving the messages that other threads send to its windows, so a worker
// blocked in SendMessageA to the game window (music, sound effects, device
// restore) is answered and can go on. A worker marks its progress at every pause
// point and between the items of its long loops (MarkWorkerProgress). A worker is
// judged by the work it did not do, not by the clock: after the WM_QUIT it is
// stuck when neither its mark nor its own run time (GetThreadTimes) moved for the
// still bound (blocked), or when it ran that long without moving its mark (a loop
// that goes nowhere); one that runs, however little the machine gives it, is slow
// and waited for, up to kStopFarMs of the wall clock. A stuck worker is ended by
// force. What it held then (this object's lock, the heap, the report log) stays
// held, so the program ends next without taking any of it.
//
// The thread handle belongs to the object and is closed once, by whichever thread
// releases it; every other thread that waits on the thread waits on a copy of its
// own (WaitHandle), so no wait ever holds a handle that another thread closed.
#pragma once
#include <windows.h>

#include "base/container.h"
#include "model/gameend.h"

// A request queued for a worker: a code and two values.
struct THREAD_MSG {
  int m_nCode;
  int m_nValue;
  int m_nValue2;
};

typedef unsigned(__stdcall* THREAD_PROC)(void* lpArg);

// Stop's still bound for the game's workers: neither mark nor run time moved this
// long, or run time this long without a mark.
const DWORD kStopWaitMs = GAME_STOP_BOUND_MS;
// The still bound of a worker that may sit in one long library call (the start-up
// item), which moves no mark.
const DWORD kStopLongestMs = GAME_STOP_LONGEST_MS;
// Stop ends a worker by force that has not ended this long after the stop began,
// however it moves: the wall-clock bound, far beyond what a starved machine needs.
const DWORD kStopFarMs = GAME_STOP_FARTHEST_MS;

class THREAD_CLASS {
 public:
  unsigned m_nThreadId = 0;
  HANDLE m_hThread = nullptr;
  VECTOR_CLASS<THREAD_MSG> m_MsgList;  // guarded by m_Lock
  CRITICAL_SECTION m_Lock;
  // Set once Stop ended the thread by force: the object keeps its handle, and a
  // later Stop takes nothing (the dead worker may hold m_Lock).
  int m_bEndedByForce = 0;
  // The worker's progress mark, moved by the worker only (PausePoint, MarkWorkerProgress).
  volatile LONG m_nProgress = 0;

  THREAD_CLASS();
  ~THREAD_CLASS();  // stops the thread
  THREAD_CLASS(const THREAD_CLASS&) = delete;
  THREAD_CLASS& operator=(const THREAD_CLASS&) = delete;

  // 1 when the thread runs; its message list starts empty. 0 while the object
  // still holds a thread, or when no thread could start. lpWait, when given,
  // receives a copy of the thread handle for the caller to wait on and close; a
  // copy that cannot be made fails the start before the thread has run.
  int Start(THREAD_PROC lpfnProc, void* lpArg, HANDLE* lpWait = nullptr);
  // A copy of the thread handle for the caller to wait on and close (its thread
  // identifier into lpId); null when there is no thread.
  HANDLE WaitHandle(unsigned* lpId = nullptr);
  // Window thread: returns once the worker waits at a pause point (or has ended);
  // true also when there is no thread. False when the worker did not pause within
  // ten seconds (written to the report log): the caller lets it go on (Resume)
  // and does not touch what the worker uses.
  bool Suspend();
  bool Resume();
  // Posts WM_QUIT to the thread, when there is one, and returns.
  void PostQuit();
  // Window thread: lets a paused worker go on, posts WM_QUIT and waits for the
  // thread's end; a stuck thread (the class comment: dwStillMs the still bound),
  // or one that still runs kStopFarMs after dwSince (the stop's beginning, which
  // several stops may share), is terminated, and m_bEndedByForce set; a thread is
  // looked at once before any bound counts, so one that has ended is never
  // taken for stuck because an earlier stop used the shared bound up. The
  // CloseHandle result, 0 when there was no thread (or another thread released it
  // meanwhile), or after a forced end.
  int Stop(DWORD dwSince = GetTickCount(), DWORD dwStillMs = kStopWaitMs);
  // The thread has ended: its handle is closed and cleared. The CloseHandle
  // result, 0 when there was no thread.
  int ReleaseEnded();
  void PostMsg(int nCode, int nValue, int nValue2);

  // Worker: marks its progress, and waits here while the window thread holds the
  // worker paused.
  void PausePoint();

 private:
  HANDLE m_hRun;     // manual reset: set while the worker may run
  HANDLE m_hParked;  // auto reset: set by the worker when it stops at a pause point;
                     // cleared by Suspend before it asks for a pause
};

// Waits for one of the handles (WaitForMultipleObjects, any of them) while
// handling the messages sent to this thread's windows. The index of the signalled
// handle, WAIT_TIMEOUT, or WAIT_FAILED when the wait cannot be made (a handle
// that is not valid): that ends the wait and is written to the report log.
DWORD WaitServingSentMessages(int nCount, const HANDLE* lpHandles, DWORD dwTimeoutMs);
// Whether WM_QUIT waits in the calling thread's queue (it stays there).
bool QuitPostedToThisThread();
// The thread's own run time, user and kernel, in milliseconds; 0 when it cannot be read.
ULONGLONG ThreadRunMs(HANDLE hThread);
// Moves the progress mark of the worker that calls it (a thread that has passed a
// PausePoint); nothing on any other thread. Long loops call it between items.
void MarkWorkerProgress();
