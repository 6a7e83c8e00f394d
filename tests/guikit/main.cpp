#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// "Suite.Name" of each test that failed in the last run.
std::vector<std::string> FailedTests() {
  std::vector<std::string> names;
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const testing::TestSuite& suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const testing::TestInfo& info = *suite.GetTestInfo(j);
      if (info.should_run() && info.result()->Failed()) names.push_back(std::string(suite.name()) + "." + info.name());
    }
  }
  return names;
}

// Puts this process into a job that ends every process in it when its last handle
// closes: the programs a test starts (and the ones they start) end with the test
// executable, however it ends. The handle is kept until the process is gone.
void JoinKillOnCloseJob() {
  HANDLE hJob = CreateJobObjectA(nullptr, nullptr);
  if (!hJob) return;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION info = {};
  // Breakaway lets a test start a child test run in a job of its own.
  info.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_BREAKAWAY_OK;
  if (!SetInformationJobObject(hJob, JobObjectExtendedLimitInformation, &info, sizeof(info)) ||
      !AssignProcessToJobObject(hJob, GetCurrentProcess())) {
    fprintf(stderr, "[  WARNING ] no kill-on-close job: %lu\n", GetLastError());
    CloseHandle(hJob);
  }
}

// "--hold EXE FOLDER": starts the program in the folder and waits until this
// process is ended from outside, as a test run that a timeout kills.
int HoldProgram(const char* lpExe, const char* lpDir) {
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION pi = {};
  std::string cmd = std::string("\"") + lpExe + "\"";
  if (!CreateProcessA(lpExe, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, lpDir, &si, &pi)) return 2;
  WaitForSingleObject(pi.hProcess, INFINITE);
  return 3;
}

// The file named by SKARN_TEST_RESULT (tools/test-entry.sh), taken from the
// environment so that a test run this one starts does not write it too.
std::wstring TakeResultFileName() {
  wchar_t path[MAX_PATH * 2];
  DWORD n = GetEnvironmentVariableW(L"SKARN_TEST_RESULT", path, MAX_PATH * 2);
  SetEnvironmentVariableW(L"SKARN_TEST_RESULT", nullptr);
  return n > 0 && n < MAX_PATH * 2 ? std::wstring(path, n) : std::wstring();
}

// Writes the run's result, so that the entry keeps it if the process dies in
// Wine's clean-up after this.
void WriteResult(const std::wstring& strPath, int nResult) {
  if (strPath.empty()) return;
  HANDLE h = CreateFileW(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  char text[16];
  int len = snprintf(text, sizeof(text), "%d\n", nResult);
  DWORD written = 0;
  WriteFile(h, text, static_cast<DWORD>(len), &written, nullptr);
  CloseHandle(h);
}

}  // namespace

// The GUI tests drive real windows with synthetic input; on a loaded machine an
// event can come too late. A few failed tests run again on their own, twice at
// most; many failures mean a real fault and are not repeated.
int main(int argc, char** argv) {
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  JoinKillOnCloseJob();
  const std::wstring strResultFile = TakeResultFileName();
  if (argc == 4 && strcmp(argv[1], "--hold") == 0) return HoldProgram(argv[2], argv[3]);
  testing::InitGoogleTest(&argc, argv);
  int nResult = RUN_ALL_TESTS();
  // A run that fails on purpose (SKARN_FAIL_ON_PURPOSE) is not run again.
  const size_t kRetries = getenv("SKARN_FAIL_ON_PURPOSE") ? 0 : 2, kMaxFailed = 5;
  std::vector<std::string> passedAgain;
  for (size_t nTry = 0; nResult != 0 && nTry < kRetries; ++nTry) {
    std::vector<std::string> failed = FailedTests();
    if (failed.empty() || failed.size() > kMaxFailed) break;
    std::string strFilter;
    for (const std::string& strName : failed) strFilter += (strFilter.empty() ? "" : ":") + strName;
    printf("\n[  RETRY   ] %s\n", strFilter.c_str());
    fflush(stdout);
    GTEST_FLAG_SET(filter, strFilter);
    GTEST_FLAG_SET(repeat, 1);
    nResult = RUN_ALL_TESTS();
    std::vector<std::string> still = FailedTests();
    for (const std::string& strName : failed)
      if (std::find(still.begin(), still.end(), strName) == still.end()) passedAgain.push_back(strName);
  }
  // A test that fails now and then is named, not hidden by its rerun
  // (tools/test.sh gathers these lines).
  if (!passedAgain.empty()) {
    printf("\n[==========] %u test(s) passed only when run again:\n", (unsigned)passedAgain.size());
    for (const std::string& strName : passedAgain) printf("[  FLAKY   ] %s\n", strName.c_str());
  }
  // Wine's server kills a process whose Unix side still runs half a second after it
  // let go of the server; a normal exit runs the Unix libraries' clean-up after
  // that, which a busy machine can stretch past the half second, and the run then
  // ends as killed whatever its result. The results are out: end on the spot.
  fflush(stdout);
  fflush(stderr);
  WriteResult(strResultFile, nResult);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(nResult));
  return nResult;
}
