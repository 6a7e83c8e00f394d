#!/usr/bin/env bash
# Starts the editor or the game of the build in a project folder, under Wine on a
# private Xvfb, and waits, bounded, for the program's own main window, told by its
# window class (tools/window_wait.cpp):
#   tools/open-check.sh FOLDER editor|game [SCREENSHOT]
# Exits 0 once that window stands, with no error box beside it; else non-zero with
# the reason on stderr: the box the program showed (its text), the program ended
# first, or no such window within SKARN_OPEN_BOUND seconds (default 120). The
# display's screenshot is taken either way. The display and the Wine server of the
# prefix (SKARN_WINEPREFIX, default the build's) end with the check.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export SKARN_BUILD="${SKARN_BUILD:-$here/../build}"
folder="$1"
what="$2"
shot="${3:-}"
bound="${SKARN_OPEN_BOUND:-120}"
# The classes of model/globals.cpp (kEditorWindowClass, kGameWindowClass).
case "$what" in
  editor) exe=Skarnholt2.exe class=Brindlemoor2_Editor ;;
  game) exe=Skarnholt2_Game.exe class=Brindlemoor2 ;;
  *) echo "usage: tools/open-check.sh FOLDER editor|game [SCREENSHOT]" >&2; exit 2 ;;
esac
waiter="$SKARN_BUILD/bin/window_wait.exe"
[ -f "$waiter" ] || { echo "[open] $waiter is missing: build with tools/build.sh" >&2; exit 2; }
cd "$folder" || exit 2
. "$here/xvfb.sh"
skarn_start_xvfb || exit 1
saidfile=$(mktemp)
trap 'skarn_stop_xvfb "${SKARN_WINEPREFIX:-$SKARN_BUILD/wine/prefix}"; rm -f "$saidfile"' EXIT
trap 'exit 143' TERM INT HUP
echo "[open] running $exe on Xvfb $DISPLAY until its window $class shows (at most $bound s)"
# Into a file: the program, which goes on running, holds what it was given as output.
"$here/wine-run.sh" "$waiter" "$bound" "$class" ".\\$exe" > "$saidfile"
status=$?
said=$(tail -n 1 "$saidfile" | tr -d '\r')
[ -n "$said" ] && [ "$status" = 0 ] && echo "[open] ${said#window_wait: }"
if [ -n "$shot" ]; then
  import -window root "$shot" 2>/dev/null && echo "[open] screenshot: $shot"
fi
if [ "$status" != 0 ]; then
  [ -n "$said" ] || said="the wait ended with status $status"
  echo "[open] FAILED: $exe did not open: ${said#window_wait: }" >&2
  exit 1
fi
