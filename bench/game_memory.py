#!/usr/bin/env python3
"""Memory of the game at its title and on its first stage against the least
Direct3D 9 program (bench/quad_first_frame.cpp), all under Wine on the display in
DISPLAY, one after the other: the quad program and the game each started, their
first frame waited for (cold_launch.Screen); then the game again, played to the map
of its first stage with keys by bench/stage_drive.exe, which says when the map
shows. Each time the memory is read from Linux until it has stood still for 3 s
(60 s at most), then as Windows counts it, by bench/process_memory.exe.

The yardstick: the memory Windows counts as a program's own is its committed
private memory (VirtualQueryEx over its address space; Wine leaves the process
counter PrivateUsage at 0 and fills PagefileUsage from Linux's resident anonymous
pages, which take in the host's libraries: Mesa, LLVM, X, about 90 MB that both
programs share). The one-quad program is the least a program does for a window,
a device and a picture drawn every frame, built as the game is built; what the game
holds beyond it is its own work. The game's account of that work (SKARN_MEMORY_ACCOUNT,
game/engine/memaccount.h), taken at the same moment, lists each picture with its
decoded bytes and where they are (the process's own memory or the device's), the
fonts' glyph sheets, the sound buffers and the tables; it is printed line by line.
Pictures the device holds lie outside the process under Wine's GL, as they lie in
video memory on Windows; the account counts them all the same, and says which.

Threads are counted as Windows holds them. Wine commits the whole of every
thread's stack (1 MB at the least, whatever the reserve asked, and touches nearly
all of it) and maps beside it a kernel stack of 1 MB in the process, of which a
thread touches a few pages; Windows commits a stack as the thread reaches down into
it and keeps kernel stacks outside the process. So a stack counts from its top down
to the lowest page touched, with a guard page, and a kernel stack by the pages
touched (present or swapped out in Linux's pagemap of the process: Wine's addresses
are the process's own); Wine's full count is printed beside it.

Printed for each program: the Linux view (peak working set VmHWM, working set
VmRSS, resident anonymous pages) and the Windows view (committed private memory,
of it the threads' stacks and Wine's kernel stacks, and the count with the
threads as Windows holds them); then the game's own memory beyond the quad program's
against its account, at the title and on the stage, as measured/raw lines with
the goal of 1.5.

usage: game_memory.py BUILD_DIR   (BUILD_DIR holds bin/ and sample/)
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cold_launch  # noqa: E402

GOAL = 1.5
TIMEOUT_S = 120.0
STILL_S = 3.0
MB = 1024.0 * 1024.0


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


def linux_memory(pid):
    """Peak working set, working set and resident anonymous pages in bytes."""
    values = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmHWM", "VmRSS"):
                values[key] = int(rest.split()[0]) * 1024
    anonymous = 0
    with open("/proc/%d/smaps_rollup" % pid) as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key == "Anonymous":
                anonymous += int(rest.split()[0]) * 1024
    return values["VmHWM"], values["VmRSS"], anonymous


def settled(pid):
    """The Linux view once the memory has stood still."""
    last, since, bound = None, time.monotonic(), time.monotonic() + 60
    while time.monotonic() < bound:
        now = linux_memory(pid)
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= STILL_S:
            break
        time.sleep(0.25)
    return last


PAGE = 4096


def touched_pages(pid, base, size):
    """The page indexes of [base, base + size) that the process has touched (present
    or swapped out)."""
    with open("/proc/%d/pagemap" % pid, "rb") as f:
        f.seek(base // PAGE * 8)
        entries = f.read(size // PAGE * 8)
    return [k for k in range(len(entries) // 8) if int.from_bytes(entries[8 * k:8 * k + 8], "little") >> 62]


def touched_stack(pid, base, size):
    """The bytes of a stack that Windows would have committed: from its top down to
    the lowest page the thread touched, with a guard page."""
    pages = touched_pages(pid, base, size)
    return min(size, size - pages[0] * PAGE + PAGE) if pages else 2 * PAGE


def windows_memory(wine_run, bin_dir, env, exe, account, pid):
    """(committed private bytes, stack bytes, kernel stack bytes, threads, committed
    private bytes with both kinds of stacks counted as Windows holds them) from
    process_memory.exe and the pagemap of the Linux process pid; the game's account
    is asked too when account is set. None when it fails."""
    args = [wine_run, "process_memory.exe", exe, "--regions"] + (["--account"] if account else [])
    try:
        out = subprocess.run(args, cwd=bin_dir, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             text=True, timeout=90)
    except subprocess.TimeoutExpired:
        return None
    if out.returncode != 0:
        sys.stderr.write(out.stderr)
    committed, stacks, kernel, touched, threads = None, 0, 0, 0, 0  # touched: both kinds of stacks
    try:
        for line in out.stdout.splitlines():
            f = line.split()
            if line.startswith("committed private "):
                committed = int(f[2])
            elif line.startswith("region ") and " kernel stack of thread " in line:
                kernel += int(f[2])
                touched += len(touched_pages(pid, int(f[1], 16), int(f[2]))) * PAGE
            elif line.startswith("region ") and " stack of thread " in line:
                stacks += int(f[2])
                touched += touched_stack(pid, int(f[1], 16), int(f[2]))
                threads += 1
    except OSError:
        return None
    if out.returncode != 0 or committed is None:
        return None
    return committed, stacks, kernel, threads, committed - stacks - kernel + touched


def read_account(path):
    """The account's lines and its total of every place."""
    try:
        with open(path, encoding="cp932", errors="replace") as f:
            lines = f.read().splitlines()
    except OSError:
        return None
    for line in lines:
        if line.startswith("total\t"):
            return lines, int(line.split("\tall ")[1])
    return None


def finish(proc, env):
    cold_launch.stop_wine(env)
    try:
        proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


class Run:
    def __init__(self, wine_run, bin_dir, env):
        self.wine_run, self.bin_dir, self.env = wine_run, bin_dir, env

    def measure(self, exe, account):
        """(Linux view, Windows view, account or None) of the running program."""
        pid = wine_pid(exe, self.env)
        if pid is None:
            sys.stderr.write("game memory: no Linux process of %s\n" % exe)
            return None
        linux = settled(pid)
        windows = windows_memory(self.wine_run, self.bin_dir, self.env, exe, account, pid)
        if linux is None or windows is None:
            sys.stderr.write("game memory: no figures of %s\n" % exe)
            return None
        held = read_account(account) if account else None
        if account and held is None:
            sys.stderr.write("game memory: no account in %s\n" % account)
            return None
        return linux, windows, held

    def first_frame(self, screen, exe, folder, account):
        """The program's memory once its first frame shows; None when it shows no frame."""
        env = dict(self.env)
        if account:
            env["SKARN_MEMORY_ACCOUNT"] = windows_path(account)
        proc = subprocess.Popen([self.wine_run, exe], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        try:
            start = time.monotonic()
            while screen.middle() in (0, cold_launch.BLANK_WINDOW):
                if proc.poll() is not None or time.monotonic() - start > TIMEOUT_S:
                    return None
                time.sleep(0.05)
            return self.measure(exe, account)
        except OSError:
            return None
        finally:
            finish(proc, self.env)

    def stage(self, account):
        """The game's memory on its first stage, played there by stage_drive.exe."""
        env = dict(self.env)
        env["SKARN_MEMORY_ACCOUNT"] = windows_path(account)
        proc = subprocess.Popen([self.wine_run, "stage_drive.exe"], cwd=self.bin_dir, env=env,
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            for line in proc.stdout:
                if line.startswith("[stage] shown"):
                    break
            else:
                return None
            return self.measure("Skarnholt2_Game.exe", account)
        except OSError:
            return None
        finally:
            try:
                proc.stdin.write("done\n")
                proc.stdin.close()
            except OSError:
                pass
            finish(proc, self.env)


def windows_path(path):
    """A Linux path as Wine's drive Z: names it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    wine_run, env, bin_dir, project = cold_launch.sample_run(sys.argv[1], "skarn-memory-")
    try:
        screen = cold_launch.Screen()
        cold_launch.stop_wine(env)
        run = Run(wine_run, bin_dir, env)
        title_account = os.path.join(project, "account_title.txt")
        stage_account = os.path.join(project, "account_stage.txt")
        runs = (("one-quad Direct3D 9", lambda: run.first_frame(screen, "quad_first_frame.exe", bin_dir, None)),
                ("game title", lambda: run.first_frame(screen, "Skarnholt2_Game.exe", project, title_account)),
                ("game first stage", lambda: run.stage(stage_account)))
        results = {}
        for name, measure in runs:
            result = measure()
            if result is None:
                print("game memory: %s showed no picture or gave no figures within its bound" % name)
                return 1
            results[name] = result
            (peak, rss, anonymous), (committed, stacks, kernel, threads, own), held = result
            print("game memory %-20s Linux: peak working set %6.1f MB, working set %6.1f MB, anonymous %6.1f MB;"
                  " Windows: committed private %5.1f MB under Wine (%d threads' stacks %4.1f MB, their kernel"
                  " stacks %4.1f MB), %5.1f MB with the threads as Windows holds them"
                  % (name, peak / MB, rss / MB, anonymous / MB, committed / MB, threads, stacks / MB, kernel / MB,
                     own / MB))
            if held:
                for line in held[0]:
                    print("game memory %-20s account: %s" % (name, line.replace("\t", " | ")))
        quad = results["one-quad Direct3D 9"][1]
        for name, label in (("game title", "at the title"), ("game first stage", "on the stage")):
            own = results[name][1][4] - quad[4]
            wine = results[name][1][0] - quad[0]
            account = results[name][2][1]
            print("game memory %s beyond the one-quad program's: %.1f MB, %.1f MB as Wine commits threads (%.2fx)"
                  % (label, own / MB, wine / MB, wine / account))
            print("measured/raw | game memory %s, own / account | %.1f MB | %.1f MB | %.2fx | %.1fx"
                  % (label, own / MB, account / MB, own / account, GOAL))
        return 0
    finally:
        shutil.rmtree(project, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
