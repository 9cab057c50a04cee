#!/usr/bin/env bash
# What the players see, end to end through the headless driver over the generated
# data: the placement toggle, a batted ball's follow shot handing the ball back after
# the 80-frame counter, the camera's side of the centre line, and the keys that skip
# a follow shot or do not.
#   view_driver.sh DRIVER SOURCE_DIR
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/test_lib.sh"
driver=$1 source=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$source/data" "$work/data"
cd "$work"

# field LOG NAME: "frame value" per line; arrays keep their brackets.
field() {
    sed -n "s/^{\"frame\":\([0-9]*\),.*\"$2\":\(\[[^]]*\]\|[^,}]*\).*/\1 \2/p" "$1"
}
# value LOG FRAME NAME
value() { field "$1" "$3" | awk -v f="$2" '$1 == f { print $2 }'; }

# Into the match, past the change fade that holds the first pitch back.
intro='0 Z
+5
until ball=0 timeout 2000'

# --- Placement toggle: only the fielding side's Ctrl, only while the ball is held.
cat >toggle.txt <<SCRIPT
$intro
+10 RCTRL
+5
+5 LCTRL
+10
+5 LCTRL
+5
+100 1
+3
+3 W
+3
until ball=1 timeout 300
+2 LCTRL
+5
SCRIPT
"$driver" --script toggle.txt --state-log toggle.jsonl >/dev/null
start=$(field toggle.jsonl ball | awk '$2 == 0 { print $1; exit }')
placement() { value toggle.jsonl "$1" placement; }
check "the batting side's Ctrl does nothing" test "$(placement $((start + 12)))" = false
check "the fielding side's Ctrl switches placement on" test "$(placement $((start + 20)))" = true
check "holding Ctrl does not switch it back" test "$(placement $((start + 29)))" = true
check "the free top view is up high" \
    bash -c '[[ "$0" == \[0,1201,0\] ]]' "$(value toggle.jsonl $((start + 25)) camera_eye)"
check "a second press switches it off" test "$(placement $((start + 36)))" = false
pitched=$(field toggle.jsonl ball | awk '$2 == 1 { print $1; exit }')
check "no toggle while the ball is pitched" \
    test "$(field toggle.jsonl placement | awk -v f="$pitched" '$1 >= f && $2 == "true"' | wc -l)" -eq 0

# --- The mouse in placement mode: basket 2 (at -30, -20) lies under (470, 340) in the
# free top view. Drag it, turn it two notches for 20 frames, let go, then reset all.
cat >drag.txt <<SCRIPT
$intro
+10 LCTRL
+5
+5 mouse 470 340
+5 LMB
+2 mouse 474 344
+2 mouse 478 348
+2 mouse 482 352
+1 wheel 2
+20
+10 mouse 300 300
+10 RMB
+5
SCRIPT
"$driver" --script drag.txt --state-log drag.jsonl >/dev/null
start=$(field drag.jsonl placement | awk '$2 == "true" { print $1; exit }')
baskets() {  # the seven baskets of a frame as x,z,angle,x,z,angle,...
    sed -n "s/^{\"frame\":$1,.*\"baskets\":\[\(.*\)\],\"grabbing\".*/\1/p" drag.jsonl | tr -d '[]'
}
after=$(baskets $((start + 45)))
check "the grabbed basket was dragged and turned by 20 x 0.05 ($after)" \
    bash -c 'echo "$0" | awk -F, "{ exit !(\$7 != -30 && \$8 != -20 && \$9 > 0.600 && \$9 < 0.602) }"' "$after"
check "every other basket stayed" bash -c '[[ "$0" == 40,-49,*,25,-25,*,*,*,*,-40,-55,*,-60,40,*,0,53,*,60,49,* ]]' "$after"
check "a grab shows while the button is held" test "$(value drag.jsonl $((start + 18)) grabbing)" = true
check "the right button put every basket back" \
    test "$(baskets $((start + 70)) | cut -d, -f7-9)" = "-30,-20,-0.398999989"

# --- A batted ball: one pitch, the swing released at a fixed frame after the throw.
batted() {  # batted NAME KEYS_DURING_THE_SHOT
    cat >"$1.txt" <<SCRIPT
$intro
+100 1
+3
+3 W
+3
until ball=1 timeout 300
+5 RO
+69
until ball=4 timeout 900
+1 $2
+5
until ball=0 timeout 900
+5
SCRIPT
    "$driver" --script "$1.txt" --state-log "$1.jsonl" >/dev/null
}

batted shot ""
dead=$(field shot.jsonl ball | awk '$2 == 4' | wc -l)
check "the ball was hit and died" test "$dead" -gt 0
# The counter runs 80 down to 0 over the dead frames, one step a frame once it moves,
# and the ball goes back in the frame after it reached 0.
counts=$(paste <(field shot.jsonl ball) <(field shot.jsonl follow) |
    awk '$2 == 4 { seen = 1; print $4; next } $2 == 0 && seen { print $4; exit }' |
    uniq | tr '\n' ' ')
check "the follow counter counts 80 down to 0 before the ball goes back" \
    bash -c '[[ "$0" == "80 79 "*" 2 1 0 " ]]' "$counts"
check "the counter never skips a number" \
    bash -c 'echo "$0" | tr " " "\n" | sed "/^$/d" | awk "NR > 1 && \$1 != prev - 1 { bad = 1 } { prev = \$1 } END { exit bad }"' "$counts"
back=$(paste <(field shot.jsonl ball) <(field shot.jsonl follow) |
    awk '$2 == 0 && $4 == 0 { print $1 }' | tail -n 1)
check "the ball is handed back with the counter at 0" test -n "$back"
# Batted frames: the camera stands at x = -65 while the ball was on the positive side
# at the start of the frame (the state line shows the ball after its update, so the
# camera of a line goes with the ball of the line before).
side=$(paste <(field shot.jsonl ball_pos) <(field shot.jsonl camera_eye) <(field shot.jsonl ball) |
    awk '{ split($2, b, /[][,]/); split($4, e, /[][,]/)
           if ($6 == 2 && prevState == 2) { want = prevX > 0 ? -65 : 65; n++; if (e[2] != want) bad++ }
           prevX = b[2]; prevState = $6 }
         END { print n + 0, bad + 0 }')
check "the batted view stands on the far side of the centre line ($side)" \
    bash -c '[[ "$0" =~ ^[1-9][0-9]*\ 0$ ]]' "$side"

batted skip Z
check "another key skips the follow shot at once" \
    test "$(field skip.jsonl ball | awk '$2 == 4' | wc -l)" -eq 1
batted keep W
check "W does not skip the follow shot" \
    test "$(field keep.jsonl ball | awk '$2 == 4' | wc -l)" -eq "$dead"
batted keep2 AT
check "the right cluster's W does not skip it either" \
    test "$(field keep2.jsonl ball | awk '$2 == 4' | wc -l)" -eq "$dead"

if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
