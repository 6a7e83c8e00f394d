#!/usr/bin/env bash
# Fuzzes Vox.dll's load path natively (tools/ogg_fuzz/): builds the harness with
# the host compiler into SKARN_FUZZ_BUILD (default build-fuzz/), then runs it on
# mutated copies of the valid OGG files of tests/audio/data, split over
# SKARN_FUZZ_JOBS workers (default 4), SKARN_FUZZ_COUNT inputs in all (default
# 100000). Crashing, slow and big inputs land in build-fuzz/found/. Extra arguments go to
# each run, e.g. --decoder stb for the old decoder. Not run by the tests.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build="${SKARN_FUZZ_BUILD:-$root/build-fuzz}"
jobs="${SKARN_FUZZ_JOBS:-4}"
count="${SKARN_FUZZ_COUNT:-100000}"
"$here/setup.sh"
cmake -S "$here/ogg_fuzz" -B "$build" -G Ninja >/dev/null
cmake --build "$build"
seeds=("$root"/tests/audio/data/tone.ogg "$root"/tests/audio/data/ogg/*.ogg)
per=$(( (count + jobs - 1) / jobs ))
pids=()
for ((k = 0; k < jobs; ++k)); do
  "$build/ogg_fuzz" --first $((k * per)) --count "$per" --out "$build/found" "$@" "${seeds[@]}" \
    > "$build/run-$k.log" 2>/dev/null &
  pids+=($!)
done
rc=0
for pid in "${pids[@]}"; do wait "$pid" || rc=1; done
cat "$build"/run-*.log
exit $rc
