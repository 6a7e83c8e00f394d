#!/usr/bin/env bash
# Tries each piece the build and the tests rely on, as tools/setup.sh installed them:
#   tools/setup-check.sh LOG PREFIX
# the host compiler builds a shared object, the cross compiler and mingw's zlib link
# programs, the locale and the fonts are there, Xvfb starts, Wine runs a cross-built
# program, and a cross-built program makes a window and a Direct3D 9 device on the
# Xvfb (tools/window_check.cpp: Wine's X11 driver, its Direct3D and Mesa's OpenGL),
# the sources unpack. Stops at the first that does not work, with one line naming it
# and its package; every try's output goes to LOG. PREFIX is the check's Wine prefix,
# made by the first run; SKARN_CACHE holds the sources.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
SKARN_CACHE="${SKARN_CACHE:-$HOME/.cache/skarnholt2}"
checklog="$1"
prefix="$2"
: > "$checklog"
tmp=$(mktemp -d)
desktop_pid=""
. "$here/xvfb.sh"
cleanup() {
  [ -n "$desktop_pid" ] && kill "$desktop_pid" 2>/dev/null && wait "$desktop_pid" 2>/dev/null
  skarn_stop_xvfb "$prefix"
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
broken() { echo "[setup] FAILED: $1 does not work: install $2 (details: $checklog)" >&2; exit 1; }
# Each try is bounded; the set-up's lock (descriptor 7) stays with the set-up.
try() { echo "== $*" >> "$checklog"; timeout 300 "$@" >> "$checklog" 2>&1 7>&-; }
wine_env=(env WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
  WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d")

printf '#define _GNU_SOURCE\n#include <dlfcn.h>\nvoid* skarn_next(void) { return dlsym(RTLD_NEXT, "fsync"); }\n' > "$tmp/host.c"
try cc -shared -fPIC -O2 -o "$tmp/host.so" "$tmp/host.c" -ldl || broken "the host C compiler (a shared object)" "gcc libc6-dev"
printf '#include <windows.h>\n#include <string>\nint main() { std::string s("a"); return (int)GetTickCount() * 0 + (int)s.size() - 1; }\n' > "$tmp/cross.cpp"
try x86_64-w64-mingw32-g++-posix -static -o "$tmp/cross.exe" "$tmp/cross.cpp" \
  || broken "the mingw-w64 cross compiler" "g++-mingw-w64-x86-64-posix"
printf '#include <zlib.h>\nint main() { return zlibVersion()[0] ? 0 : 1; }\n' > "$tmp/zlib.c"
try x86_64-w64-mingw32-gcc-posix -static -o "$tmp/zlib.exe" "$tmp/zlib.c" -lz || broken "zlib for mingw-w64" "libz-mingw-w64-dev"
try x86_64-w64-mingw32-g++-posix -static -O2 -o "$tmp/window.exe" "$here/window_check.cpp" -ld3d9 \
  || broken "the mingw-w64 cross compiler (Direct3D 9 headers)" "g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev"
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

skarn_start_xvfb >> "$checklog" 2>&1 || broken "Xvfb" xvfb
# The cross-built programs run (this makes the prefix), then Wine's desktop on the
# display, waited for as the test entries wait for it, then the window check.
try "${wine_env[@]}" wine "$tmp/cross.exe" || broken "Wine (a cross-built program run)" "wine64 wine"
try "${wine_env[@]}" wine "$tmp/zlib.exe" || broken "zlib for mingw-w64 (a program linked with it run)" "libz-mingw-w64-dev"
"${wine_env[@]}" wine explorer.exe /desktop /bin/sh -c "exec touch '$tmp/desktop'" >> "$checklog" 2>&1 &
desktop_pid=$!
for ((i = 0; i < 600; ++i)); do
  [ -e "$tmp/desktop" ] || ! kill -0 "$desktop_pid" 2>/dev/null && break
  sleep 0.1
done
[ -e "$tmp/desktop" ] || broken "Wine's desktop on Xvfb (explorer.exe)" "wine64 wine"
echo "== window_check.exe on $DISPLAY" >> "$checklog"
said=$(timeout 120 "${wine_env[@]}" wine "$tmp/window.exe" 2>> "$checklog" 7>&-)
status=$?
said=${said//$'\r'/}
echo "$said" >> "$checklog"
said=$(echo "$said" | sed -n 's/^window_check: \(.*\) failed .*/\1/p' | tail -n 1)
# Wine's Direct3D draws through OpenGL: without Mesa's renderer on the display
# Direct3DCreate9 already fails.
case "$status" in
  0) ;;
  2) broken "Wine's X11 driver (a window on Xvfb: $said)" "wine64 wine" ;;
  3|4|5) broken "Direct3D 9 under Wine on Mesa's OpenGL ($said)" "libgl1 libglx-mesa0 libgl1-mesa-dri wine64" ;;
  124) broken "Wine (the window check did not end within 120 s)" "wine64 wine" ;;
  *) broken "Wine (the window check ended with status $status)" "wine64 wine" ;;
esac
for pkg in libpng1.6 libogg libvorbis; do
  for tarball in "$SKARN_CACHE/${pkg}_"*.orig.tar.*; do
    try cmake -E tar tf "$tarball" || broken "the $pkg source ($tarball unpacks)" "the source package $pkg (remove the file and run again)"
  done
done
exit 0
