#include "game/engine/framepacer.h"

#include "framework/timing.h"
#include "game/engine/dd.h"

int g_FrameRate = 60;
double g_FrameSpeedFactor = 1.0;
FRAME_PACER g_FramePacer = {};

bool FramePacer(int nFps) {
  if (nFps == 0 || !g_D3DDevice) return true;
  DWORD dwNow = TimingNow();
  if (!g_FramePacer.bStarted) {
    g_FramePacer.bStarted = 1;
    g_FramePacer.dwStart = dwNow;
    g_FramePacer.nCount = 0;
  }
  // Unsigned difference, so a window that spans the clock's wrap still comes due.
  if ((double)(DWORD)(dwNow - g_FramePacer.dwStart) < 1000.0 / nFps * g_FramePacer.nCount) return false;
  if (++g_FramePacer.nCount >= nFps) {
    g_FramePacer.nCount = 0;
    g_FramePacer.dwStart = dwNow;
  }
  return true;
}
