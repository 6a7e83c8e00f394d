#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests under Wine and Xvfb.
# Extra arguments go to ctest (for example -R model). Each ctest entry runs on a
# display and in a Wine prefix of its own (tools/test-entry.sh); SKARN_TEST_JOBS
# entries run side by side (default: a quarter of the cores, at least one).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
export SKARN_BUILD="${SKARN_BUILD:-$root/build}"
"$here/build.sh"
# The Wine prefix that every entry copies, made once and written out whole.
. "$here/xvfb.sh"
skarn_start_xvfb
"$here/wine-run.sh" cmd /c exit 0 >/dev/null 2>&1 || true
WINEPREFIX="$SKARN_BUILD/wine/prefix" wineserver -w 2>/dev/null || true
skarn_stop_xvfb "$SKARN_BUILD/wine/prefix"
jobs="${SKARN_TEST_JOBS:-$(( $(nproc) / 4 ))}"
[ "$jobs" -ge 1 ] || jobs=1
cd "$SKARN_BUILD"
# Each test executable runs a few failed tests again by itself (tests/guikit/main.cpp);
# an entry that still fails or ends early runs once more.
ctest --output-on-failure --repeat until-pass:2 -j "$jobs" "$@"
