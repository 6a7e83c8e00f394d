// A program that ends badly in one way, with the crash watch of the programs:
//   crash_probe.exe CASE FOLDER
// makes FOLDER\Report.txt its report log (its first line "probe : CASE <thread>"),
// starts the watch (base/crash.h) and does CASE; each ends the process, most with
// the crash's line and exit code. A case that comes back writes "probe : went on"
// and ends with 0; an unknown one with 100.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "base/blocks/small_blocks.h"
#include "base/crash.h"
#include "base/log.h"

// The base's constructor calls its pure function, through a pointer the compiler
// cannot follow; the classes are seen outside this file too, so that no call is
// bound to the one override here.
struct PROBE_BASE;
void ProbeCallPure(PROBE_BASE* lpBase);
void (*volatile g_lpfnProbeCallPure)(PROBE_BASE*) = ProbeCallPure;
struct PROBE_BASE {
  PROBE_BASE() { g_lpfnProbeCallPure(this); }
  virtual ~PROBE_BASE() = default;
  virtual void Pure() = 0;
};
void ProbeCallPure(PROBE_BASE* lpBase) { lpBase->Pure(); }
struct PROBE_DERIVED : PROBE_BASE {
  void Pure() override {}
};

namespace {

// What a faulty caller does, out of the compiler's sight.
__attribute__((noinline)) void WriteWord(void* p, uintptr_t nWord) { memcpy(p, &nWord, sizeof(nWord)); }
__attribute__((noinline)) void DeleteBlock(void* p) { ::operator delete(p); }
void* volatile s_lpKept = nullptr;
__attribute__((noinline)) void NewBlock(size_t n) { s_lpKept = ::operator new(n); }

void DoubleDelete() {
  void* p = ::operator new(40);
  DeleteBlock(p);
  DeleteBlock(p);
}

// The first word of the list's head written after its delete; the next new of the
// class would hand it out again.
void WriteAfterDelete() {
  void* a = ::operator new(100);
  void* b = ::operator new(100);
  DeleteBlock(a);
  DeleteBlock(b);
  WriteWord(b, 0x12345678);
  NewBlock(100);
}

// A freed block's link moved 16 bytes into the live block after it (48-byte blocks).
void StrayLink() {
  char* v[4];
  for (char*& p : v) p = (char*)::operator new(48);
  DeleteBlock(v[1]);
  WriteWord(v[1], (uintptr_t)(v[2] + 16));
  NewBlock(48);
  NewBlock(48);
}

// A delete of an address inside a block.
void DeleteInside() { DeleteBlock((char*)::operator new(64) + 16); }

__attribute__((noinline)) void Throw() { throw 1; }
__attribute__((noinline)) void ThrowInNoexcept() noexcept { Throw(); }

struct THROWS_AT_END {
  ~THROWS_AT_END() { Throw(); }
};
__attribute__((noinline)) void ThrowInDestructor() { THROWS_AT_END a; }

LONG WINAPI ForeignFilter(EXCEPTION_POINTERS*) { return EXCEPTION_EXECUTE_HANDLER; }

void FaultHere() { CrashHereForTest("probe"); }

// A filter of a library set after the watch, then the watch's again.
void FilterAgain() {
  SetUnhandledExceptionFilter(ForeignFilter);
  RenewCrashFilter();
  FaultHere();
}

void ForeignFilterOnly() {
  SetUnhandledExceptionFilter(ForeignFilter);
  FaultHere();
}

DWORD WINAPI AskGuarantee(void* lpBytes) {
  ULONG n = 0;
  SetThreadStackGuarantee(&n);
  *(ULONG*)lpBytes = n;
  return 0;
}

// Ends with the smaller of the stack guarantees of this thread and of a new one.
void Guarantees() {
  ULONG nMain = 0, nThread = 0;
  SetThreadStackGuarantee(&nMain);
  HANDLE h = CreateThread(nullptr, 0, AskGuarantee, &nThread, 0, nullptr);
  if (!h || WaitForSingleObject(h, 10000) != WAIT_OBJECT_0) ExitProcess(101);
  ExitProcess(nMain < nThread ? nMain : nThread);
}

struct PROBE_CASE {
  const char* lpName;
  void (*lpfnRun)();
};

const PROBE_CASE kCases[] = {
    {"double-delete", DoubleDelete},
    {"write-after-delete", WriteAfterDelete},
    {"stray-link", StrayLink},
    {"delete-inside", DeleteInside},
    {"pure-virtual", [] { PROBE_DERIVED d; }},
    {"noexcept", ThrowInNoexcept},
    {"destructor", ThrowInDestructor},
    {"uncaught", Throw},
    {"crash-switch", FaultHere},
    {"filter-again", FilterAgain},
    {"foreign-filter", ForeignFilterOnly},
    {"guarantees", Guarantees},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 100;
  std::string strLog = std::string(argv[2]) + "\\Report.txt";
  if (!CreateReportLog(strLog.c_str())) return 102;
  StartCrashWatch();
  ReportLog("probe : %s %lu", argv[1], GetCurrentThreadId());
  for (const PROBE_CASE& c : kCases) {
    if (strcmp(c.lpName, argv[1])) continue;
    c.lpfnRun();
    ReportLog("probe : went on");
    return 0;
  }
  return 100;
}
