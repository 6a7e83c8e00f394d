#!/usr/bin/env python3
"""Memory of the game at its title and on its first stage against the least
Direct3D 9 program (bench/quad_first_frame.cpp), all under Wine on the display in
DISPLAY, one after the other: the quad program and the game each started, their
first frame waited for (cold_launch.Screen); then the game again, played to the map
of its first stage with keys by bench/stage_drive.exe, which says when the map
shows. Each time the memory is read from Linux until it has stood still for 3 s
(60 s at most). Printed for each: the peak working set (VmHWM), the working set
(VmRSS) and the private bytes (resident anonymous pages, Anonymous of
smaps_rollup: the memory the process itself wrote, copies of file pages
included; a file's clean pages are left out, as they count private only while no
other process maps that file, which changes with what else runs on the machine),
then for the title and the stage the ratios of the peak working set and of the
private bytes to the quad program's, beside the goal of 1.3.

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
                cmdline = f.read()
            # The game's diagnostics provider runs the same program.
            if exe.encode() not in cmdline or b"/dxdiag-answer" in cmdline:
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
            if key == "Anonymous":
                private += int(rest.split()[0])
    return values["VmHWM"], values["VmRSS"], private


def settled_memory(pid):
    """(peak, working set, private) once the memory has stood still."""
    last, since, settled = None, time.monotonic(), time.monotonic() + 60
    while time.monotonic() < settled:
        now = memory(pid)
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= STILL_S:
            break
        time.sleep(0.25)
    return last


def finish(proc, env):
    cold_launch.stop_wine(env)
    try:
        proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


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
        return None if pid is None else settled_memory(pid)
    except OSError:
        return None
    finally:
        finish(proc, env)


def measure_stage(wine_run, bin_dir, env):
    """(peak, working set, private) of the game on its first stage, played there by
    stage_drive.exe; None when the map does not come."""
    proc = subprocess.Popen([wine_run, "stage_drive.exe"], cwd=bin_dir, env=env, stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        for line in proc.stdout:
            if line.startswith("[stage] shown"):
                break
        else:
            return None
        pid = wine_pid("Skarnholt2_Game.exe", env)
        return None if pid is None else settled_memory(pid)
    except OSError:
        return None
    finally:
        try:
            proc.stdin.write("done\n")
            proc.stdin.close()
        except OSError:
            pass
        finish(proc, env)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    wine_run, env, bin_dir, project = cold_launch.sample_run(sys.argv[1], "skarn-memory-")
    try:
        screen = cold_launch.Screen()
        cold_launch.stop_wine(env)
        results = {}
        runs = (("one-quad Direct3D 9", lambda: measure(screen, wine_run, "quad_first_frame.exe", bin_dir, env)),
                ("game title", lambda: measure(screen, wine_run, "Skarnholt2_Game.exe", project, env)),
                ("game first stage", lambda: measure_stage(wine_run, bin_dir, env)))
        for name, run in runs:
            result = run()
            if result is None:
                print("game memory: %s showed no picture within its bound" % name)
                return 1
            results[name] = result
            print("game memory %-20s peak working set %7.1f MB, working set %7.1f MB, private bytes %7.1f MB"
                  % ((name,) + tuple(v / 1024.0 for v in result)))
        quad = results["one-quad Direct3D 9"]
        for name in ("game title", "game first stage"):
            game = results[name]
            print("game memory %-20s goal %.1f, peak working set ratio %.2f, private bytes ratio %.2f"
                  % (name, GOAL, game[0] / quad[0], game[2] / quad[2]))
        return 0
    finally:
        shutil.rmtree(project, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
