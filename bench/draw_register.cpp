// The drawing benchmark in the harness: one run draws 2000 quads of two sheets one
// by one and then in one sorted batch, and reports both times and their ratio.
#include <benchmark/benchmark.h>

#include "bench/draw_bench.h"

namespace {

void DrawBatchAgainstSingle(benchmark::State& state) {
  for (auto _ : state) {
    DRAW_BENCH_RESULT result = {};
    if (!RunDrawBench(2000, &result)) {
      state.SkipWithError("the drawing library could not start (no display or device)");
      return;
    }
    state.counters["single_ms"] = result.dSingleMs;
    state.counters["batch_ms"] = result.dBatchMs;
    state.counters["single/batch"] = result.dBatchMs > 0 ? result.dSingleMs / result.dBatchMs : 0;
    state.counters["same_picture"] = result.bSamePicture;
  }
}

BENCHMARK(DrawBatchAgainstSingle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
