// Benchmark body: many small quads from two sheets, drawn one by one and then in
// one sorted batch. The benchmark harness registers it; the game tests run it small.
#pragma once

struct DRAW_BENCH_RESULT {
  double dSingleMs;  // quads drawn one by one
  double dBatchMs;   // the same quads in one sorted batch
  int bSamePicture;  // both ways drew the same back buffer
};

// Starts the drawing library in a window of its own, draws nQuads 8 by 8 quads
// (at most 4800, side by side, the sheets alternating) both ways, each time until
// the device has finished, and shuts the library down. False when it cannot start.
bool RunDrawBench(int nQuads, DRAW_BENCH_RESULT* lpResult);

// The performance counter in milliseconds.
double BenchNowMs();
