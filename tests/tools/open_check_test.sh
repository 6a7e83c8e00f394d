#!/usr/bin/env bash
# tools/open-check.sh, which tools/run.sh runs without a display, on copies of the
# sample project: the editor that opens passes, naming its main window; an editor
# whose report log cannot be made (a folder at its name) shows only an error box,
# a program that ends before any window and one that shows none within the bound
# fail, each naming why. The programs run in a copy of the build's Wine prefix.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="${SKARN_BUILD:-$root/build}"
work=$(mktemp -d /tmp/skarn-open-check.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
if [ -f "$build/wine/prefix/.skarn-ready-3" ]; then cp -a "$build/wine/prefix" "$work/prefix"; fi
export SKARN_BUILD="$build" SKARN_WINEPREFIX="$work/prefix"

# project NAME: a copy of the sample with the programs beside it.
project() {
  local dir="$work/$1"
  mkdir -p "$dir"
  cp -r "$build/sample/." "$dir/"
  cp "$build/bin/Skarnholt2.exe" "$build/bin/Skarnholt2_Game.exe" "$build/bin/Vox.dll" "$dir/"
  echo "$dir"
}
# check NAME STATUS PATTERN [BOUND]: the check of the editor in the project NAME ends
# with STATUS and its output holds PATTERN (grep -E).
check() {
  local name=$1 want=$2 pattern=$3 got
  SKARN_OPEN_BOUND="${4:-120}" timeout 300 "$root/tools/open-check.sh" "$work/$name" editor "$work/$name.png" \
    > "$work/$name.out" 2>&1
  got=$?
  echo "== $name: exit $got"
  cat "$work/$name.out"
  [ "$got" = "$want" ] || fail "$name: exit $got, not $want"
  grep -Eq "$pattern" "$work/$name.out" || fail "$name: no line matching: $pattern"
  [ -s "$work/$name.png" ] || fail "$name: no screenshot"
}

project opens >/dev/null
check opens 0 '^\[open\] \.\\Skarnholt2\.exe shows its window Brindlemoor2_Editor "ブリンドルムーア2"$'

dir=$(project report_folder)
rm -f "$dir/Report_Editor.txt"
mkdir "$dir/Report_Editor.txt"
check report_folder 1 '^\[open\] FAILED: Skarnholt2\.exe did not open: .* shows a box "エラー": Report_Editor\.txt を作成できません！'

# A program that ends at once in the editor's place: the waiter itself, which
# without its arguments prints how to call it and ends with 1.
dir=$(project ends_first)
cp "$build/bin/window_wait.exe" "$dir/Skarnholt2.exe"
check ends_first 1 '^\[open\] FAILED: Skarnholt2\.exe did not open: .* ended \(exit code 1\) before its window showed$'

# No time at all for the window: the first look comes before any window.
project no_window >/dev/null
check no_window 1 '^\[open\] FAILED: Skarnholt2\.exe did not open: .* showed no window Brindlemoor2_Editor within 0 s$' 0

[ "$failures" = 0 ] || { echo "$failures failed"; exit 1; }
echo "passed"
