#!/usr/bin/env bash
# Runs the robustness tests for as long as asked: tools/robust.sh SECONDS (default
# 600). The data-file, picture and MIDI loaders (model tests), the game's own files
# (game tests) and the skill CSV import (editor tests) each take a third of the
# time, drawing further inputs of the normal test's sequences, each kind for its
# share; an input that fails is named in the output. Builds the tests and the
# sample project into build/ first, like tools/test.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
seconds="${1:-600}"
export SKARN_BUILD="${SKARN_BUILD:-$root/build}"
SKARN_TARGET="model_tests game_tests editor_tests sample" "$here/build.sh"
. "$here/xvfb.sh"
skarn_start_xvfb
trap 'skarn_stop_xvfb "$SKARN_BUILD/wine/prefix"' EXIT
cd "$SKARN_BUILD/bin"
share=$((seconds / 3))
status=0
SKARN_ROBUST_SECONDS="$share" "$here/wine-run.sh" model_tests.exe \
  --gtest_filter='RobustnessTest.DamagedFilesNeverCrashHangOrExhaustMemory' || status=1
SKARN_ROBUST_SECONDS="$share" "$here/wine-run.sh" game_tests.exe \
  --gtest_filter='GameRobustnessTest.DamagedGameFilesNeverCrashHangOrExhaustMemory' || status=1
SKARN_ROBUST_SECONDS="$share" "$here/wine-run.sh" editor_tests.exe \
  --gtest_filter='EditorRobustness.*' || status=1
exit $status
