#include "base/crash.h"

#include <cxxabi.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <typeinfo>

#include "base/log.h"

namespace {

// PROCESS_CALLBACK_FILTER_ENABLED, which mingw's headers lack.
const DWORD kCallbackFilterEnabled = 0x1;

// Written once, by the first faulting thread, before it sets s_hCrash.
volatile LONG s_nFaulted = 0;
DWORD s_dwCode = 0;
void* s_lpAddress = nullptr;
DWORD s_dwThread = 0;
const char* s_lpWhat = nullptr;    // a named end: what happened, a clause ending in "ため"
const char* s_lpDetail = nullptr;  // and the type of the exception it concerns
HANDLE s_hCrash = nullptr;         // set by the faulting thread
HANDLE s_hWatcher = nullptr;       // the watcher's thread, which ends the process
DWORD s_dwWatcher = 0;
// The line, made by the watcher before it writes it; 1 in s_nLineMade once it is whole.
char s_szLine[384];
volatile LONG s_nLineMade = 0;
volatile LONG s_nWatcherFaults = 0;
bool s_bFaultWatcherForTest = false;

void MakeCrashLine() {
  if (!s_lpWhat) {
    snprintf(s_szLine, sizeof(s_szLine), "スレッド %lu で例外 0x%08lX (アドレス %p) が起きたため、プログラムを終了しました",
             s_dwThread, s_dwCode, s_lpAddress);
    return;
  }
  int n = snprintf(s_szLine, sizeof(s_szLine), "スレッド %lu で%s", s_dwThread, s_lpWhat);
  if (s_lpDetail && n >= 0 && n < (int)sizeof(s_szLine))
    n += snprintf(s_szLine + n, sizeof(s_szLine) - n, " (型 %s)", s_lpDetail);
  if (s_lpAddress && n >= 0 && n < (int)sizeof(s_szLine))
    n += snprintf(s_szLine + n, sizeof(s_szLine) - n, " (アドレス %p)", s_lpAddress);
  if (n >= 0 && n < (int)sizeof(s_szLine)) snprintf(s_szLine + n, sizeof(s_szLine) - n, "、プログラムを終了しました");
}

DWORD WINAPI WatchForCrash(void*) {
  // The wait ends with a fault or with the process.
  if (WaitForSingleObject(s_hCrash, INFINITE) != WAIT_OBJECT_0) return 0;
  MakeCrashLine();
  InterlockedExchange(&s_nLineMade, 1);
  if (s_bFaultWatcherForTest) *(volatile int*)(volatile void*)nullptr = 1;
  // The report held by another thread (it may be the faulting one) takes the line
  // at once, as its last words.
  if (!CloseReportLogAtForcedEnd(s_szLine)) ReportLogLastWords(s_szLine);
  TerminateProcess(GetCurrentProcess(), CRASH_EXIT_CODE);
  return 0;
}

// A fault on the watcher: no one else would write the line. Its line, when made,
// and one of its own go as last words; a fault in them ends the process at once.
[[noreturn]] void EndOnTheWatcher(DWORD dwCode) {
  if (InterlockedIncrement(&s_nWatcherFaults) == 1) {
    if (s_nLineMade) ReportLogLastWords(s_szLine);
    char szOwn[] = "報告を書く監視スレッドで例外 0x00000000 が起きたため、プログラムを終了しました";
    char* lpDigits = strstr(szOwn, "0x") + 2;
    for (int i = 7; i >= 0; --i, dwCode >>= 4) lpDigits[i] = "0123456789ABCDEF"[dwCode & 15];
    ReportLogLastWords(szOwn);
  }
  for (;;) TerminateProcess(GetCurrentProcess(), CRASH_EXIT_CODE);
}

// The faulting thread: as little as the rest of a spent stack takes.
[[noreturn]] void EndAtFault(DWORD dwCode, void* lpAddress, const char* lpWhat, const char* lpDetail) {
  if (s_dwWatcher && GetCurrentThreadId() == s_dwWatcher) EndOnTheWatcher(dwCode);
  if (InterlockedCompareExchange(&s_nFaulted, 1, 0) == 0) {
    s_dwCode = dwCode;
    s_lpAddress = lpAddress;
    s_lpWhat = lpWhat;
    s_lpDetail = lpDetail;
    s_dwThread = GetCurrentThreadId();
    if (s_hCrash) SetEvent(s_hCrash);
  }
  if (s_hWatcher) WaitForSingleObject(s_hWatcher, CRASH_LAST_WORDS_MS);
  for (;;) TerminateProcess(GetCurrentProcess(), CRASH_EXIT_CODE);
}

[[noreturn]] void EndAtRecord(const EXCEPTION_RECORD* lpRecord) {
  if (lpRecord->ExceptionCode == CRASH_CHECK_FAILED && lpRecord->NumberParameters >= 2)
    EndAtFault(CRASH_CHECK_FAILED, (void*)lpRecord->ExceptionInformation[1], (const char*)lpRecord->ExceptionInformation[0],
               nullptr);
  EndAtFault(lpRecord->ExceptionCode, lpRecord->ExceptionAddress, nullptr, nullptr);
}

// A stack overflow and a failed check end the process before any handler of a frame.
LONG CALLBACK HandOffFirst(EXCEPTION_POINTERS* lpInfo) {
  DWORD dwCode = lpInfo->ExceptionRecord->ExceptionCode;
  if (dwCode == EXCEPTION_STACK_OVERFLOW || dwCode == CRASH_CHECK_FAILED) EndAtRecord(lpInfo->ExceptionRecord);
  return EXCEPTION_CONTINUE_SEARCH;
}

LONG WINAPI HandOffCrash(EXCEPTION_POINTERS* lpInfo) { EndAtRecord(lpInfo->ExceptionRecord); }

// std::terminate: an exception out of a destructor, out of a noexcept function or
// out of a thread, or a call of its own.
[[noreturn]] void EndAtTerminate() {
  const std::type_info* lpType = abi::__cxa_current_exception_type();
  if (lpType) EndAtFault(0, nullptr, "処理されない C++ の例外で std::terminate が呼ばれたため", lpType->name());
  EndAtFault(0, nullptr, "std::terminate が呼ばれたため", nullptr);
}

void EndAtAbort(int) { EndAtFault(0, nullptr, "abort が呼ばれたため", nullptr); }

// Every thread of the process, at its start, keeps its stack guarantee.
void NTAPI GuardThreadStack(PVOID, DWORD dwReason, PVOID) {
  if (dwReason != DLL_PROCESS_ATTACH && dwReason != DLL_THREAD_ATTACH) return;
  ULONG nBytes = CRASH_STACK_GUARANTEE;
  SetThreadStackGuarantee(&nBytes);
}

extern "C" __attribute__((section(".CRT$XLB"), used)) const PIMAGE_TLS_CALLBACK g_lpfnGuardThreadStack = GuardThreadStack;

// Deep enough to pass any stack; each level keeps its frame.
__attribute__((noinline)) unsigned RecurseWithoutEnd(volatile unsigned nDepth) {
  volatile char frame[512];
  frame[0] = (char)nDepth;
  if (nDepth == 0xFFFFFFFFu) return frame[0];
  return RecurseWithoutEnd(nDepth + 1) + frame[0];
}

// A text that runs into a page that cannot be read: the report log faults on it
// while it holds the report.
void FaultInsideTheReport() {
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  char* lpText = (char*)VirtualAlloc(nullptr, 2 * si.dwPageSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  DWORD dwOld = 0;
  if (!lpText || !VirtualProtect(lpText + si.dwPageSize, si.dwPageSize, PAGE_NOACCESS, &dwOld)) return;
  memset(lpText, 'x', si.dwPageSize);
  AppendReportText(lpText);
}

}  // namespace

extern "C" void __cxa_pure_virtual() { EndAtFault(0, nullptr, "純粋仮想関数が呼ばれたため", nullptr); }
extern "C" void __cxa_deleted_virtual() { EndAtFault(0, nullptr, "削除された仮想関数が呼ばれたため", nullptr); }

int EnableCallbackFilter(GET_EXCEPTION_POLICY_PROC lpfnGet, SET_EXCEPTION_POLICY_PROC lpfnSet) {
  DWORD dwFlags = 0;
  if (!lpfnGet || !lpfnSet || !lpfnGet(&dwFlags)) return 0;
  return lpfnSet(dwFlags | kCallbackFilterEnabled) ? 1 : 0;
}

void StartCrashWatch() {
  if (s_hWatcher) return;
  if (!s_hCrash) s_hCrash = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (s_hCrash) s_hWatcher = CreateThread(nullptr, 0, WatchForCrash, nullptr, 0, &s_dwWatcher);
  AddVectoredExceptionHandler(1, HandOffFirst);
  SetUnhandledExceptionFilter(HandOffCrash);
  std::set_terminate(EndAtTerminate);
  // abort shows no box of its own first, then raises the signal.
  _set_error_mode(_OUT_TO_STDERR);
  signal(SIGABRT, EndAtAbort);
  HMODULE hKernel = GetModuleHandleA("kernel32.dll");
  EnableCallbackFilter(
      (GET_EXCEPTION_POLICY_PROC)(void*)GetProcAddress(hKernel, "GetProcessUserModeExceptionPolicy"),
      (SET_EXCEPTION_POLICY_PROC)(void*)GetProcAddress(hKernel, "SetProcessUserModeExceptionPolicy"));
}

void RenewCrashFilter() { SetUnhandledExceptionFilter(HandOffCrash); }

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
  static const char* const kKinds[] = {"fault", "overflow", "terminate", "abort", "locked", "watcher"};
  int nKind = 0;
  while (nKind < (int)(sizeof(kKinds) / sizeof(kKinds[0])) && strcmp(lpKind, kKinds[nKind])) ++nKind;
  if (nKind == (int)(sizeof(kKinds) / sizeof(kKinds[0]))) return;
  ReportLog("SKARN_CRASH : %s %lu", lpWhere, GetCurrentThreadId());
  s_bFaultWatcherForTest = nKind == 5;
  if (nKind == 1) RecurseWithoutEnd(0);
  if (nKind == 2) std::terminate();
  if (nKind == 3) abort();
  if (nKind == 4) FaultInsideTheReport();
  volatile int* volatile lpNothing = nullptr;
  *lpNothing = 1;
}
