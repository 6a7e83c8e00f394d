#!/usr/bin/env bash
# Builds everything, prepares the project folder build/project and starts the
# editor there under Wine (or the game: tools/run.sh game).
# Without a display it runs on a private Xvfb until the program's main window shows
# (tools/open-check.sh), leaves a screenshot in build/ and ends non-zero when the
# program showed an error box, ended first or showed no window.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
export SKARN_BUILD="${SKARN_BUILD:-$root/build}"
what="${1:-editor}"
case "$what" in
  editor) exe=Skarnholt2.exe ;;
  game) exe=Skarnholt2_Game.exe ;;
  *) echo "usage: tools/run.sh [editor|game]" >&2; exit 2 ;;
esac
"$here/build.sh"
project="$SKARN_BUILD/project"
mkdir -p "$project"
# The programs with the libraries they load from their own folder.
cp "$SKARN_BUILD"/bin/Skarnholt2.exe "$SKARN_BUILD"/bin/Skarnholt2_Game.exe "$SKARN_BUILD"/bin/Vox.dll "$project/"
if [ -d "$SKARN_BUILD/sample" ]; then
  cp -r "$SKARN_BUILD/sample/." "$project/"
fi
if [ -z "${DISPLAY:-}" ]; then
  # The program must show its own main window, with no error box, within a bound
  # (tools/open-check.sh); the run then ends, non-zero when it did not.
  echo "[run] no display: running $exe on a private Xvfb"
  exec "$here/open-check.sh" "$project" "$what" "$SKARN_BUILD/screenshot.png"
fi
cd "$project"
echo "[run] starting $exe in $project"
exec "$here/wine-run.sh" "$exe"
