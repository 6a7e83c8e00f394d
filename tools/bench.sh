#!/usr/bin/env bash
# Builds the benchmark harness into its own build folder (SKARN_BENCH_BUILD, default
# build-bench/; the default build and the tests never build it) and runs it under
# Wine, then the database sheet's benchmark. Extra arguments go to both, e.g.
# --benchmark_filter=project or --benchmark_filter=Draw.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export SKARN_BUILD="${SKARN_BENCH_BUILD:-$(cd "$here/.." && pwd)/build-bench}"
"$here/setup.sh"
. "$here/debsource.sh"
skarn_fetch_source benchmark
SKARN_CMAKE_OPTIONS=-DSKARN_BENCH=ON SKARN_TARGET="skarn_bench skarn_editor_bench" "$here/build.sh"
# The drawing benchmark needs a display: a private Xvfb unless one is given.
if [ -z "${DISPLAY:-}" ]; then
  . "$here/xvfb.sh"
  skarn_start_xvfb
  trap 'skarn_stop_xvfb "$SKARN_BUILD/wine/prefix"' EXIT
fi
cd "$SKARN_BUILD/bin"
"$here/wine-run.sh" skarn_bench.exe "$@"
"$here/wine-run.sh" skarn_editor_bench.exe "$@"
