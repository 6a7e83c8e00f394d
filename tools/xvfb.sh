#!/usr/bin/env bash
# Sourced: starts Xvfb on a free display and stops it (and the Wine server) on exit.
# With SKARN_SCREEN_HEADS (see tools/xinerama_heads.c) the display is as large as its
# heads together and Wine shows one monitor per head.
skarn_xvfb_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Prints the Xvfb arguments of the heads; the stand-in is built by the build into
# build/host (cmake/hosthelpers.cmake).
skarn_heads_screen() {
  local lib="$1"
  [ -f "$lib/libXinerama.so.1" ] || { echo "[xvfb] $lib/libXinerama.so.1 is missing: build with tools/build.sh" >&2; return 1; }
  # The heads' places keep their signs: "800x600-800+100" is left of the primary.
  echo "$SKARN_SCREEN_HEADS" | tr ',' '\n' | sed 's/\([-+]\)/ \1/g; s/x/ /' | awk '
    { if ($3 < l) l = $3; if ($4 < t) t = $4; if ($1 + $3 > r) r = $1 + $3; if ($2 + $4 > b) b = $2 + $4 }
    END { printf "-extension RANDR -screen 0 %dx%dx24\n", r - l, b - t }'
}
skarn_start_xvfb() {
  local screen="-screen 0 1280x1024x24"
  if [ -n "${SKARN_SCREEN_HEADS:-}" ]; then
    local lib="${SKARN_BUILD:-$skarn_xvfb_dir/../build}/host"
    screen=$(skarn_heads_screen "$lib") || return 1
    export LD_LIBRARY_PATH="$lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
  fi
  # Xvfb takes the first free display itself (entries start side by side, other runs
  # beside them) and names it once it takes connections; nothing when it ends first.
  local fd n=""
  exec {fd}< <(exec Xvfb -displayfd 3 $screen -nolisten tcp 3>&1 >/dev/null 2>&1)
  SKARN_XVFB_PID=$!
  read -r -t 60 -u "$fd" n || true
  exec {fd}<&-
  if [ -n "$n" ] && kill -0 "$SKARN_XVFB_PID" 2>/dev/null; then
    export DISPLAY=":$n"
    echo "[xvfb] display $DISPLAY"
    return 0
  fi
  kill "$SKARN_XVFB_PID" 2>/dev/null || true
  echo "[xvfb] could not start Xvfb" >&2
  return 1
}
skarn_stop_xvfb() {
  WINEPREFIX="$1" wineserver -k >/dev/null 2>&1 || true
  [ -n "${SKARN_XVFB_PID:-}" ] && kill "$SKARN_XVFB_PID" 2>/dev/null && wait "$SKARN_XVFB_PID" 2>/dev/null
  return 0
}
