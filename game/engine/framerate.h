// The frame rate the start-up chose and the factors derived from it. Durations and
// movements are written for 60 frames per second and scaled by these.
#pragma once

extern int g_FrameRate;            // frames per second, 20 to 60
extern double g_FrameCountFactor;  // frame rate / 60: durations counted in frames are multiplied by it
extern double g_FrameSpeedFactor;  // 60 / frame rate: per-frame movements are multiplied by it
extern int g_FadeStep;             // trunc(60 / frame rate * 10): the fade step of the scenes

// Publishes the four values for a frame rate.
void SetFrameRate(int nFps);
