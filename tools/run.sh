#!/usr/bin/env bash
# Builds everything, prepares the project folder build/project and starts the
# editor there under Wine (or the game: tools/run.sh game).
# Without a display it runs on a private Xvfb and leaves a screenshot in build/.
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
cd "$project"
if [ -z "${DISPLAY:-}" ]; then
  . "$here/xvfb.sh"
  skarn_start_xvfb
  trap 'skarn_stop_xvfb "$SKARN_BUILD/wine/prefix"' EXIT
  echo "[run] no display: running $exe on Xvfb $DISPLAY for 15 s"
  "$here/wine-run.sh" "$exe" &
  sleep 15
  import -window root "$SKARN_BUILD/screenshot.png" 2>/dev/null && echo "[run] screenshot: $SKARN_BUILD/screenshot.png"
  exit 0
fi
echo "[run] starting $exe in $project"
exec "$here/wine-run.sh" "$exe"
