#!/usr/bin/env bash
# Builds the benchmark harness into its own build folder (SKARN_BENCH_BUILD, default
# build-bench/; the default build and the tests never build it) and runs it under
# Wine, then the database sheet's benchmark, then the cold launch of the game to its
# title against a one-quad Direct3D 9 program (bench/cold_launch.py), then the
# early-close study (bench/close_study.cpp), once on the machine as it is and once
# under load: 10 closes at each of 0.3, 0.6, 1, 2 and 4 s after the window shows,
# its games at nice 14 beside one busy loop a core (SKARN_CLOSE_ROUNDS
# sets the rounds of the loaded study). Extra arguments go to the first two,
# e.g. --benchmark_filter=project or --benchmark_filter=Draw; a filter runs the
# cold launch only when it matches "ColdLaunch", the game's memory at its title
# against the one-quad program (bench/game_memory.py) only when it matches
# "GameMemory" and the study only when it matches "EarlyClose"
# (--benchmark_filter=ColdLaunch, =GameMemory or =EarlyClose runs it alone).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export SKARN_BUILD="${SKARN_BENCH_BUILD:-$(cd "$here/.." && pwd)/build-bench}"
"$here/setup.sh"
. "$here/debsource.sh"
skarn_fetch_source benchmark
SKARN_CMAKE_OPTIONS=-DSKARN_BENCH=ON SKARN_TARGET="skarn_bench skarn_editor_bench Skarnholt2_Game Vox quad_first_frame close_study stage_drive" "$here/build.sh"
# The drawing benchmark needs a display: a private Xvfb unless one is given.
if [ -z "${DISPLAY:-}" ]; then
  . "$here/xvfb.sh"
  skarn_start_xvfb
  trap 'skarn_stop_xvfb "$SKARN_BUILD/wine/prefix"' EXIT
fi
filter=""
for arg in "$@"; do
  case "$arg" in --benchmark_filter=*) filter="${arg#--benchmark_filter=}" ;; esac
done
cd "$SKARN_BUILD/bin"
if [ "$filter" != ColdLaunch ] && [ "$filter" != EarlyClose ] && [ "$filter" != GameMemory ]; then
  "$here/wine-run.sh" skarn_bench.exe "$@"
  "$here/wine-run.sh" skarn_editor_bench.exe "$@"
fi
if [ -z "$filter" ] || [[ ColdLaunch =~ $filter ]]; then
  python3 "$here/../bench/cold_launch.py" "$SKARN_BUILD"
fi
if [ -z "$filter" ] || [[ GameMemory =~ $filter ]]; then
  python3 "$here/../bench/game_memory.py" "$SKARN_BUILD"
fi
if [ -z "$filter" ] || [[ EarlyClose =~ $filter ]]; then
  "$here/wine-run.sh" close_study.exe
  # The busy loops end with this script, however it ends.
  busy=()
  for _ in $(seq "$(nproc)"); do
    (while kill -0 $$ 2>/dev/null; do :; done) &
    busy+=($!)
  done
  # Only the games run at nice 14, every thread of each as it comes: the study
  # itself looks at the screen in time.
  prefix="$(cd "$SKARN_BUILD" && pwd)/wine/prefix"
  (while kill -0 $$ 2>/dev/null; do
    for pid in $(pgrep -f 'Skarnholt2_Game\.exe'); do
      # The study's own, not another run's on the machine.
      tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" || continue
      renice --priority 14 -p $(ls "/proc/$pid/task" 2>/dev/null) >/dev/null 2>&1 || true
    done
    sleep 0.05
  done) &
  busy+=($!)
  status=0
  "$here/wine-run.sh" close_study.exe "${SKARN_CLOSE_ROUNDS:-10}" 300 600 1000 2000 4000 || status=$?
  kill "${busy[@]}"
  exit "$status"
fi
