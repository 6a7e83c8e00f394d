#!/usr/bin/env bash
# tools/setup-check.sh, the set-up's try of the installed pieces: on this machine it
# passes, having run a cross-built program that made a window and a Direct3D 9
# device on its Xvfb; with Mesa's drivers out of reach (LIBGL_DRIVERS_PATH naming no
# folder, while every file stays in place) it fails, naming Direct3D on Mesa's
# OpenGL and its packages. Its Wine prefix is the test's own.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d /tmp/skarn-setup-check.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
# run NAME STATUS PATTERN [ENV...]: the check ends with STATUS and its output holds
# PATTERN (grep -E).
run() {
  local name=$1 want=$2 pattern=$3 got
  shift 3
  env "$@" timeout 600 "$root/tools/setup-check.sh" "$work/$name.log" "$work/prefix" > "$work/$name.out" 2>&1
  got=$?
  echo "== $name: exit $got"
  cat "$work/$name.out"
  [ "$got" = "$want" ] || { fail "$name: exit $got, not $want"; tail -n 20 "$work/$name.log"; }
  grep -Eq "$pattern" "$work/$name.out" "$work/$name.log" || fail "$name: no line matching: $pattern"
}
run works 0 '^window_check: a window and a Direct3D 9 device$'
run no_mesa 1 "^\[setup\] FAILED: Direct3D 9 under Wine on Mesa's OpenGL \(.*\) does not work: install libgl1 libglx-mesa0 libgl1-mesa-dri" \
  LIBGL_DRIVERS_PATH=/nonexistent
[ "$failures" = 0 ] || { echo "$failures failed"; exit 1; }
echo "passed"
