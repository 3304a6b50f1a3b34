#!/usr/bin/env python3
"""Checks every #include "..." of a project header against the layer table of
docs/ARCHITECTURE.md (the table whose header reads "| Folder | May include |").

A file is judged by the most specific row whose folder holds it; an include passes when it
points into that folder or into one the row's "May include" cell names, and not into a part
named after "not". Game subsystems may only name subsystems of earlier rows. Prints one line
per offence, `file:line: #include "x" -- <folder> may not include it`, and exits 1 on any.
Usage: scripts/check-layers.py [--root DIR]   (DIR: another tree with its own table)
"""
import os
import re
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
if "--root" in sys.argv:
    ROOT = os.path.abspath(sys.argv[sys.argv.index("--root") + 1])
TABLE = os.path.join("docs", "ARCHITECTURE.md")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TOKEN = re.compile(r'(not\s+)?`([^`]+)`')


def read_table():
    rows = []
    in_table = False
    with open(os.path.join(ROOT, TABLE), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) >= 2 and cells[0] == "Folder" and cells[1] == "May include":
                in_table = True
                continue
            if not in_table:
                continue
            if not line.startswith("|"):
                break
            if set(cells[0]) <= set("-: "):
                continue
            folder = TOKEN.search(cells[0])
            if not folder:
                sys.exit(f"{TABLE}:{number}: a row without a `folder`")
            allow, deny = [], []
            for negated, path in TOKEN.findall(cells[1]):
                (deny if negated else allow).append(path)
            rows.append((folder.group(2), allow, deny, number))
    if not rows:
        sys.exit(f"{TABLE}: no layer table (a header '| Folder | May include |')")
    return rows


def table_faults(rows):
    """Game rows that name a game subsystem of a later row (a cycle the table would allow)."""
    faults = []
    order = [r[0] for r in rows if r[0].startswith("game/")]
    for folder, allow, _, number in rows:
        if folder not in order:
            continue
        for path in allow:
            if path in order and order.index(path) > order.index(folder):
                faults.append(f"{TABLE}:{number}: {folder} names {path}, a later subsystem")
    return faults


def row_for(path, rows):
    best = None
    for row in rows:
        if path.startswith(row[0]) and (best is None or len(row[0]) > len(best[0])):
            best = row
    return best


def allowed(target, row):
    folder, allow, deny, _ = row
    if any(target.startswith(d) for d in deny):
        return False
    return target.startswith(folder) or any(target.startswith(a) for a in allow)


def main():
    rows = read_table()
    faults = table_faults(rows)
    tops = {r[0].split("/")[0] for r in rows}
    files = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard",
                            "*.h", "*.cpp", "*.hpp", "*.inc"], cwd=ROOT, check=True,
                           capture_output=True, text=True).stdout.split("\0")
    for path in filter(None, files):
        full = os.path.join(ROOT, path)
        if not os.path.exists(full):
            continue
        row = None
        with open(full, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m or m.group(1).split("/")[0] not in tops:
                    continue
                target = m.group(1)
                row = row or row_for(path, rows)
                if row is None:
                    faults.append(f"{path}:{number}: #include \"{target}\" -- no row of the "
                                  f"layer table holds {os.path.dirname(path)}/")
                elif not allowed(target, row):
                    faults.append(f"{path}:{number}: #include \"{target}\" -- {row[0]} may not "
                                  f"include it ({TABLE}:{row[3]})")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
