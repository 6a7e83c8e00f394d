#!/usr/bin/env python3
"""Memory of the game at its title against the least Direct3D 9 program
(bench/quad_first_frame.cpp), both under Wine on the display in DISPLAY, one after
the other: each started, its first frame waited for (cold_launch.Screen), then its
memory read from Linux until it has stood still for 3 s (60 s at most). Printed for
each: the peak working set (VmHWM), the working set (VmRSS) and the private bytes
(resident private pages, Private_Clean + Private_Dirty of smaps_rollup), then the
ratio of the peak working sets and of the private bytes against the goal of 1.3.

usage: game_memory.py BUILD_DIR   (BUILD_DIR holds bin/ and sample/)
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cold_launch  # noqa: E402

GOAL = 1.3
TIMEOUT_S = 120.0
STILL_S = 3.0


def wine_pid(exe, env):
    """The Linux process of the program started under the prefix and display of env."""
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                if exe.encode() not in f.read():
                    continue
            with open("/proc/%s/environ" % pid, "rb") as f:
                environ = f.read().split(b"\0")
        except OSError:
            continue
        if ("WINEPREFIX=" + env["WINEPREFIX"]).encode() in environ and \
                ("DISPLAY=" + env["DISPLAY"]).encode() in environ:
            return int(pid)
    return None


def memory(pid):
    """Peak working set, working set and private bytes in kB."""
    values = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmHWM", "VmRSS"):
                values[key] = int(rest.split()[0])
    private = 0
    with open("/proc/%d/smaps_rollup" % pid) as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("Private_Clean", "Private_Dirty"):
                private += int(rest.split()[0])
    return values["VmHWM"], values["VmRSS"], private


def measure(screen, wine_run, exe, folder, env):
    """(peak, working set, private) of the program once its first frame shows and its
    memory stands still; None when it shows no frame or ends."""
    proc = subprocess.Popen([wine_run, exe], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        start = time.monotonic()
        while screen.middle() in (0, cold_launch.BLANK_WINDOW):
            if proc.poll() is not None or time.monotonic() - start > TIMEOUT_S:
                return None
            time.sleep(0.05)
        pid = wine_pid(exe, env)
        if pid is None:
            return None
        last, since, settled = None, time.monotonic(), time.monotonic() + 60
        while time.monotonic() < settled:
            now = memory(pid)
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= STILL_S:
                break
            time.sleep(0.25)
        return last
    except OSError:
        return None
    finally:
        cold_launch.stop_wine(env)
        try:
            proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    wine_run, env, bin_dir, project = cold_launch.sample_run(sys.argv[1], "skarn-memory-")
    try:
        screen = cold_launch.Screen()
        cold_launch.stop_wine(env)
        results = {}
        for name, exe, folder in (("one-quad Direct3D 9", "quad_first_frame.exe", bin_dir),
                                  ("game title", "Skarnholt2_Game.exe", project)):
            result = measure(screen, wine_run, exe, folder, env)
            if result is None:
                print("game memory: %s showed no first frame within %.0f s" % (name, TIMEOUT_S))
                return 1
            results[name] = result
            print("game memory %-20s peak working set %7.1f MB, working set %7.1f MB, private bytes %7.1f MB"
                  % ((name,) + tuple(v / 1024.0 for v in result)))
        game, quad = results["game title"], results["one-quad Direct3D 9"]
        print("game memory: goal %.1f, peak working set ratio %.2f, private bytes ratio %.2f"
              % (GOAL, game[0] / quad[0], game[2] / quad[2]))
        return 0
    finally:
        shutil.rmtree(project, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
