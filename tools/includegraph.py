#!/usr/bin/env python3
"""The tree's includes as a graph of files, and the circles in it.

A file here is a header with its source (game/engine/app.h and app.cpp are one
node, game/engine/app). An arrow A -> B says that A's header or source includes
B's header. A circle is a set of nodes that reach one another along the arrows:
A includes B while B, or a file B includes, includes A. The smallest circle is a
pair: A's source including B's header while B's source includes A's.

  tools/includegraph.py                 the circles of the whole tree, one a line
  tools/includegraph.py --dot FILE      the arrows as a DOT file besides
  tools/includegraph.py --arrows        the arrows as text, one node a line
  tools/includegraph.py --check DIR...  exits 1 when a circle holds two nodes of the
                                        DIRs: their files reach one another, directly
                                        or through files of other folders

Only includes written with quotes are followed, each as a path from the tree's
root (the project's own form). Paths may be given as folders under the root:
--only DIR... keeps the nodes of those folders alone in the drawing and the circles.
"""

import argparse
import os
import re
import sys

SOURCE_FOLDERS = ("base", "model", "framework", "audio", "editor", "game", "resources", "bench", "tests")
EXTENSIONS = (".h", ".hpp", ".cpp", ".c", ".rc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def node_of(path):
    return os.path.splitext(path)[0]


def read_includes(root, path):
    with open(os.path.join(root, path), "rb") as f:
        text = f.read(4 * 1024 * 1024).decode("utf-8", "replace")
    return INCLUDE.findall(text)


def build_graph(root):
    files = []
    for folder in SOURCE_FOLDERS:
        for top, dirs, names in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(names):
                if name.endswith(EXTENSIONS):
                    files.append(os.path.relpath(os.path.join(top, name), root).replace(os.sep, "/"))
    present = set(files)
    arrows = {}
    for path in files:
        source = node_of(path)
        targets = arrows.setdefault(source, set())
        for included in read_includes(root, path):
            if included in present and node_of(included) != source:
                targets.add(node_of(included))
    return arrows


def circles(arrows):
    """The strongly connected sets of two nodes or more (Tarjan, without recursion)."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    found = []
    counter = 0
    for start in sorted(arrows):
        if start in index:
            continue
        work = [(start, iter(sorted(arrows.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(arrows.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == node:
                        break
                if len(members) > 1:
                    found.append(sorted(members))
    return sorted(found)


def pairs_in(members, arrows):
    """The pairs of a circle that include each other directly."""
    inside = set(members)
    return sorted((a, b) for a in members for b in arrows.get(a, ()) if b in inside and a < b and a in arrows.get(b, ()))


def in_folders(node, folders):
    return any(node == f or node.startswith(f + "/") for f in folders)


def write_dot(path, arrows, found):
    in_circle = {n for members in found for n in members}
    lines = ["digraph includes {", "  rankdir=BT;", "  node [shape=box, fontsize=10];"]
    for node in sorted(arrows):
        colour = ", color=red" if node in in_circle else ""
        lines.append('  "%s" [label="%s"%s];' % (node, node, colour))
    for node in sorted(arrows):
        for target in sorted(arrows[node]):
            lines.append('  "%s" -> "%s";' % (node, target))
    lines.append("}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--dot", help="write the arrows as a DOT file")
    parser.add_argument("--arrows", action="store_true", help="print the arrows, one node a line")
    parser.add_argument("--only", nargs="+", metavar="DIR", help="keep the nodes of these folders alone")
    parser.add_argument("--check", nargs="+", metavar="DIR", help="fail on a circle holding two nodes of these folders")
    args = parser.parse_args()

    arrows = build_graph(args.root)
    if args.only:
        arrows = {n: {t for t in ts if in_folders(t, args.only)} for n, ts in arrows.items() if in_folders(n, args.only)}
    found = circles(arrows)
    if args.dot:
        write_dot(args.dot, arrows, found)
    if args.arrows:
        for node in sorted(arrows):
            print("%s -> %s" % (node, " ".join(sorted(arrows[node]))))

    checked = [c for c in found if not args.check or sum(in_folders(n, args.check) for n in c) >= 2]
    for members in checked:
        print("circle of %d: %s" % (len(members), " ".join(members)))
        for a, b in pairs_in(members, arrows):
            print("  %s and %s include each other" % (a, b))
    if args.check:
        if checked:
            print("includes go in a circle in %s" % " ".join(args.check), file=sys.stderr)
            return 1
        print("no circle in %s" % " ".join(args.check))
    return 0


if __name__ == "__main__":
    sys.exit(main())
