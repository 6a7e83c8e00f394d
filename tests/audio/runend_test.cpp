// A test that fails on purpose, run only by the entry audio_crashexit_failed
// (SKARN_FAIL_ON_PURPOSE), which shows that a failed run whose exit then dies in Wine's
// clean-up still fails (tools/test-entry.sh, tests/guikit/main.cpp).
#include <gtest/gtest.h>

#include <cstdlib>

TEST(TestRunEnd, FailsWhenItsEntryAsks) {
  ASSERT_NE(nullptr, getenv("SKARN_FAIL_ON_PURPOSE")) << "runs only in audio_crashexit_failed";
  FAIL() << "failed on purpose";
}
