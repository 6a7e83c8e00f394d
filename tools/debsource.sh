# Debian source packages kept in a cache folder outside the clone; sourced by
# setup.sh (libpng, libogg, libvorbis) and bench.sh (Google Benchmark). CMake unpacks them from there
# (cmake/debian_source.cmake).
SKARN_CACHE="${SKARN_CACHE:-$HOME/.cache/skarnholt2}"

# skarn_fetch_source PACKAGE: downloads the source package into the cache unless its
# .orig tarball is there already. A deb-src entry is written once from the binary
# entries; the newest listed version can be missing from the pool, so the listed
# versions are tried in turn.
skarn_fetch_source() {
  local pkg=$1 src versions v ok=""
  mkdir -p "$SKARN_CACHE"
  ls "$SKARN_CACHE/${pkg}_"*.orig.tar.* >/dev/null 2>&1 && return 0
  echo "[setup] fetching the $pkg source package"
  src=/etc/apt/sources.list.d/skarnholt-src.sources
  if [ ! -f "$src" ]; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$src"
    else
      grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/skarnholt-src.list
    fi
    apt-get update -qq || { echo "[setup] FAILED: apt-get update (deb-src)" >&2; return 1; }
  fi
  versions=$(apt-cache showsrc "$pkg" | awk '/^Version:/{print $2}' | sort -rV | uniq)
  [ -n "$versions" ] || { echo "[setup] FAILED: no $pkg source package listed" >&2; return 1; }
  for v in $versions; do
    if (cd "$SKARN_CACHE" && apt-get source --download-only -qq "$pkg=$v" >/dev/null 2>&1); then ok=$v; break; fi
    echo "[setup] $pkg $v not downloadable, trying the next version"
  done
  [ -n "$ok" ] || { echo "[setup] FAILED: could not download any $pkg source" >&2; return 1; }
  echo "[setup] $pkg $ok downloaded"
}
