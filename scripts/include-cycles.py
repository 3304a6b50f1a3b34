#!/usr/bin/env python3
"""Counts the include cycles between the game's subsystems (the folders of game/).

Each subsystem is a node; a file of game/A that includes a header of game/B is an edge A -> B.
A cycle is a closed path through distinct subsystems (A -> B -> A is one, A -> B -> C -> A
another); the script prints every one, with one include that makes each edge, then the number
of pairs of subsystems that include each other and, last, the number of cycles.
Usage: scripts/include-cycles.py [--quiet] [--root DIR]   (DIR: another checkout; exit status 0)
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
if "--root" in sys.argv:
    ROOT = sys.argv[sys.argv.index("--root") + 1]
INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([^/"]+)/')


def edges():
    found = {}
    game = os.path.join(ROOT, "game")
    for folder in sorted(os.listdir(game)):
        path = os.path.join(game, folder)
        if not os.path.isdir(path):
            continue
        for dirpath, _, files in os.walk(path):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(dirpath, name)
                with open(full, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m and m.group(1) != folder:
                            where = f"{os.path.relpath(full, ROOT)}:{number}"
                            found.setdefault((folder, m.group(1)), where)
    return found


def cycles(graph):
    """Every elementary cycle once, each started at its smallest node."""
    out = []
    nodes = sorted(graph)

    def walk(start, node, path, seen):
        for nxt in sorted(graph.get(node, ())):
            if nxt == start:
                out.append(path[:])
            elif nxt > start and nxt not in seen:
                seen.add(nxt)
                path.append(nxt)
                walk(start, nxt, path, seen)
                path.pop()
                seen.remove(nxt)

    for start in nodes:
        walk(start, start, [start], {start})
    return out


def main():
    quiet = "--quiet" in sys.argv
    found = edges()
    graph = {}
    for a, b in found:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    result = cycles(graph)
    if not quiet:
        for cycle in result:
            ring = cycle + [cycle[0]]
            print(" -> ".join(ring))
            for a, b in zip(ring, ring[1:]):
                print(f"    {a} -> {b}: {found[(a, b)]}")
    mutual = sorted({tuple(sorted(pair)) for pair in found if pair[::-1] in found})
    print(f"pairs of game subsystems that include each other: {len(mutual)}")
    print(f"include cycles between game subsystems: {len(result)}")


if __name__ == "__main__":
    main()
