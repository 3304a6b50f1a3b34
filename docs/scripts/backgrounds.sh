#!/usr/bin/env bash
# Screenshots of the three game backgrounds and of the touch recording mode, each on a fresh
# data folder whose current level has the tube count wanted (4, 5 and 6 tubes on the shipped
# level file: levels 1, 6 and 13). Needs xvfb-run and the sqlite3 command.
#   docs/scripts/backgrounds.sh [build/release/bin/tumblix]
set -euo pipefail
cd "$(dirname "$0")/../.."
tumblix="${1:-build/release/bin/tumblix}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A data folder at level $1: a headless start makes the store, then the level is set in it.
prepare() {
    local dir="$work/level$1"
    printf 'wait 0.2\nquit\n' >"$work/quit.txt"
    "$tumblix" --headless --seed 1 --data-dir "$dir" --script "$work/quit.txt" >/dev/null 2>&1
    sqlite3 "$dir/prefs.sqlite" "insert or replace into prefs(key, type, value) values
        ('LevelData', 'string', '{\"currentLevel\":$1,\"levelDict\":{}}')"
    echo "$dir"
}

shot() {  # level, picture, extra flags...
    local level="$1" picture="$2"
    shift 2
    local dir
    dir="$(prepare "$level")"
    printf 'wait 1.5\nscreenshot %s\nquit\n' "$picture" >"$work/shot.txt"
    xvfb-run -a "$tumblix" --data-dir "$dir" --seed 1 --loading-duration 0.1 \
        --script "$work/shot.txt" "$@" 2>/dev/null
}

shot 1 docs/background-0.png
shot 6 docs/background-1.png
shot 13 docs/background-2.png

# Mid-drag with the hand: the drag from tube 1 to tube 4 starts at 1.5 s (frame 90) and moves
# over 8 frames; frame 95 is half way.
dir="$(prepare 6)"
xvfb-run -a "$tumblix" --data-dir "$dir" --seed 1 --loading-duration 0.1 --record-touches \
    --script docs/scripts/record-touches.txt --frames 95 --screenshot docs/record-touches.png \
    2>/dev/null
echo "wrote docs/background-0.png, -1, -2 and docs/record-touches.png"
