// A test that fails when its entry asks (SKARN_FAIL_ON_PURPOSE): the entry
// audio_crashexit_failed shows that a failed run whose exit then dies in Wine's
// clean-up still fails (tools/test-entry.sh, tests/guikit/main.cpp).
#include <gtest/gtest.h>

#include <cstdlib>

TEST(TestRunEnd, FailsWhenItsEntryAsks) {
  if (!getenv("SKARN_FAIL_ON_PURPOSE")) GTEST_SKIP() << "runs only in audio_crashexit_failed";
  FAIL() << "failed on purpose";
}
