#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine (run as root).
# Quick when everything is there already; says what it does and what failed.
set -euo pipefail

say() { echo "[setup] $*"; }
fail() { echo "[setup] FAILED: $*" >&2; exit 1; }

PKGS="g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
 wine64 wine fonts-wine xvfb xauth libz-mingw-w64-dev locales fonts-ipafont-gothic fonts-ipafont-mincho
 gcc cmake ninja-build ccache googletest libstb-dev imagemagick xdotool x11-utils dpkg-dev python3"

missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  [ "$(id -u)" = 0 ] || fail "packages missing ($missing) and not running as root"
  say "installing:$missing"
  apt-get update -qq || fail "apt-get update"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null \
    || fail "apt-get install$missing"
fi
# 32-bit Wine makes /usr/bin/wine pick the 32-bit loader, which this kernel cannot run.
if dpkg-query -W -f='${Status}' wine32 2>/dev/null | grep -q "ok installed"; then
  say "note: wine32 is installed; remove it if Wine fails to start"
fi

if ! locale -a 2>/dev/null | grep -qi '^ja_JP.utf8$'; then
  say "generating locale ja_JP.UTF-8"
  sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null || fail "locale-gen"
fi

# libpng's and the Vorbis decoder's sources (built by CMake from them), cached
# outside the clone.
. "$(dirname "$0")/debsource.sh"
skarn_fetch_source libpng1.6 || fail "libpng1.6 source"
skarn_fetch_source libogg || fail "libogg source"
skarn_fetch_source libvorbis || fail "libvorbis source"
say "ready"
