#include "base/crash.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/log.h"

namespace {

// Written once, by the first faulting thread, before it sets s_hCrash.
volatile LONG s_nFaulted = 0;
DWORD s_dwCode = 0;
void* s_lpAddress = nullptr;
DWORD s_dwThread = 0;
HANDLE s_hCrash = nullptr;    // set by the faulting thread
HANDLE s_hWatcher = nullptr;  // the watcher's thread, which ends the process

// How long the watcher tries for the log another thread writes to meanwhile.
const DWORD kLogTryMs = 1000;

DWORD WINAPI WatchForCrash(void*) {
  // The wait ends with a fault or with the process.
  if (WaitForSingleObject(s_hCrash, INFINITE) != WAIT_OBJECT_0) return 0;
  char szLine[160];
  snprintf(szLine, sizeof(szLine), "スレッド %lu で例外 0x%08lX (アドレス %p) が起きたため、プログラムを終了しました",
           s_dwThread, s_dwCode, s_lpAddress);
  for (DWORD dwStart = GetTickCount(); !CloseReportLogAtForcedEnd(szLine) && GetTickCount() - dwStart < kLogTryMs;)
    Sleep(10);
  TerminateProcess(GetCurrentProcess(), CRASH_EXIT_CODE);
  return 0;
}

// The faulting thread: as little as the rest of a spent stack takes.
void EndAtFault(EXCEPTION_RECORD* lpRecord) {
  if (InterlockedCompareExchange(&s_nFaulted, 1, 0) == 0) {
    s_dwCode = lpRecord->ExceptionCode;
    s_lpAddress = lpRecord->ExceptionAddress;
    s_dwThread = GetCurrentThreadId();
    if (s_hCrash) SetEvent(s_hCrash);
  }
  if (s_hWatcher) WaitForSingleObject(s_hWatcher, CRASH_LAST_WORDS_MS);
  TerminateProcess(GetCurrentProcess(), CRASH_EXIT_CODE);
}

LONG CALLBACK HandOffStackOverflow(EXCEPTION_POINTERS* lpInfo) {
  if (lpInfo->ExceptionRecord->ExceptionCode == EXCEPTION_STACK_OVERFLOW) EndAtFault(lpInfo->ExceptionRecord);
  return EXCEPTION_CONTINUE_SEARCH;
}

LONG WINAPI HandOffCrash(EXCEPTION_POINTERS* lpInfo) {
  EndAtFault(lpInfo->ExceptionRecord);
  return EXCEPTION_CONTINUE_SEARCH;
}

// Deep enough to pass any stack; each level keeps its frame.
__attribute__((noinline)) unsigned RecurseWithoutEnd(volatile unsigned nDepth) {
  volatile char frame[512];
  frame[0] = (char)nDepth;
  if (nDepth == 0xFFFFFFFFu) return frame[0];
  return RecurseWithoutEnd(nDepth + 1) + frame[0];
}

}  // namespace

void StartCrashWatch() {
  if (s_hWatcher) return;
  if (!s_hCrash) s_hCrash = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (s_hCrash) s_hWatcher = CreateThread(nullptr, 0, WatchForCrash, nullptr, 0, nullptr);
  AddVectoredExceptionHandler(1, HandOffStackOverflow);
  SetUnhandledExceptionFilter(HandOffCrash);
}

void CrashHereForTest(const char* lpWhere) {
  static const std::string s_strSwitch = [] {
    char sz[64] = "";
    DWORD n = GetEnvironmentVariableA("SKARN_CRASH", sz, sizeof(sz));
    return std::string(n < sizeof(sz) ? sz : "");
  }();
  const char* sz = s_strSwitch.c_str();
  const char* lpKind = strrchr(sz, ':');
  if (!lpKind || (size_t)(lpKind - sz) != strlen(lpWhere) || strncmp(sz, lpWhere, lpKind - sz)) return;
  ++lpKind;
  bool bOverflow = !strcmp(lpKind, "overflow");
  if (!bOverflow && strcmp(lpKind, "fault")) return;
  ReportLog("SKARN_CRASH : %s %lu", lpWhere, GetCurrentThreadId());
  if (bOverflow) RecurseWithoutEnd(0);
  volatile int* volatile lpNothing = nullptr;
  *lpNothing = 1;
}
