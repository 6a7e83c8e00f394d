// The ends of a program that cannot go on (base/crash.h), each in a process of its
// own (tests/framework/probe/crash_probe.cpp): a faulty caller of the small blocks,
// std::terminate and abort, a fault inside the report log while it holds the
// report, a fault on the watcher itself, a library's filter; and the callback policy.
#include <string>

#include "base/crash.h"
#include "tests/guikit/crashreport.h"
#include "tests/guikit/launch.h"

namespace {

struct PROBE_RUN {
  DWORD dwExit = 259;
  std::string strReport;
};

// The probe run with the case (and SKARN_CRASH "probe:kind" when given) in a folder of its own.
PROBE_RUN RunProbe(const std::string& strCase, const std::string& strKind = "") {
  std::string dir = guikit::MakeTempDir("crash_probe_" + strCase + (strKind.empty() ? "" : "_" + strKind));
  PROBE_RUN run;
  {
    crashreport::CrashSwitch crash(strKind.empty() ? std::string() : "probe:" + strKind);
    launch::Process probe(launch::BinDir() + "crash_probe.exe", dir, SW_HIDE, strCase + " \"" + dir + "\"");
    EXPECT_NE(nullptr, probe.pi.hProcess) << strCase;
    if (probe.pi.hProcess) run.dwExit = probe.WaitExit();
  }
  run.strReport = guikit::ReadFileBytes(dir + "\\Report.txt");
  return run;
}

struct END_CASE {
  const char* lpName;
  const char* lpCase;
  const char* lpKind;    // SKARN_CRASH's kind for the case "crash-switch"
  std::string strClause;  // what the crash line says after its thread
};

const END_CASE kEndCases[] = {
    {"DoubleDelete", "double-delete", "", "解放済みのブロックがもう一度解放されたため (アドレス "},
    {"WriteAfterDelete", "write-after-delete", "", "解放後に書き込まれたブロックが見つかったため (アドレス "},
    {"StrayLinkInsideALiveBlock", "stray-link", "", "解放後に書き込まれたブロックが見つかったため (アドレス "},
    {"DeleteInsideABlock", "delete-inside", "", "ブロックの先頭でないアドレスが解放されたため (アドレス "},
    {"PureVirtualCall", "pure-virtual", "", "純粋仮想関数が呼ばれたため、"},
    {"ThrowOutOfNoexcept", "noexcept", "", "処理されない C++ の例外で std::terminate が呼ばれたため (型 i)、"},
    {"ThrowOutOfADestructor", "destructor", "", "処理されない C++ の例外で std::terminate が呼ばれたため (型 i)、"},
    {"UncaughtException", "uncaught", "", "処理されない C++ の例外で std::terminate が呼ばれたため (型 i)、"},
    {"Terminate", "crash-switch", "terminate", "std::terminate が呼ばれたため、"},
    {"Abort", "crash-switch", "abort", "abort が呼ばれたため、"},
    {"FaultWhileTheReportIsHeld", "crash-switch", "locked", crashreport::FaultClause(EXCEPTION_ACCESS_VIOLATION)},
    {"StackOverflow", "crash-switch", "overflow", crashreport::FaultClause(EXCEPTION_STACK_OVERFLOW)},
    {"FilterSetAgainAfterALibrarysOwn", "filter-again", "fault", crashreport::FaultClause(EXCEPTION_ACCESS_VIOLATION)},
};

class ProgramEnd : public testing::TestWithParam<END_CASE> {};

// Each ends the process at once with the crash's exit code and, last in its report,
// the line that names what happened on which thread.
TEST_P(ProgramEnd, EndsWithTheCrashCodeAndALineThatNamesIt) {
  const END_CASE& c = GetParam();
  PROBE_RUN run = RunProbe(c.lpCase, c.lpKind);
  EXPECT_EQ((DWORD)CRASH_EXIT_CODE, run.dwExit) << run.strReport;
  std::string strThreadLine = c.lpKind[0] ? "SKARN_CRASH : probe " : std::string("probe : ") + c.lpCase + " ";
  EXPECT_EQ("", crashreport::CrashLinesError(run.strReport, strThreadLine, c.strClause)) << run.strReport;
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramEnd, testing::ValuesIn(kEndCases),
                         [](const testing::TestParamInfo<END_CASE>& info) { return std::string(info.param.lpName); });

// A fault on the watcher while it writes the line: the line it made and one of its
// own, as the report's last words, and the crash's code, without waiting for itself.
TEST(ProgramEndWatcher, AFaultOnTheWatcherWritesBothLines) {
  PROBE_RUN run = RunProbe("crash-switch", "watcher");
  EXPECT_EQ((DWORD)CRASH_EXIT_CODE, run.dwExit) << run.strReport;
  EXPECT_EQ("", crashreport::CrashLinesError(run.strReport, "SKARN_CRASH : probe ",
                                             crashreport::FaultClause(EXCEPTION_ACCESS_VIOLATION), 1))
      << run.strReport;
  std::vector<std::string> v = crashreport::Lines(run.strReport);
  EXPECT_EQ("報告を書く監視スレッドで例外 0xC0000005 が起きたため、プログラムを終了しました", v.empty() ? "" : v.back());
}

// The case above is reached: a filter a library set after the watch takes the fault
// when the watch's is not set again.
TEST(ProgramEndFilter, ALibrarysFilterTakesTheFaultUntilTheWatchsIsSetAgain) {
  PROBE_RUN run = RunProbe("foreign-filter", "fault");
  EXPECT_EQ((DWORD)EXCEPTION_ACCESS_VIOLATION, run.dwExit) << run.strReport;
  EXPECT_EQ(std::string::npos, run.strReport.find("プログラムを終了しました")) << run.strReport;
}

// The process's first thread and a thread it starts keep the guarantee.
TEST(ProgramEndStack, EveryThreadKeepsTheStackGuarantee) {
  PROBE_RUN run = RunProbe("guarantees");
  EXPECT_GE(run.dwExit, (DWORD)CRASH_STACK_GUARANTEE) << run.strReport;
  EXPECT_LT(run.dwExit, 259u + CRASH_STACK_GUARANTEE) << run.strReport;
}

// The policy pair, as kernel32 gives it on 64-bit Windows 7 SP1 and later (Wine has
// neither, and runs no window procedure under such a handler).
DWORD s_dwPolicy = 0;
DWORD s_dwSet = 0;
int s_nSets = 0;
BOOL WINAPI GetPolicy(LPDWORD lpFlags) {
  *lpFlags = s_dwPolicy;
  return TRUE;
}
BOOL WINAPI GetPolicyFails(LPDWORD) { return FALSE; }
BOOL WINAPI SetPolicy(DWORD dwFlags) {
  s_dwSet = dwFlags;
  ++s_nSets;
  return TRUE;
}
BOOL WINAPI SetPolicyFails(DWORD) {
  ++s_nSets;
  return FALSE;
}

TEST(CallbackPolicy, TheFilterFlagIsAddedToTheProcesssFlags) {
  struct Case {
    const char* lpWhat;
    GET_EXCEPTION_POLICY_PROC lpfnGet;
    SET_EXCEPTION_POLICY_PROC lpfnSet;
    DWORD dwPolicy;
    int nResult;
    int nSets;
    DWORD dwSet;
  } cases[] = {
      {"no flags", GetPolicy, SetPolicy, 0, 1, 1, 0x1},
      {"other flags kept", GetPolicy, SetPolicy, 0x6, 1, 1, 0x7},
      {"already set", GetPolicy, SetPolicy, 0x1, 1, 1, 0x1},
      {"the getter fails", GetPolicyFails, SetPolicy, 0, 0, 0, 0},
      {"the setter fails", GetPolicy, SetPolicyFails, 0, 0, 1, 0},
      {"no getter", nullptr, SetPolicy, 0, 0, 0, 0},
      {"no setter", GetPolicy, nullptr, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    s_dwPolicy = c.dwPolicy;
    s_dwSet = 0;
    s_nSets = 0;
    EXPECT_EQ(c.nResult, EnableCallbackFilter(c.lpfnGet, c.lpfnSet)) << c.lpWhat;
    EXPECT_EQ(c.nSets, s_nSets) << c.lpWhat;
    EXPECT_EQ(c.dwSet, s_dwSet) << c.lpWhat;
  }
}

}  // namespace
