#!/usr/bin/env python3
"""Cold launch to the first frame: the game to its title against the least Direct3D 9
program (bench/quad_first_frame.cpp), both under Wine on the display in DISPLAY,
which must show nothing else (tools/bench.sh starts a private Xvfb when DISPLAY is
not set).

Before each launch the prefix's Wine server is stopped, so every launch pays the
start of Wine as a player's first start does. The clock runs from the start of
the Wine command to the first frame on the screen, seen from outside as the tests
see it: the point in the middle of the screen (the middle of either program's
client area, both centred) shows neither black nor the grey of a window that has
not drawn yet. The two programs take turns, after one launch of each that is not
timed; the medians and their ratio are printed.

usage: cold_launch.py BUILD_DIR [RUNS]   (BUILD_DIR holds bin/ and sample/; 5 runs a side by default)
"""
import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BLANK_WINDOW = 0xC0C0C0  # LTGRAY_BRUSH, the background of both windows
TIMEOUT_S = 120.0


class Screen:
    """One pixel of the X screen, read through libX11."""

    def __init__(self):
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
        x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XGetImage.restype = ctypes.c_void_p
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XGetPixel.restype = ctypes.c_ulong
        x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("cold_launch: no X display (DISPLAY=%s)" % os.environ.get("DISPLAY", ""))
        self.root = x11.XDefaultRootWindow(self.display)
        n = x11.XDefaultScreen(self.display)
        self.x = x11.XDisplayWidth(self.display, n) // 2
        self.y = x11.XDisplayHeight(self.display, n) // 2

    def middle(self):
        image = self.x11.XGetImage(self.display, self.root, self.x, self.y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return 0
        rgb = self.x11.XGetPixel(image, 0, 0) & 0xFFFFFF
        self.x11.XDestroyImage(image)
        return rgb


def stop_wine(env):
    subprocess.run(["wineserver", "-k"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def launch(screen, wine_run, exe, folder, env):
    """Seconds from the Wine command to the first frame, the Wine server cold."""
    stop_wine(env)
    stale = os.path.join(folder, "user_data", "Window.dat")
    if os.path.exists(stale):
        os.remove(stale)
    for _ in range(200):  # the screen is empty again once the last program is gone
        if screen.middle() in (0, BLANK_WINDOW):
            break
        time.sleep(0.01)
    else:
        sys.exit("cold_launch: the middle of the screen shows something else; run on an empty display "
                 "(tools/bench.sh without DISPLAY starts one)")
    start = time.monotonic()
    proc = subprocess.Popen([wine_run, exe], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    seconds = None
    while time.monotonic() - start < TIMEOUT_S:
        if screen.middle() not in (0, BLANK_WINDOW):
            seconds = time.monotonic() - start
            break
        if proc.poll() is not None:
            break
        time.sleep(0.005)
    stop_wine(env)
    try:
        proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    return seconds


def sample_run(build, prefix):
    """What a run on BUILD_DIR takes: the Wine wrapper, the environment of the build's
    prefix, its bin folder, and a new copy of the sample project with the game beside
    it, which the caller removes."""
    build = os.path.abspath(build)
    here = os.path.dirname(os.path.abspath(__file__))
    wine_run = os.path.join(here, "..", "tools", "wine-run.sh")
    env = dict(os.environ)
    env["SKARN_BUILD"] = build
    env["WINEPREFIX"] = env.get("SKARN_WINEPREFIX") or os.path.join(build, "wine", "prefix")
    bin_dir = os.path.join(build, "bin")
    project = tempfile.mkdtemp(prefix=prefix)
    try:
        shutil.copytree(os.path.join(build, "sample"), project, dirs_exist_ok=True)
        for name in ("Skarnholt2_Game.exe", "Vox.dll"):
            shutil.copy(os.path.join(bin_dir, name), project)
    except BaseException:
        shutil.rmtree(project, ignore_errors=True)
        raise
    return wine_run, env, bin_dir, project


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    wine_run, env, bin_dir, project = sample_run(sys.argv[1], "skarn-cold-")
    try:
        programs = [("game title", "Skarnholt2_Game.exe", project),
                    ("one-quad Direct3D 9", "quad_first_frame.exe", bin_dir)]
        screen = Screen()
        print("cold launch: load average %.2f %.2f %.2f" % os.getloadavg())
        times = {name: [] for name, _, _ in programs}
        for run in range(runs + 1):
            for name, exe, folder in programs:
                seconds = launch(screen, wine_run, exe, folder, env)
                if seconds is None:
                    print("cold launch: %s showed no first frame within %.0f s" % (name, TIMEOUT_S))
                    return 1
                if run == 0:
                    print("cold launch %-20s warm-up  %.2f s" % (name, seconds))
                    continue
                times[name].append(seconds)
                print("cold launch %-20s run %d   %.2f s" % (name, run, seconds))
        game = statistics.median(times["game title"])
        quad = statistics.median(times["one-quad Direct3D 9"])
        print("cold launch: load average %.2f %.2f %.2f" % os.getloadavg())
        print("cold launch median: game title %.2f s, one-quad Direct3D 9 %.2f s, ratio %.2f"
              % (game, quad, game / quad))
        return 0
    finally:
        shutil.rmtree(project, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
