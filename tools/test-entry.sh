#!/usr/bin/env bash
# Runs one ctest entry: a test executable with its gtest filter, under Wine on a
# display and in a Wine prefix of its own, so that entries can run side by side.
#   tools/test-entry.sh ENTRY EXE [gtest arguments]
# The prefix is a fresh copy of the build's prefix; the display, the entry's Wine
# server and the copy are gone when the entry ends.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build="${SKARN_BUILD:-$here/../build}"
build=$(cd "$build" && pwd)
entry="$1"
shift
base="$build/wine/prefix"
work="$build/wine/entries/$entry"
export SKARN_WINEPREFIX="$work/prefix"
# Each entry writes its test folders apart from the others'.
export SKARN_TEST_ENTRY="$entry"
. "$here/xvfb.sh"
cleanup() {
  # The Wine programs this script started end first: one that had not reached its
  # Wine server yet would start another for the prefix being removed.
  local pid
  for pid in ${explorer:-} ${program:-}; do kill -KILL "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  skarn_stop_xvfb "$SKARN_WINEPREFIX"
  rm -rf "$work"
}
# A Wine server left by an earlier, killed run of this entry ends first.
[ -d "$SKARN_WINEPREFIX" ] && WINEPREFIX="$SKARN_WINEPREFIX" wineserver -k >/dev/null 2>&1
rm -rf "$work"
mkdir -p "$work"
# The build's prefix is made once (tools/wine-prefix.sh serialises entries that start
# together) and whole, its server gone, before it is copied.
if [ ! -f "$base/.skarn-ready-3" ]; then
  SKARN_WINEPREFIX="$base" "$here/wine-run.sh" cmd /c exit 0 >/dev/null
  WINEPREFIX="$base" wineserver -w
  [ -f "$base/.skarn-ready-3" ] || { echo "[entry] the Wine prefix $base could not be made" >&2; exit 1; }
fi
cp -a "$base" "$SKARN_WINEPREFIX" || exit 1
skarn_start_xvfb || exit 1
trap cleanup EXIT
trap 'exit 143' TERM INT
# Preloads tools/NAME.c, built by the build into build/host (cmake/hosthelpers.cmake),
# into every program of the run.
preload() {
  local so="$build/host/$1.so"
  [ -f "$so" ] || { echo "[entry] $so is missing: build with tools/build.sh" >&2; exit 1; }
  export LD_PRELOAD="$so${LD_PRELOAD:+:$LD_PRELOAD}"
}
# Every flush of the run's programs is written down (tools/flush_log.c), so that a
# test sees which files reached the disk.
preload flush_log
export SKARN_FLUSH_LOG="$work/flushes"
# With SKARN_SLOW_EXIT the Unix side of every exit of the run is slow (tools/slow_exit.c).
if [ -n "${SKARN_SLOW_EXIT:-}" ]; then preload slow_exit; fi
# With SKARN_CRASH_EXIT=NAME the Unix side of the program NAME dies as it exits
# (tools/crash_exit.c).
if [ -n "${SKARN_CRASH_EXIT:-}" ]; then preload crash_exit; fi
# The test program writes its result to a file before it ends (tests/guikit/main.cpp):
# when its Unix side then dies by a signal in Wine's clean-up, that result stands.
export SKARN_TEST_RESULT="Z:${work//\//\\}\\result"
# The entry's Wine desktop (Wine's explorer) first, waited for. A program that finds
# none starts it itself and gives it 10 s (Wine's own bound); on a machine busy with
# entries that start together it can take longer, and the program then runs on a
# desktop the Wine server made alone, with no display driver and no one serving it:
# windows, messages and the run itself fail in ways that do not name it. Explorer
# runs the host's touch once its desktop stands, and serves it for the whole run.
desktop="$work/desktop"
"$here/wine-run.sh" explorer.exe /desktop /bin/sh -c "exec touch '$desktop'" >"$work/explorer.log" 2>&1 &
explorer=$!
for ((i = 0; i < 600; ++i)); do
  [ -e "$desktop" ] || ! kill -0 "$explorer" 2>/dev/null && break
  sleep 0.1
done
if [ ! -e "$desktop" ]; then
  if kill -0 "$explorer" 2>/dev/null; then why="not up within 60 s"; else wait "$explorer"; why="its explorer ended with status $?"; fi
  echo "[entry] the Wine desktop on $DISPLAY is $why: the test program was not started" >&2
  tail -n 20 "$work/explorer.log" >&2
  exit 1
fi
# Waited for in the background, so that a TERM ends the entry at once: the cleanup
# ends the entry's Wine server and with it every program of the entry.
"$here/wine-run.sh" "$@" &
program=$!
wait "$program"
status=$?
if [ "$status" -gt 128 ] && grep -qx '[0-9]\{1,3\}' "$work/result" 2>/dev/null; then
  result=$(cat "$work/result")
  echo "[  EXIT    ] the test program died by signal $((status - 128)) after its run had ended with $result; that result stands"
  exit $((result == 0 ? 0 : 1))
fi
# A program that ends without its result never finished its run: said with what is
# known of its end, so that a run with no output still names it.
if [ "$status" -ne 0 ] && [ ! -e "$work/result" ]; then
  how="with status $status"
  [ "$status" -gt 128 ] && how="by signal $((status - 128))"
  kill -0 "$SKARN_XVFB_PID" 2>/dev/null || how="$how, its display $DISPLAY gone"
  kill -0 "$explorer" 2>/dev/null || how="$how, its Wine desktop gone"
  echo "[entry] $(basename "$1") ended $how before its run was over (no result written)" >&2
fi
exit "$status"
