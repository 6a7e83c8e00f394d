#!/usr/bin/env bash
# Configures and builds everything into SKARN_BUILD (default: build/).
# SKARN_CMAKE_OPTIONS go to the first configure; SKARN_TARGET builds one target only.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build="${SKARN_BUILD:-$root/build}"
"$here/setup.sh"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/skarnholt2/ccache}"
# Paths under the clone are hashed relative to it, so clones and work trees share the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
if [ ! -f "$build/build.ninja" ]; then
  echo "[build] configuring $build"
  cmake -S "$root" -B "$build" -G Ninja ${SKARN_CMAKE_OPTIONS:-} >/dev/null
fi
echo "[build] building"
target=${SKARN_TARGET:+--target $SKARN_TARGET}
cmake --build "$build" $target -- -k 0 | grep -v '^\[[0-9]*/[0-9]*\] ' || true
cmake --build "$build" $target
