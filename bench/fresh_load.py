#!/usr/bin/env python3
"""The first load of each program in a fresh process, against the raw read of the
same files into one kept buffer (bench/load_bench.cpp, --fresh).

One process writes the large project (--make-project); then each run starts one
process for the editor's load and one for the game's, each a process that does
nothing before its load but start. The two programs take turns in either order,
and within a process the raw side comes first in every other run, so that both
sides meet the machine as it is at that moment. Printed: each step's median load
and raw read, the range of the processes' ratios, and for tools/bench.sh's table
one line a program:

    measured/raw | editor load, fresh process | <ms> | <ms> | <ratio> | 1.5

(the ratio of the two sides' medians).

usage: fresh_load.py BUILD_DIR [RUNS]   (BUILD_DIR holds bin/; 8 runs by default)
"""
import os
import statistics
import subprocess
import sys

GOAL = 1.5
TIMEOUT_S = 300


def run(build, args):
    here = os.path.dirname(os.path.abspath(__file__))
    wine_run = os.path.join(here, "..", "tools", "wine-run.sh")
    env = dict(os.environ, SKARN_BUILD=build)
    done = subprocess.run([wine_run, "skarn_bench.exe"] + args, cwd=os.path.join(build, "bin"), env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=TIMEOUT_S)
    if done.returncode != 0:
        sys.stderr.write(done.stderr)
        raise SystemExit("fresh_load: skarn_bench.exe %s failed (%d)" % (" ".join(args), done.returncode))
    return done.stdout


def parse(text):
    """(steps in order as (name, load ms, raw ms or None), (total load ms, total raw ms, MB),
    (ms of the raw buffer's first touch, its MB))."""
    steps, total, pages = [], None, None
    for line in text.splitlines():
        f = [x.strip() for x in line.split("|")]
        if len(f) >= 6 and f[0] == "fresh" and f[2] == "step":
            steps.append((f[3], float(f[4]), None if f[5] == "-" else float(f[5])))
        elif len(f) >= 6 and f[0] == "fresh" and f[2] == "total":
            total = (float(f[3]), float(f[4]), float(f[5]))
        elif len(f) >= 5 and f[0] == "fresh" and f[2] == "pages":
            pages = (float(f[3]), float(f[4]))
    if total is None or pages is None:
        raise SystemExit("fresh_load: no total in\n" + text)
    return steps, total, pages


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    run(build, ["--make-project"])
    results = {"editor": [], "game": []}
    for i in range(runs):
        order = ["editor", "game"] if i % 2 == 0 else ["game", "editor"]
        for program in order:
            args = ["--fresh=" + program] + (["--raw-first"] if (i // 2) % 2 else [])
            results[program].append(parse(run(build, args)))
    lines = []
    for program in ("editor", "game"):
        got = results[program]
        print("\n%s's first load in a fresh process, medians of %d processes (%.1f MB)" %
              (program, len(got), got[0][1][2]))
        print("%-22s %10s %10s %8s" % ("step", "load ms", "raw ms", "ratio"))
        for k, (name, _, _) in enumerate(got[0][0]):
            load = statistics.median(r[0][k][1] for r in got)
            if got[0][0][k][2] is None:
                print("%-22s %10.2f %10s %8s" % (name, load, "-", "-"))
                continue
            raw = statistics.median(r[0][k][2] for r in got)
            print("%-22s %10.2f %10.2f %8.2f" % (name, load, raw, load / raw if raw > 0 else 0))
        load = statistics.median(r[1][0] for r in got)
        raw = statistics.median(r[1][1] for r in got)
        ratios = sorted(r[1][0] / r[1][1] for r in got)
        print("%-22s %10.2f %10.2f %8.2f   (processes %.2f-%.2fx, loads %.1f-%.1f ms)" %
              ("total", load, raw, load / raw, ratios[0], ratios[-1], min(r[1][0] for r in got),
               max(r[1][0] for r in got)))
        pages = statistics.median(r[2][0] for r in got)
        print("%-22s %10.2f ms for the raw buffer's %.1f MB of fresh pages (%.2f ms a MB)" %
              ("fresh pages", pages, got[0][2][1], pages / got[0][2][1]))
        lines.append("measured/raw | %s load, fresh process | %.2f ms | %.2f ms | %.2f | %.1f" %
                     (program, load, raw, load / raw, GOAL))
    print()
    for line in lines:
        print(line)
    sys.stdout.flush()


if __name__ == "__main__":
    main()
