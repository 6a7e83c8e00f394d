#!/usr/bin/env bash
# Tries the README's two commands as a new user meets them (run as root): makes a
# minimal Debian (debootstrap --variant=minbase, from the mirror of this machine's
# apt sources) in a folder under /var/tmp, clones the committed state of this clone
# into it and runs, as root inside, tools/run.sh (the editor must open on the sample:
# its window is looked for on the run's display and its screenshot kept) and then
# tools/test.sh, which must pass. Each step is timed. The logs (ctest's LastTest.log
# too), the screenshot and the times stay in the folder it names; the system made is
# unmounted and removed on every way out. SKARN_TEST_JOBS goes to the test command
# inside; SKARN_BARE_SUITE names another Debian release (default: bookworm).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
suite="${SKARN_BARE_SUITE:-bookworm}"
say() { echo "[bare] $*"; }
fail() { echo "[bare] FAILED: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "run as root (debootstrap, mounts, chroot)"

out=$(mktemp -d /var/tmp/skarn-bare.XXXXXX) || fail "no folder under /var/tmp"
sys="$out/system"
times="$out/times.txt"
say "folder $out"

# Every process inside the made system, told by its root, ends with the check.
inside_pids() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$sys" ] && echo "${p#/proc/}"
  done
}
cleanup() {
  local pids p m busy=""
  pids=$(inside_pids)
  [ -n "$pids" ] && kill $pids 2>/dev/null
  for _ in $(seq 50); do
    pids=$(inside_pids)
    [ -z "$pids" ] && break
    sleep 0.1
  done
  [ -n "$pids" ] && kill -KILL $pids 2>/dev/null
  for m in dev/shm dev/pts dev sys proc; do
    if mountpoint -q "$sys/$m" 2>/dev/null; then
      umount "$sys/$m" 2>/dev/null || umount -l "$sys/$m" 2>/dev/null
    fi
  done
  for m in dev/shm dev/pts dev sys proc; do
    mountpoint -q "$sys/$m" 2>/dev/null && busy="$busy $m"
  done
  if [ -n "$busy" ]; then
    echo "[bare] still mounted:$busy; $sys left in place" >&2
  elif [ -d "$sys" ]; then
    rm -rf --one-file-system "$sys"
  fi
  say "logs and times in $out"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# Each line of a log begins with the seconds since its step began.
stamped() {
  local t0=$SECONDS line
  while IFS= read -r line; do printf '[%4ds] %s\n' $((SECONDS - t0)) "$line"; done
}
# step NAME COMMAND...: runs a step, its output in NAME.log, and writes down its time.
step() {
  local name=$1 start rc
  shift
  say "$name"
  start=$(date +%s)
  "$@" > >(stamped > "$out/$name.log") 2>&1
  rc=$?
  printf '%-10s %5d s  exit %d\n' "$name" $(( $(date +%s) - start )) "$rc" | tee -a "$times"
  return "$rc"
}

mirror=""
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources)
fi
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || fail "no Debian mirror in this machine's apt sources"
if ! command -v debootstrap >/dev/null; then
  say "installing debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null \
    || fail "apt-get install debootstrap"
fi

step debootstrap debootstrap --variant=minbase "$suite" "$sys" "$mirror" || fail "debootstrap (see $out/debootstrap.log)"
mount -t proc proc "$sys/proc" && mount -t sysfs sysfs "$sys/sys" && mount -t devtmpfs devtmpfs "$sys/dev" \
  && mount -t devpts -o gid=5,mode=620,ptmxmode=0666 devpts "$sys/dev/pts" \
  && mount -t tmpfs -o mode=1777 tmpfs "$sys/dev/shm" || fail "mounting proc, sys, dev, dev/pts and dev/shm"

rev=$(git -C "$root" rev-parse HEAD) || fail "no commit in $root"
step clone sh -c "git clone -q '$root' '$sys/root/skarnholt2' && git -C '$sys/root/skarnholt2' checkout -q --detach '$rev'" \
  || fail "git clone (see $out/clone.log)"
say "cloned $rev"

# inside COMMAND: a root shell of the made system in the clone, with a clean environment.
inside() {
  chroot "$sys" /usr/bin/env -i HOME=/root TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${SKARN_TEST_JOBS:+SKARN_TEST_JOBS=$SKARN_TEST_JOBS} ${DISPLAY_INSIDE:+DISPLAY=$DISPLAY_INSIDE} \
    /bin/bash -c "cd /root/skarnholt2 && $1"
}

# tools/run.sh in the background: once it names its display, the editor's window is
# looked for there while it runs.
run_editor() {
  local log="$out/run.log" start pid display="" seen=""
  say "run"
  start=$(date +%s)
  : > "$log"
  inside tools/run.sh > >(stamped >> "$log") 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    [ -z "$display" ] && display=$(sed -n 's/^\[ *[0-9]*s\] \[run\] no display: running .* on Xvfb \(:[0-9]*\) .*/\1/p' "$log")
    if [ -n "$display" ] && [ -z "$seen" ]; then
      DISPLAY_INSIDE=$display inside "LANG=C.UTF-8 xwininfo -root -tree" 2>/dev/null \
        | grep -i '"skarnholt2.exe"' > "$out/run-windows.txt"
      # A window of the editor's own, not one of Wine's 1 x 1 helpers.
      grep -qv ' 1x1+' "$out/run-windows.txt" && seen=1
    fi
    sleep 1
  done
  wait "$pid"
  local rc=$?
  printf '%-10s %5d s  exit %d\n' run $(( $(date +%s) - start )) "$rc" | tee -a "$times"
  [ "$rc" = 0 ] || { echo "[bare] tools/run.sh exited with $rc (see $log)" >&2; return 1; }
  [ -n "$seen" ] || { echo "[bare] no window of Skarnholt2.exe showed on the run's display (see $log)" >&2; return 1; }
  cp "$sys/root/skarnholt2/build/screenshot.png" "$out/" 2>/dev/null \
    || { echo "[bare] tools/run.sh left no screenshot" >&2; return 1; }
  say "editor windows: $(wc -l < "$out/run-windows.txt"), screenshot $out/screenshot.png"
}
run_editor || exit 1

status=0
step test inside tools/test.sh || status=$?
# ctest's log of every run of every entry, passed ones too, for a test that passed
# only when run again.
cp "$sys/root/skarnholt2/build/Testing/Temporary/LastTest.log" "$out/" 2>/dev/null
tail -n 30 "$out/test.log"
cat "$times"
[ "$status" = 0 ] || fail "tools/test.sh exited with $status (see $out/test.log)"
say "passed"
