#!/usr/bin/env bash
# Configures and builds everything into SKARN_BUILD (default: build/).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build="${SKARN_BUILD:-$root/build}"
"$here/setup.sh"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/skarnholt2/ccache}"
if [ ! -f "$build/build.ninja" ]; then
  echo "[build] configuring $build"
  cmake -S "$root" -B "$build" -G Ninja >/dev/null
fi
echo "[build] building"
cmake --build "$build" -- -k 0 | grep -v '^\[[0-9]*/[0-9]*\] ' || true
cmake --build "$build"
