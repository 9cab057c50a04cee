#!/usr/bin/env bash
# The key help with one side on its pad and the other on the keyboard, drawn with
# OpenGL: side 1 (fielding, last used its pad) shows the pad's buttons in the pitcher
# cells, side 2 (batting, keys only) the key caps in the batter cells; the speed picked
# with the pad is lit in the pad's picture too.
#   pads_key_help.sh DRIVER PNG_TOOL SOURCE_DIR
set -euo pipefail
driver=$1 png=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$source/data" "$work/data"
cd "$work"

cat >help.txt <<'SCRIPT'
0 plug 1
+0 pad 1 start
+1 pad 1
until scene=match timeout 200
until loading=200 timeout 400
# Side 1 touches its pad (B picks a speed, no throw); side 2 presses a key of its own.
+90 pad 1 b
+0 PERIOD
+1 pad 1
+0
+20
SCRIPT
"$driver" --render null --script help.txt --state-log states.jsonl >/dev/null
frames=$(wc -l <states.jsonl)
shot=$((frames - 5))
"$driver" --render gl --script help.txt --shot "$shot:help.png" >/dev/null

# The pad picture's buttons are dark plastic (0x2A2F3A); no key cap has that colour.
body=2a2f3a
speed1=$("$png" probe help.png 235 150 267 182 $body | cut -d' ' -f2)  # side 1, pad
batter=$("$png" probe help.png 92 410 156 442 $body | cut -d' ' -f2)   # side 2, keys
echo "pad-body pixels: pitcher's speed 1 cell $speed1, batter's cells $batter"
[[ $speed1 -ge 100 ]] || { echo "FAIL: side 1's pitcher cell shows no pad button" >&2; exit 1; }
[[ $batter -eq 0 ]] || { echo "FAIL: side 2's batter cells show pad buttons" >&2; exit 1; }
# B picked speed 3: its button is lit (amber 0x8A5A00 inside an amber ring), the others not.
lit=8a5a00
speed3=$("$png" probe help.png 299 150 331 182 $lit | cut -d' ' -f2)
speed1lit=$("$png" probe help.png 235 150 267 182 $lit | cut -d' ' -f2)
echo "lit pad-button pixels: speed 3 cell $speed3, speed 1 cell $speed1lit"
[[ $speed3 -ge 50 ]] || { echo "FAIL: the picked speed's pad button is not lit" >&2; exit 1; }
[[ $speed1lit -eq 0 ]] || { echo "FAIL: speed 1's pad button is lit" >&2; exit 1; }
