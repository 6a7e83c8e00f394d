#!/usr/bin/env bash
# Sourced: starts Xvfb on a free display and stops it (and the Wine server) on exit.
skarn_start_xvfb() {
  local n pid
  # Test entries start side by side: one start at a time picks a display.
  exec 8>/tmp/.skarn-xvfb.lock
  flock 8
  for n in $(seq 90 240); do
    # A lock left by an Xvfb that is gone is cleared; a live one is skipped.
    if [ -e "/tmp/.X$n-lock" ]; then
      pid=$(tr -dc '0-9' < "/tmp/.X$n-lock" 2>/dev/null)
      [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && continue
      rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n" 2>/dev/null || continue
    fi
    [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 8>&- &
    SKARN_XVFB_PID=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    if kill -0 "$SKARN_XVFB_PID" 2>/dev/null; then
      export DISPLAY=":$n"
      echo "[xvfb] display $DISPLAY"
      exec 8>&-
      return 0
    fi
  done
  exec 8>&-
  echo "[xvfb] could not start Xvfb" >&2
  return 1
}
skarn_stop_xvfb() {
  WINEPREFIX="$1" wineserver -k >/dev/null 2>&1 || true
  [ -n "${SKARN_XVFB_PID:-}" ] && kill "$SKARN_XVFB_PID" 2>/dev/null && wait "$SKARN_XVFB_PID" 2>/dev/null
  return 0
}
