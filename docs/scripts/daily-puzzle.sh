#!/usr/bin/env bash
# Screenshots of the daily puzzle in a window under Xvfb at 540 x 960, on a fresh data folder with
# the date fixed to 2027-01-04 (a 4-tube board, par 8): the level map with its daily button, the
# daily board with its par, the daily's win (its pop-up with the par, streak and days), then back
# on the map and level 1 won (its pop-up with the daily button). Needs xvfb-run.
#   docs/scripts/daily-puzzle.sh [build/release/bin/tumblix]
set -euo pipefail
cd "$(dirname "$0")/../.."
tumblix="${1:-build/release/bin/tumblix}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

{
    printf 'wait 1.5\nclick SettingsButton\nwait 0.8\nclick MainMenuButton\nwait 1.2\n'
    printf 'screenshot docs/daily-level-map.png\nclick DailyButton\nwait 2\n'
    printf 'screenshot docs/daily-board.png\n'
    # The day's solution, as the run's trace line "daily" gives it.
    for move in 1:3 1:4 1:4 1:3 2:3 2:4 2:4 2:3; do
        printf 'drag %s %s\nwait 0.5\n' "${move%:*}" "${move#*:}"
    done
    printf 'wait 4\nscreenshot docs/daily-won.png\nclick NextButton\nwait 2\nclick CloseButton\n'
    grep -v '^quit' tests/scripts/level1_win.txt
    printf 'screenshot docs/daily-level-completed.png\nquit\n'
} >"$work/daily.txt"
xvfb-run -a -s "-screen 0 2048x2048x24" "$tumblix" --data-dir "$work/data" --seed 1 \
    --loading-duration 0.1 --date 2027-01-04 --script "$work/daily.txt" 2>/dev/null
