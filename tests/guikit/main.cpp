#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// "Suite.Name:Suite.Name" of the tests that failed in the last run.
std::string FailedTests(int* lpCount) {
  std::string strFilter;
  *lpCount = 0;
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const testing::TestSuite& suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const testing::TestInfo& info = *suite.GetTestInfo(j);
      if (!info.should_run() || !info.result()->Failed()) continue;
      if (!strFilter.empty()) strFilter += ':';
      strFilter += std::string(suite.name()) + "." + info.name();
      ++*lpCount;
    }
  }
  return strFilter;
}

}  // namespace

// The GUI tests drive real windows with synthetic input; on a loaded machine an
// event can come too late. A few failed tests run again on their own, twice at
// most; many failures mean a real fault and are not repeated.
int main(int argc, char** argv) {
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  testing::InitGoogleTest(&argc, argv);
  int nResult = RUN_ALL_TESTS();
  const int kRetries = 2, kMaxFailed = 5;
  for (int nTry = 0; nResult != 0 && nTry < kRetries; ++nTry) {
    int nFailed = 0;
    std::string strFilter = FailedTests(&nFailed);
    if (nFailed == 0 || nFailed > kMaxFailed) break;
    printf("\n[  RETRY   ] %s\n", strFilter.c_str());
    fflush(stdout);
    GTEST_FLAG_SET(filter, strFilter);
    GTEST_FLAG_SET(repeat, 1);
    nResult = RUN_ALL_TESTS();
  }
  return nResult;
}
