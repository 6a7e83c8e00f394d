#include "framework/timing.h"

#include <mmsystem.h>

namespace {

TIMING_CLOCK_PROC s_lpfnClock = nullptr;

struct FPS_STATE {
  bool bStarted;
  DWORD dwWindowStart;
  int nFrames;
  int nPublished;
};
FPS_STATE s_Fps = {};

struct LIMITER_STATE {
  bool bStarted;
  DWORD dwDue;
};
LIMITER_STATE s_Limiter = {};

struct PACER_STATE {
  bool bStarted;
  DWORD dwStart;
  int nCount;  // frames shown in this second
};
PACER_STATE s_Pacer = {};

}  // namespace

DWORD TimingNow() { return s_lpfnClock ? s_lpfnClock() : timeGetTime(); }

void SetTimingClock(TIMING_CLOCK_PROC lpfnClock) {
  s_lpfnClock = lpfnClock;
  s_Fps = FPS_STATE{};
  s_Limiter = LIMITER_STATE{};
  s_Pacer = PACER_STATE{};
}

int FpsCounter(int bCount) {
  if (!bCount) return s_Fps.nPublished;
  DWORD dwNow = TimingNow();
  if (!s_Fps.bStarted) {
    s_Fps.bStarted = true;
    s_Fps.dwWindowStart = dwNow;
  }
  // Unsigned difference: correct across the clock's wrap.
  if (dwNow - s_Fps.dwWindowStart >= 1000) {
    // The call that closes a window is counted in neither window.
    s_Fps.nPublished = s_Fps.nFrames;
    s_Fps.dwWindowStart = dwNow;
    s_Fps.nFrames = 0;
    return s_Fps.nPublished;
  }
  ++s_Fps.nFrames;
  return s_Fps.nPublished;
}

bool FrameLimiter(unsigned nFps) {
  if (nFps == 0) return true;
  DWORD dwNow = TimingNow();
  if (!s_Limiter.bStarted) {
    s_Limiter.bStarted = true;
    s_Limiter.dwDue = dwNow;
  }
  // Signed difference, so a due time just below the clock's wrap still comes due.
  if ((int)(dwNow - s_Limiter.dwDue) < 0) return false;
  // Counted from this call, so a late caller gets no catch-up frames.
  s_Limiter.dwDue = dwNow + 1000 / nFps;
  return true;
}

bool FramePacer(int nFps) {
  if (nFps <= 0) return true;
  DWORD dwNow = TimingNow();
  if (!s_Pacer.bStarted) {
    s_Pacer.bStarted = true;
    s_Pacer.dwStart = dwNow;
    s_Pacer.nCount = 0;
  }
  // Elapsed time as an unsigned difference, so the clock's wrap does not matter.
  if ((double)(dwNow - s_Pacer.dwStart) < 1000.0 / nFps * s_Pacer.nCount) return false;
  if (++s_Pacer.nCount >= nFps) {
    s_Pacer.nCount = 0;
    s_Pacer.dwStart = dwNow;
  }
  return true;
}
