// Frame timing on the millisecond clock of the multimedia timer.
#pragma once
#include <windows.h>

// Frames per second over one-second windows. With bCount 0 nothing is counted;
// the result is always the rate published when the last window closed (0 before).
int FpsCounter(int bCount);
// True when the next frame is due; then the following one is due 1000 / nFps ms
// later. nFps 0 is always due.
bool FrameLimiter(unsigned nFps);

// Frames drawn at nFps without a display retrace: the frames of each second are
// due at even steps of 1000 / nFps ms from the second's start; the call that makes
// the last frame of a second due starts the next second. True when the next frame
// is due (the caller sleeps 1 ms between false results); nFps 0 is always due.
bool FramePacer(int nFps);

// The clock these functions read (milliseconds); tests set their own. Null restores
// timeGetTime. Setting a clock starts every function afresh, as on its first call.
typedef DWORD (*TIMING_CLOCK_PROC)();
void SetTimingClock(TIMING_CLOCK_PROC lpfnClock);
DWORD TimingNow();  // that clock's time in ms
