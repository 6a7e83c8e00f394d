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
# (--benchmark_filter=ColdLaunch, =GameMemory or =EarlyClose runs it alone). The
# first loads of both programs in fresh processes (bench/fresh_load.py) run
# unless a filter matches neither "FreshLoad" nor "project" (SKARN_FRESH_RUNS sets
# the runs, 8 by default; =FreshLoad runs them alone).
#
# Every line any of them prints in the form
#   measured/raw | <name> | <measured> | <yardstick> | <ratio> | <goal>
# goes into the table that ends the run (the last line of a name counts), also
# when a step failed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export SKARN_BUILD="${SKARN_BENCH_BUILD:-$(cd "$here/.." && pwd)/build-bench}"
"$here/setup.sh"
. "$here/debsource.sh"
skarn_fetch_source benchmark
SKARN_CMAKE_OPTIONS=-DSKARN_BENCH=ON SKARN_TARGET="skarn_bench skarn_editor_bench Skarnholt2_Game Vox quad_first_frame close_study stage_drive" "$here/build.sh"
lines="$SKARN_BUILD/bench-lines.txt"
: > "$lines"
summary() {
  awk -F' *[|] *' '$1 == "measured/raw" && NF >= 6 {
      if (!($2 in row)) order[++n] = $2
      row[$2] = sprintf("%-44s %16s %16s %8s %6s", $2, $3, $4, $5, $6)
    }
    END {
      if (!n) exit
      printf "\n%-44s %16s %16s %8s %6s\n", "measured / raw", "measured", "yardstick", "ratio", "goal"
      for (i = 1; i <= n; ++i) print row[order[i]]
    }' "$lines"
}
xvfb=0
finish() {
  summary
  if [ "$xvfb" = 1 ]; then skarn_stop_xvfb "$SKARN_BUILD/wine/prefix"; fi
}
trap finish EXIT
# The drawing benchmark needs a display: a private Xvfb unless one is given.
if [ -z "${DISPLAY:-}" ]; then
  . "$here/xvfb.sh"
  skarn_start_xvfb
  xvfb=1
fi
filter=""
for arg in "$@"; do
  case "$arg" in --benchmark_filter=*) filter="${arg#--benchmark_filter=}" ;; esac
done
cd "$SKARN_BUILD/bin"
if [ "$filter" != ColdLaunch ] && [ "$filter" != EarlyClose ] && [ "$filter" != GameMemory ] &&
   [ "$filter" != FreshLoad ]; then
  "$here/wine-run.sh" skarn_bench.exe "$@" | tee -a "$lines"
  "$here/wine-run.sh" skarn_editor_bench.exe "$@" | tee -a "$lines"
fi
if [ -z "$filter" ] || [[ FreshLoad =~ $filter ]] || [[ project =~ $filter ]]; then
  python3 "$here/../bench/fresh_load.py" "$SKARN_BUILD" "${SKARN_FRESH_RUNS:-8}" | tee -a "$lines"
fi
if [ -z "$filter" ] || [[ ColdLaunch =~ $filter ]]; then
  python3 "$here/../bench/cold_launch.py" "$SKARN_BUILD" | tee -a "$lines"
fi
if [ -z "$filter" ] || [[ GameMemory =~ $filter ]]; then
  python3 "$here/../bench/game_memory.py" "$SKARN_BUILD" | tee -a "$lines"
fi
if [ -z "$filter" ] || [[ EarlyClose =~ $filter ]]; then
  "$here/wine-run.sh" close_study.exe | tee -a "$lines"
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
      { tr '\0' '\n' < "/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" || continue
      renice --priority 14 -p $(ls "/proc/$pid/task" 2>/dev/null) >/dev/null 2>&1 || true
    done
    sleep 0.05
  done) &
  busy+=($!)
  status=0
  "$here/wine-run.sh" close_study.exe "${SKARN_CLOSE_ROUNDS:-10}" 300 600 1000 2000 4000 | tee -a "$lines" || status=$?
  kill "${busy[@]}"
  exit "$status"
fi
