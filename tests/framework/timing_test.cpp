// Frame limiter and FPS counter against a clock the test moves by hand.
#include <gtest/gtest.h>

#include <vector>

#include "framework/timing.h"

namespace {

DWORD s_dwNow = 0;
DWORD TestClock() { return s_dwNow; }

class TimingTest : public testing::Test {
 protected:
  void SetUp() override { SetTimingClock(TestClock); }
  void TearDown() override { SetTimingClock(nullptr); }
};

// Times (ms after the start) at which FrameLimiter said yes, calling once a millisecond.
std::vector<DWORD> DueTimes(DWORD dwStart, unsigned nFps, DWORD dwSpan) {
  std::vector<DWORD> v;
  for (DWORD t = 0; t <= dwSpan; ++t) {
    s_dwNow = dwStart + t;
    if (FrameLimiter(nFps)) v.push_back(t);
  }
  return v;
}

TEST_F(TimingTest, FrameLimiterIsDueEveryInterval) {
  struct Case {
    DWORD dwStart;
    unsigned nFps;
    std::vector<DWORD> vDue;
  } cases[] = {
      {1000, 20, {0, 50, 100, 150, 200}},
      {5, 60, {0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192}},  // 1000 / 60 = 16
      // The second due time lies just below the clock's wrap, the third beyond it.
      {0xFFFFFFC0u, 20, {0, 50, 100, 150, 200}},
      {0xFFFFFFFFu, 20, {0, 50, 100, 150, 200}},
  };
  for (const Case& c : cases) {
    SetTimingClock(TestClock);
    EXPECT_EQ(c.vDue, DueTimes(c.dwStart, c.nFps, 200)) << c.dwStart << " fps " << c.nFps;
  }
}

TEST_F(TimingTest, FrameLimiterWithoutLimitIsAlwaysDue) {
  s_dwNow = 10;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(FrameLimiter(0));
}

TEST_F(TimingTest, LateFrameGivesNoCatchUpFrames) {
  s_dwNow = 100;
  ASSERT_TRUE(FrameLimiter(20));
  s_dwNow = 330;  // four intervals late
  EXPECT_TRUE(FrameLimiter(20));
  // The next frame is due 50 ms after the late one, not at once.
  std::vector<DWORD> v;
  for (DWORD t = 331; t <= 400; ++t) {
    s_dwNow = t;
    if (FrameLimiter(20)) v.push_back(t);
  }
  EXPECT_EQ(std::vector<DWORD>({380}), v);
}

// Times (ms after the start) at which FramePacer said yes, calling once a millisecond.
std::vector<DWORD> PacerTimes(DWORD dwStart, int nFps, DWORD dwFrom, DWORD dwTo) {
  std::vector<DWORD> v;
  for (DWORD t = 0; t <= dwTo; ++t) {
    s_dwNow = dwStart + t;
    if (FramePacer(nFps) && t >= dwFrom) v.push_back(t);
  }
  return v;
}

// Frame k of a second is due k * 1000 / fps ms after the second's start; the call
// that shows the second's last frame starts the next second.
TEST_F(TimingTest, FramePacerSpreadsTheFramesOfEachSecond) {
  struct Case {
    DWORD dwStart;
    int nFps;
    DWORD dwFrom, dwTo;
    std::vector<DWORD> vDue;
  } cases[] = {
      {0, 60, 0, 70, {0, 17, 34, 50, 67}},
      // Frame 59 is due at 983.3 ms; the next second starts there, its frame 0 at once.
      {0, 60, 950, 1020, {951, 967, 984, 985, 1001, 1018}},
      {100, 20, 0, 160, {0, 50, 100, 150}},
      {0xFFFFFFF0u, 30, 0, 70, {0, 34, 67}},  // across the clock's wrap
  };
  for (const Case& c : cases) {
    SetTimingClock(TestClock);
    EXPECT_EQ(c.vDue, PacerTimes(c.dwStart, c.nFps, c.dwFrom, c.dwTo)) << c.dwStart << " fps " << c.nFps;
  }
  s_dwNow = 0;
  EXPECT_TRUE(FramePacer(0));
  EXPECT_TRUE(FramePacer(0)) << "no rate: always due";
}

// Calls FpsCounter(1) at 60 evenly spread times per second for nSeconds; returns
// what it published after each whole second.
std::vector<int> CountAt60(DWORD dwStart, int nSeconds) {
  std::vector<int> v;
  for (int k = 0; k <= nSeconds * 60; ++k) {
    s_dwNow = dwStart + (DWORD)(k * 1000 / 60);
    int n = FpsCounter(1);
    if (k % 60 == 0 && k > 0) v.push_back(n);
  }
  return v;
}

TEST_F(TimingTest, FpsCounterPublishesFramesOfTheLastSecond) {
  s_dwNow = 5000;
  EXPECT_EQ(0, FpsCounter(0)) << "nothing published before the first window closes";
  // The first call of the run opens the first window and counts; each call that
  // closes a window is counted in neither window.
  EXPECT_EQ(std::vector<int>({60, 59, 59}), CountAt60(5000, 3));
  EXPECT_EQ(59, FpsCounter(0));
}

TEST_F(TimingTest, FpsCounterAcrossTheClockWrap) {
  EXPECT_EQ(std::vector<int>({60, 59, 59}), CountAt60(0xFFFFFD00u, 3));
}

TEST_F(TimingTest, FpsCounterWithoutCountingChangesNothing) {
  s_dwNow = 0;
  FpsCounter(1);
  for (int i = 0; i < 100; ++i) {
    s_dwNow = (DWORD)i;
    EXPECT_EQ(0, FpsCounter(0));
  }
  for (DWORD t = 100; t < 1000; t += 100) {
    s_dwNow = t;
    FpsCounter(1);
  }
  s_dwNow = 1000;
  EXPECT_EQ(10, FpsCounter(1)) << "only the counting calls make the rate";
}

TEST_F(TimingTest, RealClockAdvances) {
  SetTimingClock(nullptr);
  EXPECT_TRUE(FrameLimiter(1));
  EXPECT_FALSE(FrameLimiter(1)) << "the next frame is a second away";
}

}  // namespace
