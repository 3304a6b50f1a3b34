#!/bin/bash
# second-copy.sh [DATA_DIR]: on one X display, a first copy of the game holds the data folder
# and a second copy started on it says why it stops, in its terminal and in a window. After 3 s
# the screen is written to second-copy.png with ImageMagick's `import` (xwd and convert also
# do), then both copies end. Run from inside docs/ under a display, e.g.
#   xvfb-run -a -s "-screen 0 900x600x24" scripts/second-copy.sh
set -u
bin="${TUMBLIX:-../build/release/bin/tumblix}"
data="${1:-/tmp/tumblix-second-copy}"
rm -rf "$data"
mkdir -p "$data"
"$bin" --data-dir "$data" --seed 1 --width 320 --height 480 >/dev/null 2>&1 &
first=$!
sleep 4
"$bin" --data-dir "$data" --seed 1 &
second=$!
sleep 3
import -window root second-copy.png
kill "$second" "$first" 2>/dev/null
wait
