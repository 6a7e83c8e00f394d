// Frame pacing without vertical sync, and the frame rate the present step paces to.
#pragma once
#include <windows.h>

extern int g_FrameRate;            // frames per second, 20 to 60
extern double g_FrameSpeedFactor;  // 60 / frame rate: per-frame movements are multiplied by it

// The one-second window of FramePacer; a zeroed record starts a new window.
struct FRAME_PACER {
  int bStarted;
  DWORD dwStart;
  int nCount;
};
extern FRAME_PACER g_FramePacer;

// True when the next frame may be shown: frame k of a one-second window is due
// k * 1000 / fps ms after the window's start; the fps-th frame starts a new window.
// Always true for fps 0 or without a Direct3D device. Reads the clock of
// framework/timing.h.
bool FramePacer(int nFps);
