#include "game/engine/thread.h"

#include <process.h>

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
    if (r != WAIT_OBJECT_0 + (DWORD)nCount) return WAIT_TIMEOUT;
    // A sent message is waiting: peeking hands it to its window procedure.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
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

int THREAD_CLASS::Start(THREAD_PROC lpfnProc, void* lpArg) {
  if (m_hThread) return 0;  // one thread at a time: the running one keeps its handle
  EnterCriticalSection(&m_Lock);
  m_MsgList.Clear();
  LeaveCriticalSection(&m_Lock);
  SetEvent(m_hRun);
  ResetEvent(m_hParked);
  unsigned nId = 0;
  uintptr_t h = _beginthreadex(nullptr, 0, lpfnProc, lpArg, 0, &nId);
  if (!h) return 0;
  m_hThread = (HANDLE)h;
  m_nThreadId = nId;
  return 1;
}

bool THREAD_CLASS::Suspend() {
  if (!m_hThread) return true;
  ResetEvent(m_hRun);
  HANDLE h[2] = {m_hParked, m_hThread};
  WaitServingSentMessages(2, h, INFINITE);
  return true;
}

bool THREAD_CLASS::Resume() { return SetEvent(m_hRun) != 0; }

void THREAD_CLASS::PausePoint() {
  if (WaitForSingleObject(m_hRun, 0) != WAIT_TIMEOUT) return;
  SetEvent(m_hParked);
  WaitForSingleObject(m_hRun, INFINITE);
}

int THREAD_CLASS::Stop() {
  if (!m_hThread) return 0;
  Resume();
  // The queue of a thread that has just started may not exist yet: post again
  // until the thread has ended.
  do {
    PostThreadMessageA(m_nThreadId, WM_QUIT, 0, 0);
  } while (WaitServingSentMessages(1, &m_hThread, 1) == WAIT_TIMEOUT);
  return ReleaseEnded();
}

int THREAD_CLASS::ReleaseEnded() {
  if (!m_hThread) return 0;
  WaitForSingleObject(m_hThread, INFINITE);
  int r = CloseHandle(m_hThread);
  m_hThread = nullptr;
  m_nThreadId = 0;
  return r;
}

void THREAD_CLASS::PostMsg(int nCode, int nValue, int nValue2) {
  EnterCriticalSection(&m_Lock);
  m_MsgList.PushBack(THREAD_MSG{nCode, nValue, nValue2});
  LeaveCriticalSection(&m_Lock);
}
