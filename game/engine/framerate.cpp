#include "game/engine/framerate.h"

int g_FrameRate = 60;
double g_FrameCountFactor = 1.0;
double g_FrameSpeedFactor = 1.0;
int g_FadeStep = 10;

void SetFrameRate(int nFps) {
  g_FrameRate = nFps;
  g_FrameCountFactor = nFps / 60.0;
  g_FrameSpeedFactor = 60.0 / nFps;
  g_FadeStep = (int)(60.0 / nFps * 10);
}
