#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests under Wine and Xvfb.
# Extra arguments go to ctest (for example -R model). Each ctest entry runs on a
# display and in a Wine prefix of its own (tools/test-entry.sh); SKARN_TEST_JOBS
# entries run side by side (default: one a core; an entry waits for its programs
# about half its time, so fewer leave cores idle).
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
jobs="${SKARN_TEST_JOBS:-$(nproc)}"
cd "$SKARN_BUILD"
# Each test executable runs a few failed tests again by itself (tests/guikit/main.cpp);
# an entry that still fails or ends early runs once more.
status=0
ctest --output-on-failure --repeat until-pass:2 -j "$jobs" "$@" || status=$?
# What passed only when run again, from the log of every run of every entry: the
# tests an executable ran again itself ("[  FLAKY   ]" lines), each with what its
# first run printed (its first 60 lines), and the entries that ctest ran again, with
# the tests that failed in their first run.
log="$SKARN_BUILD/Testing/Temporary/LastTest.log"
if [ -f "$log" ]; then
  awk '
    { sub(/\r$/, "") }
    /^[0-9]+\/[0-9]+ Testing: / { entry = $3; runs[entry]++; test = ""; next }
    /^\[ RUN      \] / { test = $4; out = ""; kept = 0; next }
    /^\[  FAILED  \] [^ ]+ \(/ && test == $4 { if (!((entry, test) in first)) first[entry, test] = out; test = "" }
    /^\[       OK \] / { test = "" }
    test != "" && kept < 60 { out = out "\n      " $0; ++kept }
    /^\[  FLAKY   \] [^ ]+$/ { add(entry, $4 " (run again by the test executable); its first run:" first[entry, $4]); next }
    /^\[  FAILED  \] [^ ]+\.[^ ]+/ && runs[entry] == 1 { name = $4; sub(/,$/, "", name); failed[entry] = failed[entry] (index(failed[entry], " " name ",") ? "" : " " name ","); next }
    /^Test Passed\./ && runs[entry] > 1 { add(entry, "the entry passed when ctest ran it again; failed at first:" (failed[entry] == "" ? " no test named" : failed[entry])) }
    function add(e, text) { if (!((e, text) in seen)) { seen[e, text] = 1; lines[++n] = "  " e ": " text } }
    END {
      if (!n) { print "No test passed only when run again."; exit }
      print "Passed only when run again (mend these):"
      for (i = 1; i <= n; ++i) { sub(/,$/, "", lines[i]); print lines[i] }
    }' "$log" || true
fi
exit "$status"
