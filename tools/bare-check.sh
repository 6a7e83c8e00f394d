#!/usr/bin/env bash
# Tries the README's two commands as a new user meets them (run as root): makes a
# minimal Debian (debootstrap --variant=minbase, from the mirror of this machine's
# apt sources) in a folder under /var/tmp, clones the committed state of this clone
# into it and runs, as root inside, tools/run.sh (the editor must open on the sample:
# the run must end 0 having seen the editor's own main window, and its screenshot is
# kept) and then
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
    ${SKARN_TEST_JOBS:+SKARN_TEST_JOBS=$SKARN_TEST_JOBS} \
    /bin/bash -c "cd /root/skarnholt2 && $1"
}

# tools/run.sh, bounded: it builds everything, then waits, bounded too, for the
# editor's own main window (told by its class, tools/open-check.sh) and ends
# non-zero when the editor showed an error box, ended first or showed no window.
# The run passes only when it ended 0 having named that window, and left a screenshot.
run_editor() {
  local log="$out/run.log" start rc
  say "run"
  start=$(date +%s)
  inside "timeout 3600 tools/run.sh" > >(stamped > "$log") 2>&1
  rc=$?
  printf '%-10s %5d s  exit %d\n' run $(( $(date +%s) - start )) "$rc" | tee -a "$times"
  grep '\[open\]' "$log" | sed 's/^\[ *[0-9]*s\] /[bare] /'
  [ "$rc" = 0 ] || { echo "[bare] tools/run.sh exited with $rc (see $log)" >&2; return 1; }
  grep -q '\[open\] .*Skarnholt2\.exe shows its window Brindlemoor2_Editor ' "$log" \
    || { echo "[bare] tools/run.sh did not name the editor's main window (see $log)" >&2; return 1; }
  cp "$sys/root/skarnholt2/build/screenshot.png" "$out/" 2>/dev/null \
    || { echo "[bare] tools/run.sh left no screenshot" >&2; return 1; }
  say "the editor's main window showed; screenshot $out/screenshot.png"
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
