#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine (run as root).
# Quick when everything is there already; says what it does and what failed.
set -euo pipefail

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
. "$(dirname "$0")/debsource.sh"
skarn_fetch_source libpng1.6 || fail "libpng1.6 source"
skarn_fetch_source libogg || fail "libogg source"
skarn_fetch_source libvorbis || fail "libvorbis source"

# Each piece the build and the tests rely on is tried, after any install and whenever
# the packages, the locales, the sources or this script changed since the last try.
# The first that does not work stops the set-up with one line naming it and its package.
# One set-up at a time tries them: the Wine check ends its prefix's server.
exec 7>"$SKARN_CACHE/setup-check.lock"
flock 7
stamp="$SKARN_CACHE/setup-checked"
checklog="$SKARN_CACHE/setup-check.log"
recheck=""
[ -f "$stamp" ] || recheck=1
for f in /var/lib/dpkg/status /usr/lib/locale/locale-archive "$0" "$SKARN_CACHE"/*.orig.tar.*; do
  [ -z "$recheck" ] && [ "$f" -nt "$stamp" ] && recheck=1
done
if [ -n "$recheck" ]; then
  say "checking the installed pieces"
  rm -f "$stamp"
  : > "$checklog"
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  broken() { echo "[setup] FAILED: $1 does not work: install $2 (details: $checklog)" >&2; exit 1; }
  try() { echo "== $*" >> "$checklog"; timeout 300 "$@" >> "$checklog" 2>&1 7>&-; }
  printf '#define _GNU_SOURCE\n#include <dlfcn.h>\nvoid* skarn_next(void) { return dlsym(RTLD_NEXT, "fsync"); }\n' > "$tmp/host.c"
  try cc -shared -fPIC -O2 -o "$tmp/host.so" "$tmp/host.c" -ldl || broken "the host C compiler (a shared object)" "gcc libc6-dev"
  printf '#include <windows.h>\n#include <string>\nint main() { std::string s("a"); return (int)GetTickCount() * 0 + (int)s.size() - 1; }\n' > "$tmp/cross.cpp"
  try x86_64-w64-mingw32-g++-posix -static -o "$tmp/cross.exe" "$tmp/cross.cpp" \
    || broken "the mingw-w64 cross compiler" "g++-mingw-w64-x86-64-posix"
  printf '#include <zlib.h>\nint main() { return zlibVersion()[0] ? 0 : 1; }\n' > "$tmp/zlib.c"
  try x86_64-w64-mingw32-gcc-posix -static -o "$tmp/zlib.exe" "$tmp/zlib.c" -lz || broken "zlib for mingw-w64" "libz-mingw-w64-dev"
  try x86_64-w64-mingw32-windres --version || broken "the resource compiler" "binutils-mingw-w64-x86-64"
  locale -a 2>/dev/null | grep -qi '^ja_JP.utf8$' && [ "$(LC_ALL=ja_JP.UTF-8 locale charmap 2>>"$checklog")" = UTF-8 ] \
    || broken "the locale ja_JP.UTF-8" "locales (ja_JP.UTF-8 UTF-8 in /etc/locale.gen)"
  for font in opentype/ipafont-gothic/ipag.ttf opentype/ipafont-gothic/ipagp.ttf; do
    [ -s "/usr/share/fonts/$font" ] || broken "the font /usr/share/fonts/$font" fonts-ipafont-gothic
  done
  for font in opentype/ipafont-mincho/ipam.ttf opentype/ipafont-mincho/ipamp.ttf; do
    [ -s "/usr/share/fonts/$font" ] || broken "the font /usr/share/fonts/$font" fonts-ipafont-mincho
  done
  [ -s /usr/share/wine/fonts/marlett.ttf ] || broken "Wine's own fonts (marlett.ttf)" fonts-wine
  ls /usr/lib/*/dri/swrast_dri.so >/dev/null 2>&1 || broken "Mesa's software renderer (swrast_dri.so)" libgl1-mesa-dri
  # Xvfb on a free display, and a program under Wine in a prefix kept for this check.
  . "$(dirname "$0")/xvfb.sh"
  skarn_start_xvfb >> "$checklog" 2>&1 || broken "Xvfb" xvfb
  checkprefix="$SKARN_CACHE/wine-check"
  WINEPREFIX="$checkprefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d" \
    try wine cmd /c exit 0 || { skarn_stop_xvfb "$checkprefix"; broken "Wine (a program started)" "wine64 wine"; }
  skarn_stop_xvfb "$checkprefix"
  for pkg in libpng1.6 libogg libvorbis; do
    for tarball in "$SKARN_CACHE/${pkg}_"*.orig.tar.*; do
      try cmake -E tar tf "$tarball" || broken "the $pkg source ($tarball unpacks)" "the source package $pkg (remove the file and run again)"
    done
  done
  touch "$stamp"
fi
say "ready"
