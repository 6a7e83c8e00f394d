#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine (run as root).
# Quick when everything is there already; says what it does and what failed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

say() { echo "[setup] $*"; }
fail() { echo "[setup] FAILED: $*" >&2; exit 1; }

# Every package the build, the tests and tools/run.sh use, recommended ones included:
# nothing is taken from recommendations, which a minimal system does not install.
# The host compiler with its C library headers builds the test helpers; Wine draws
# through Mesa's GL with the X extensions below, and Xvfb's GLX needs Mesa's renderer.
PKGS="g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
 wine64 wine fonts-wine xvfb xauth libz-mingw-w64-dev locales fonts-ipafont-gothic fonts-ipafont-mincho
 gcc libc6-dev cmake ninja-build ccache googletest libstb-dev imagemagick xdotool x11-utils dpkg-dev python3
 libgl1 libglx-mesa0 libgl1-mesa-dri libxcomposite1 libxcursor1 libxfixes3 libxi6 libxinerama1 libxrandr2
 libxrender1 libxxf86vm1 libgnutls30 libdbus-1-3 e2fsprogs procps"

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
. "$here/debsource.sh"
skarn_fetch_source libpng1.6 || fail "libpng1.6 source"
skarn_fetch_source libogg || fail "libogg source"
skarn_fetch_source libvorbis || fail "libvorbis source"

# Each piece the build and the tests rely on is tried (tools/setup-check.sh), after
# any install and whenever the packages, the locales, the sources or the set-up's
# scripts changed since the last try. The first that does not work stops the set-up
# with one line naming it and its package. One set-up at a time tries them: the Wine
# check ends its prefix's server.
exec 7>"$SKARN_CACHE/setup-check.lock"
flock 7
stamp="$SKARN_CACHE/setup-checked"
recheck=""
[ -f "$stamp" ] || recheck=1
for f in /var/lib/dpkg/status /usr/lib/locale/locale-archive "$0" "$here/setup-check.sh" "$here/window_check.cpp" \
  "$here/xvfb.sh" "$SKARN_CACHE"/*.orig.tar.*; do
  [ -z "$recheck" ] && [ "$f" -nt "$stamp" ] && recheck=1
done
if [ -n "$recheck" ]; then
  say "checking the installed pieces"
  rm -f "$stamp"
  "$here/setup-check.sh" "$SKARN_CACHE/setup-check.log" "$SKARN_CACHE/wine-check" || exit 1
  touch "$stamp"
fi
say "ready"
