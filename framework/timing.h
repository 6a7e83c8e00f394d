// Frame timing on the millisecond clock of the multimedia timer.
#pragma once
#include <windows.h>

// Frames per second over one-second windows. With bCount 0 nothing is counted;
// the result is always the rate published when the last window closed (0 before).
int FpsCounter(int bCount);
// True when the next frame is due; then the following one is due 1000 / nFps ms
// later. nFps 0 is always due.
bool FrameLimiter(unsigned nFps);

// The clock both functions read; tests set their own. Null restores timeGetTime.
// Setting a clock starts both functions afresh, as on their first call.
typedef DWORD (*TIMING_CLOCK_PROC)();
void SetTimingClock(TIMING_CLOCK_PROC lpfnClock);
DWORD TimingNow();  // that clock's time in ms
