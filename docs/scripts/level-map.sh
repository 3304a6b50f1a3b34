#!/usr/bin/env bash
# Screenshots of the level map at 540 x 960, 320 x 480 and 1280 x 720, on a data folder whose player has won
# levels 1 to 536 (best stars 3, 2, 1, 3, ... by level) and plays 537: the map opens from the
# settings pop-up's main-menu row scrolled to level 537; a third picture after a tap on the
# locked level 540. Needs xvfb-run and the sqlite3 command.
#   docs/scripts/level-map.sh [build/release/bin/tumblix]
set -euo pipefail
cd "$(dirname "$0")/../.."
tumblix="${1:-build/release/bin/tumblix}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

dir="$work/data"
printf 'wait 0.2\nquit\n' >"$work/quit.txt"
"$tumblix" --headless --seed 1 --data-dir "$dir" --script "$work/quit.txt" >/dev/null 2>&1
record='{"currentLevel":537,"levelDict":{'
for i in $(seq 1 536); do
    stars=(3 2 1 3 3)
    record+="\"$i\":{\"playCount\":1,\"starCount\":${stars[$((i % 5))]}}"
    [ "$i" -lt 536 ] && record+=","
done
record+='}}'
sqlite3 "$dir/prefs.sqlite" "insert or replace into prefs(key, type, value) values
    ('LevelData', 'string', '$record')"

cat >"$work/map.txt" <<'S'
wait 1.5
click SettingsButton
wait 0.8
click MainMenuButton
wait 1.2
screenshot OUT
quit
S
for size in 540x960 320x480 1280x720; do
    cp -r "$dir" "$work/data-$size"
    sed "s|OUT|docs/level-map-$size.png|" "$work/map.txt" >"$work/map-$size.txt"
    xvfb-run -a -s "-screen 0 2048x2048x24" "$tumblix" --data-dir "$work/data-$size" --seed 1 --loading-duration 0.1 \
        --width "${size%x*}" --height "${size#*x}" --script "$work/map-$size.txt" 2>/dev/null
done
# A tap on a locked level: the map stays and says why.
sed -e 's|screenshot OUT|click Level_540\nwait 0.4\nscreenshot docs/level-map-locked-tap.png|' \
    "$work/map.txt" >"$work/map-locked.txt"
cp -r "$dir" "$work/data-locked"
xvfb-run -a "$tumblix" --data-dir "$work/data-locked" --seed 1 --loading-duration 0.1 \
    --script "$work/map-locked.txt" 2>/dev/null
echo "wrote docs/level-map-540x960.png, docs/level-map-320x480.png, docs/level-map-1280x720.png, docs/level-map-locked-tap.png"
