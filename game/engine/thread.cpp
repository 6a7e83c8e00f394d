#include "game/engine/thread.h"

#include <process.h>

#include <algorithm>

#include "base/log.h"
#include "model/gameend.h"

namespace {

// The worker object of the calling thread, once it passed a pause point.
thread_local THREAD_CLASS* t_lpWorker = nullptr;

}  // namespace

DWORD WaitServingSentMessages(int nCount, const HANDLE* lpHandles, DWORD dwTimeoutMs) {
  DWORD dwStart = GetTickCount();
  for (;;) {
    DWORD dwLeft = INFINITE;
    if (dwTimeoutMs != INFINITE) {
      DWORD dwSpent = GetTickCount() - dwStart;
      dwLeft = dwSpent >= dwTimeoutMs ? 0 : dwTimeoutMs - dwSpent;
    }
    DWORD r = MsgWaitForMultipleObjects(nCount, lpHandles, FALSE, dwLeft, QS_SENDMESSAGE);
    if (r < WAIT_OBJECT_0 + (DWORD)nCount) return r - WAIT_OBJECT_0;
    if (r >= WAIT_ABANDONED_0 && r < WAIT_ABANDONED_0 + (DWORD)nCount) return r - WAIT_ABANDONED_0;
    if (r == WAIT_TIMEOUT) return WAIT_TIMEOUT;
    if (r != WAIT_OBJECT_0 + (DWORD)nCount) {
      ReportLog("WaitServingSentMessages Err %lu", GetLastError());
      return WAIT_FAILED;
    }
    // A sent message is waiting: peeking hands it to its window procedure.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

bool QuitPostedToThisThread() {
  MSG msg;
  return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

ULONGLONG ThreadRunMs(HANDLE hThread) {
  FILETIME ftCreation, ftExit, ftKernel, ftUser;
  if (!GetThreadTimes(hThread, &ftCreation, &ftExit, &ftKernel, &ftUser)) return 0;
  ULARGE_INTEGER k = {{ftKernel.dwLowDateTime, ftKernel.dwHighDateTime}};
  ULARGE_INTEGER u = {{ftUser.dwLowDateTime, ftUser.dwHighDateTime}};
  return (k.QuadPart + u.QuadPart) / 10000;
}

void MarkWorkerProgress() {
  if (t_lpWorker) InterlockedIncrement(&t_lpWorker->m_nProgress);
}

THREAD_CLASS::THREAD_CLASS() {
  InitializeCriticalSection(&m_Lock);
  m_hRun = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  m_hParked = CreateEventA(nullptr, FALSE, FALSE, nullptr);
}

THREAD_CLASS::~THREAD_CLASS() {
  Stop();
  m_MsgList.Clear();
  CloseHandle(m_hParked);
  CloseHandle(m_hRun);
  DeleteCriticalSection(&m_Lock);
}

namespace {

HANDLE CopyHandle(HANDLE h) {
  HANDLE hCopy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &hCopy, 0, FALSE, DUPLICATE_SAME_ACCESS))
    return nullptr;
  return hCopy;
}

}  // namespace

int THREAD_CLASS::Start(THREAD_PROC lpfnProc, void* lpArg, HANDLE* lpWait) {
  if (lpWait) *lpWait = nullptr;
  if (m_hThread) return 0;  // one thread at a time: the running one keeps its handle
  EnterCriticalSection(&m_Lock);
  m_MsgList.Clear();
  LeaveCriticalSection(&m_Lock);
  SetEvent(m_hRun);
  ResetEvent(m_hParked);
  unsigned nId = 0;
  HANDLE h = (HANDLE)_beginthreadex(nullptr, 0, lpfnProc, lpArg, CREATE_SUSPENDED, &nId);
  if (!h) return 0;
  // The caller's copy is made before any other thread can see, and release, the
  // handle; without it the thread is ended before it has run a line.
  HANDLE hCopy = lpWait ? CopyHandle(h) : nullptr;
  if ((lpWait && !hCopy) || ResumeThread(h) == (DWORD)-1) {
    if (hCopy) CloseHandle(hCopy);
    TerminateThread(h, 0);
    CloseHandle(h);
    return 0;
  }
  if (lpWait) *lpWait = hCopy;
  EnterCriticalSection(&m_Lock);
  m_hThread = h;
  m_nThreadId = nId;
  LeaveCriticalSection(&m_Lock);
  return 1;
}

HANDLE THREAD_CLASS::WaitHandle(unsigned* lpId) {
  EnterCriticalSection(&m_Lock);
  HANDLE h = m_hThread ? CopyHandle(m_hThread) : nullptr;
  if (lpId) *lpId = m_nThreadId;
  LeaveCriticalSection(&m_Lock);
  return h;
}

bool THREAD_CLASS::Suspend() {
  HANDLE hThread = WaitHandle();
  if (!hThread) return true;
  // A worker that reached its pause point after an earlier suspend gave up left
  // the event set while it runs on.
  ResetEvent(m_hParked);
  ResetEvent(m_hRun);
  HANDLE h[2] = {m_hParked, hThread};
  DWORD r = WaitServingSentMessages(2, h, GAME_SUSPEND_WAIT_MS);
  CloseHandle(hThread);
  if (r == WAIT_TIMEOUT) ReportLog("%s", "スレッドが一時停止しません");
  return r == 0 || r == 1;
}

bool THREAD_CLASS::Resume() { return SetEvent(m_hRun) != 0; }

void THREAD_CLASS::PausePoint() {
  t_lpWorker = this;
  InterlockedIncrement(&m_nProgress);
  if (WaitForSingleObject(m_hRun, 0) != WAIT_TIMEOUT) return;
  SetEvent(m_hParked);
  WaitForSingleObject(m_hRun, INFINITE);
}

void THREAD_CLASS::PostQuit() {
  unsigned nId = 0;
  HANDLE h = WaitHandle(&nId);
  if (!h) return;
  PostThreadMessageA(nId, WM_QUIT, 0, 0);
  CloseHandle(h);
}

int THREAD_CLASS::Stop(DWORD dwSince, DWORD dwStillMs) {
  if (m_bEndedByForce) return 0;
  unsigned nId = 0;
  HANDLE h = WaitHandle(&nId);
  if (!h) return 0;
  Resume();
  // The queue of a thread that has just started may not exist yet: post again on
  // every pass until the thread has ended (or the wait fails, which is reported).
  // Each pass looks at the thread before the bounds, so a worker whose stop found
  // the shared bound used up by another is still seen to have ended. A worker that
  // moves its mark, or runs at all, is slow, not stuck: a starved one gets little
  // run time but some; a blocked one none.
  LONG nSeen = m_nProgress;
  ULONGLONG nRunSeen = ThreadRunMs(h);
  ULONGLONG nRunAtMark = nRunSeen;  // its run time when its mark last moved
  DWORD dwMoved = GetTickCount();   // when its mark or its run time last moved
  DWORD r = WAIT_TIMEOUT;
  for (;;) {
    PostThreadMessageA(nId, WM_QUIT, 0, 0);
    r = WaitServingSentMessages(1, &h, 1);
    if (r != WAIT_TIMEOUT) break;
    DWORD dwNow = GetTickCount();
    // A thread that has just ended reads no run time: the reading never goes back.
    ULONGLONG nRun = std::max(ThreadRunMs(h), nRunSeen);
    if (m_nProgress != nSeen) {
      nSeen = m_nProgress;
      nRunAtMark = nRun;
      dwMoved = dwNow;
    }
    if (nRun != nRunSeen) {
      nRunSeen = nRun;
      dwMoved = dwNow;
    }
    bool bBlocked = dwNow - dwMoved >= dwStillMs;
    bool bGoesNowhere = nRun - nRunAtMark >= dwStillMs;
    if (bBlocked || bGoesNowhere || dwNow - dwSince >= kStopFarMs) break;
  }
  // A thread that ended after its last look is not ended by force.
  if (r == WAIT_TIMEOUT && WaitForSingleObject(h, 0) == WAIT_OBJECT_0) r = 0;
  if (r == WAIT_TIMEOUT) {
    EcWrite("terminate!!");
    TerminateThread(h, 0);
    CloseHandle(h);
    m_bEndedByForce = 1;
    return 0;
  }
  CloseHandle(h);
  return ReleaseEnded();
}

int THREAD_CLASS::ReleaseEnded() {
  EnterCriticalSection(&m_Lock);
  HANDLE h = m_hThread;
  m_hThread = nullptr;
  m_nThreadId = 0;
  LeaveCriticalSection(&m_Lock);
  return h ? CloseHandle(h) : 0;
}

void THREAD_CLASS::PostMsg(int nCode, int nValue, int nValue2) {
  EnterCriticalSection(&m_Lock);
  m_MsgList.PushBack(THREAD_MSG{nCode, nValue, nValue2});
  LeaveCriticalSection(&m_Lock);
}
