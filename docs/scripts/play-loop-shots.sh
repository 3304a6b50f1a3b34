#!/usr/bin/env bash
# Takes the play-loop screenshots of docs/ in a window under Xvfb. The drag lines are made from
# the level file's stored solutions, so the script follows whatever levels the file holds.
#   docs/scripts/play-loop-shots.sh [build/release/bin/tumblix]
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build/release/bin/tumblix}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# gen LEVELFILE OUT < script: writes OUT, the script with its "level N [extra]" lines turned
# into level N's solution (docs/scripts/expand-levels.cmake).
gen() {
    cat > "$2.in"
    cmake -DLEVELS="$1" -DINPUT="$2.in" -DOUTPUT="$2" -P docs/scripts/expand-levels.cmake
}

shot() {  # shot NAME SCRIPT [resources]
    local data="$work/$1"
    local extra=()
    if [ -n "${3:-}" ]; then extra=(--resources "$3"); fi
    timeout 300 xvfb-run -a "$game" --data-dir "$data" --seed 1 --script "$2" "${extra[@]}"
}

levels=resources/Json/Levels.json
gen "$levels" "$work/three.txt" <<'S'
wait 2
level 1
wait 2.5
screenshot docs/playloop-three-stars.png
quit
S
gen "$levels" "$work/one.txt" <<'S'
wait 2
level 1 2
wait 2.5
screenshot docs/playloop-one-star.png
quit
S
gen "$levels" "$work/long.txt" <<'S'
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
# The shipped resources with the three levels of the start-up fixture.
small="$work/small"
cp -r resources "$small"
cp tests/fixtures/startup/Json/Levels.json "$small/Json/Levels.json"
gen "$small/Json/Levels.json" "$work/max.txt" <<'S'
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
