#!/usr/bin/env bash
# Creates the Wine prefix, gives it Wine's own fonts, maps the Japanese Windows font
# names onto the IPA fonts and makes windows unmanaged: Xvfb has no window manager,
# and Wine would wait for one at every hide and destroy.
set -eu
prefix="$1"
mkdir -p "$prefix"
# Serialise first use when several tests start at once.
exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/.skarn-ready-3" ] && exit 0
if [ ! -f "$prefix/system.reg" ]; then
  echo "[wine] creating prefix $prefix"
  wineboot --init >/dev/null 2>&1 || { echo "[wine] wineboot failed" >&2; exit 1; }
fi
# Wine's own fonts (fonts-wine; Marlett draws the caption buttons): this Wine
# neither reads them from its data folder nor copies them into a prefix.
fonts="$prefix/drive_c/windows/Fonts"
mkdir -p "$fonts"
for f in /usr/share/wine/fonts/*; do
  if [ -e "$f" ]; then ln -sf "$f" "$fonts/"; fi
done
reg="$prefix/fonts.reg"
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  for name in "ＭＳ Ｐゴシック:IPAPGothic" "ＭＳ ゴシック:IPAGothic" "MS UI Gothic:IPAPGothic" \
              "MS PGothic:IPAPGothic" "MS Gothic:IPAGothic" "ＭＳ 明朝:IPAMincho" \
              "ＭＳ Ｐ明朝:IPAPMincho" "MS Mincho:IPAMincho" "MS PMincho:IPAPMincho" \
              "MS Shell Dlg:IPAPGothic" "MS Shell Dlg 2:IPAPGothic" "Meiryo:IPAPGothic" \
              "メイリオ:IPAPGothic" "Meiryo UI:IPAPGothic"; do
    printf '"%s"="%s"\r\n' "${name%%:*}" "${name#*:}"
  done
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n'
} | iconv -f UTF-8 -t UTF-16 > "$reg"
wine regedit /S "$reg" >/dev/null 2>&1 || { echo "[wine] font registration failed" >&2; exit 1; }
wineserver -w
touch "$prefix/.skarn-ready-3"
