#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own prefix:
# Japanese locale (code page 932), quiet Wine, null ALSA device.
# The prefix lives in the build tree: SKARN_BUILD (default: build/ beside tools/);
# SKARN_WINEPREFIX names another one (a test entry's own copy).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build="${SKARN_BUILD:-$here/../build}"
mkdir -p "$build"
build=$(cd "$build" && pwd)
export WINEPREFIX="${SKARN_WINEPREFIX:-$build/wine/prefix}"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# A crashing program ends at once: the automatic debugger would wait forever under Xvfb.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
# The home Wine sees holds only the ALSA configuration with a null device.
export HOME="$build/wine/home"
if [ ! -f "$HOME/.asoundrc" ]; then
  mkdir -p "$HOME"
  printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' > "$HOME/.asoundrc"
fi
if [ ! -f "$WINEPREFIX/.skarn-ready-3" ]; then
  "$here/wine-prefix.sh" "$WINEPREFIX" >&2
fi
exec wine "$@"
