#!/usr/bin/env bash
# Runs the robustness test of the data-file, picture and MIDI loaders for as long as
# asked: tools/robust.sh SECONDS (default 600). The inputs are the normal test's
# sequences drawn further, each kind for its share of the time; an input that
# fails is named in the output. Builds the test and the sample project into build/
# first, like tools/test.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
seconds="${1:-600}"
export SKARN_BUILD="${SKARN_BUILD:-$root/build}"
SKARN_TARGET="model_tests sample" "$here/build.sh"
. "$here/xvfb.sh"
skarn_start_xvfb
trap 'skarn_stop_xvfb "$SKARN_BUILD/wine/prefix"' EXIT
cd "$SKARN_BUILD/bin"
SKARN_ROBUST_SECONDS="$seconds" "$here/wine-run.sh" model_tests.exe \
  --gtest_filter='RobustnessTest.DamagedFilesNeverCrashHangOrExhaustMemory'
