#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests under Wine and Xvfb.
# Extra arguments go to ctest (for example -R model).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
export SKARN_BUILD="${SKARN_BUILD:-$root/build}"
"$here/build.sh"
. "$here/xvfb.sh"
skarn_start_xvfb
trap 'skarn_stop_xvfb "$SKARN_BUILD/wine/prefix"' EXIT
"$here/wine-run.sh" cmd /c exit 0 >/dev/null 2>&1 || true   # create the prefix once
cd "$SKARN_BUILD"
# Each test executable runs a few failed tests again by itself (tests/guikit/main.cpp);
# an executable that still fails or ends early runs once more.
ctest --output-on-failure --repeat until-pass:2 "$@"
