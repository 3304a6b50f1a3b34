#!/usr/bin/env bash
# Takes the play-loop screenshots of docs/ in a window under Xvfb. The drag lines are made from
# the level file's stored solutions, so the script follows whatever levels the file holds.
#   docs/scripts/play-loop-shots.sh [build/release/bin/tumblix]
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build/release/bin/tumblix}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# gen LEVELFILE: reads "level N [extra]" / other lines on stdin and writes a script: "level N"
# becomes the drags of level N's solution (after `extra` back-and-forth moves that change
# nothing, for a result with fewer stars) and the waits of the win; other lines pass as they are.
gen() {
    python3 -c "$GEN_PROGRAM" "$1"
}
GEN_PROGRAM='
import json, sys
levels = {l["Id"]: l for l in json.load(open(sys.argv[1]))}
for line in sys.stdin:
    words = line.split()
    if words[:1] != ["level"]:
        sys.stdout.write(line)
        continue
    level = levels[int(words[1])]
    extra = int(words[2]) if len(words) > 2 else 0
    print("# level %d\nwait 2.5" % level["Id"])
    first = level["SolveInfo"][0]
    for _ in range(extra):
        a, b = first["sourceTube"], first["targetTube"]
        print("drag %d %d\nwait 0.6\ndrag %d %d\nwait 0.6" % (a, b, b, a))
    for move in level["SolveInfo"]:
        print("drag %d %d\nwait 0.6" % (move["sourceTube"], move["targetTube"]))
    print("wait 1.6")
'

shot() {  # shot NAME SCRIPT [resources]
    local data="$work/$1"
    local extra=()
    if [ -n "${3:-}" ]; then extra=(--resources "$3"); fi
    timeout 300 xvfb-run -a "$game" --data-dir "$data" --seed 1 --script "$2" "${extra[@]}"
}

levels=resources/Json/Levels.json
gen "$levels" > "$work/three.txt" <<'S'
wait 2
level 1
wait 2.5
screenshot docs/playloop-three-stars.png
quit
S
gen "$levels" > "$work/one.txt" <<'S'
wait 2
level 1 2
wait 2.5
screenshot docs/playloop-one-star.png
quit
S
gen "$levels" > "$work/long.txt" <<'S'
wait 2
level 1
click NextButton
level 2
click NextButton
level 3
click NextButton
level 4
ad close
wait 0.5
click NextButton
level 5
click NextButton
wait 0.8
click RateStar3
wait 0.3
screenshot docs/playloop-rate-us.png
click CloseButton
click NextButton
level 6
ad close
wait 0.5
click NextButton
level 7
click NextButton
level 8
ad close
wait 3
screenshot docs/playloop-bonus.png
click ClaimButton
click NextButton
wait 2.5
click SettingsButton
wait 1
screenshot docs/playloop-settings.png
quit
S
small=tests/fixtures/startup
gen "$small/Json/Levels.json" > "$work/max.txt" <<'S'
wait 2
level 1
click NextButton
level 2
click NextButton
level 3
click NextButton
wait 0.3
screenshot docs/playloop-max-level.png
quit
S
shot three "$work/three.txt"
shot one "$work/one.txt"
shot long "$work/long.txt"
shot max "$work/max.txt" "$small"
