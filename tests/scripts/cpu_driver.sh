#!/usr/bin/env bash
# The computer opponent on the headless driver: the title's Z path is the same with or
# without the computer menu touched; the menu's choice reaches the match; a player who
# bats and touches nothing gets no pitch until his first batting key; a player who
# only takes his stance strikes out against the computer's pitches; a player who
# fields sees the computer swing; a recorded match replays to the same state log; Esc
# pauses a match (nothing moves, the picture is dimmed with its words) and Q leaves
# it for the title; yes to the title's quit question ends the run.
#   cpu_driver.sh DRIVER PNG_TOOL SOURCE_DIR
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/test_lib.sh"
driver=$1 png=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$source/data" "$work/data"
cd "$work"

# Bad options end with status 2 and say why.
while IFS='|' read -r args message; do
    # shellcheck disable=SC2086
    check "status 2 for: $args" test "$(status_of $args)" -eq 2
    check "... saying: $message" grep -qF -- "$message" "$work/err.txt"
done <<'CASES'
--cpu hard|--cpu: easy, normal or strong, not "hard"
--cpu normal --cpu-side 3|--cpu-side: 1 or 2, not "3"
--cpu-side 2|--cpu-side requires --cpu
--cpu-other easy|--cpu-other requires --cpu
--ready-batter|--ready-batter needs --cpu
--cpu normal --cpu-other medium|--cpu-other: easy, normal or strong
--seed 3|--seed needs --bot or --cpu
CASES

# Z's path from the title: the same frames and sounds whether or not the computer
# menu was used before.
printf '30 Z\n+2\nuntil loading=200 timeout 600\n+30\n' >z.txt
printf '3 3\n+2\n+2 D\n+2\n+2 1\n+2\n+2 A\n+2\n30 Z\n+2\nuntil loading=200 timeout 600\n+30\n' >menu_z.txt
"$driver" --script z.txt --state-log z.jsonl --sound-log z.snd
"$driver" --script menu_z.txt --state-log menu_z.jsonl --sound-log menu_z.snd
check "Z after the menu keys: the same state log" cmp -s z.jsonl menu_z.jsonl
check "... and the same sound log" cmp -s z.snd menu_z.snd
check "... a match of two players (no computer)" bash -c '! grep -q "\"cpu" z.jsonl'
check "... the siren sounded" grep -q "silen.wav" z.snd

# The menu's choice reaches the match: keys pressed on the title, the computer's side
# and strength that the match reports.
while IFS='|' read -r keys expected; do
    : >choice.txt
    frame=5
    for key in $keys; do
        printf '%d %s\n+2\n' "$frame" "$key" >>choice.txt
        frame=$((frame + 4))
    done
    printf '%d X\n+2\nuntil loading=200 timeout 600\n+5\n' "$frame" >>choice.txt
    "$driver" --script choice.txt --summary >choice.json
    check "title keys '$keys': $expected" grep -qF "$expected" choice.json
    check "... the match began with side 2 batting" grep -q '"batting":2' choice.json
done <<'CASES'
|"cpu1":"normal"
1 D|"cpu2":"easy"
3 A|"cpu1":"strong"
D 2 3|"cpu2":"strong"
CASES
printf '5 X\n+2\nuntil loading=200 timeout 600\n+5\n' >x.txt
"$driver" --script x.txt --cpu strong --cpu-side 2 --summary >preset.json
check "--cpu strong --cpu-side 2 chooses for the title" grep -qF '"cpu2":"strong"' preset.json

# The player bats first and touches nothing: the computer holds the ball for him, 20
# seconds and more, and says so; his first batting key (a stance) brings the pitch.
printf '5 X\n+2\nuntil loading=200 timeout 600\n+1200\n+1 Z\n+2\nuntil ball=1 timeout 600\n+2\n' \
    >idle.txt
"$driver" --script idle.txt --cpu normal --cpu-side 1 --state-log idle.jsonl --summary >idle.json
idle_start=$(grep -m1 -n '"loading":200,"ball"' idle.jsonl | cut -d: -f1)
first_pitch=$(grep -m1 -n '"ball":1,' idle.jsonl | cut -d: -f1 || true)
check "an idle batter: no pitch for 1200 frames" test "$((${first_pitch:-0} - idle_start))" -gt 1200
check "... while the computer waits for him" grep -q '"batter_ready":false,"waiting_for_batter":true' idle.jsonl
ready_at=$(grep -m1 -n '"batter_ready":true' idle.jsonl | cut -d: -f1 || true)
check "... his stance key made him ready" test -n "$ready_at"
check "... and the pitch came after it" test "${first_pitch:-0}" -gt "${ready_at:-100000}"
# The same wait with --ready-batter: the computer pitches at once.
"$driver" --script idle.txt --cpu normal --cpu-side 1 --ready-batter --state-log ready.jsonl
ready_pitch=$(grep -m1 -n '"ball":1,' ready.jsonl | cut -d: -f1 || true)
check "--ready-batter: the pitch comes within 300 frames" \
    test "$((${ready_pitch:-100000} - $(grep -m1 -n '"loading":200,"ball"' ready.jsonl | cut -d: -f1)))" -lt 300

# The player bats first and does nothing but hold his stance key (ready for every
# pitch): the computer pitches until he is out, which without a ball in play can only
# be by three strikes.
printf '5 X\n+2\nuntil loading=200 timeout 600\n+1 Z\nuntil outs=1 timeout 20000\n+5\n' >bat.txt
"$driver" --script bat.txt --cpu normal --cpu-side 1 --state-log bat.jsonl --summary >bat.json
check "the player struck out" grep -q '"batting":2,"strikes":0,"balls":[0-3],"outs":1' bat.json
before_out=$(grep -B1 -m1 '"outs":1' bat.jsonl | head -n 1)
check "... the frame before the out had two strikes" grep -q '"strikes":2' <<<"$before_out"
check "... the computer threw" grep -q '"ball":1,' bat.jsonl
check "... the computer held keys" grep -q '"cpu_keys":[1-9]' bat.jsonl
check "... the player never swung" bash -c '! grep -q "\"swing\":0\.[0-9]*[1-9]" "$0"' bat.jsonl

# The player fields first and pitches with the other cluster's keys (0 and @, side 2's):
# they act for his side 1, and the computer bats and swings.
{
    printf '5 X\n+2\nuntil loading=200 timeout 600\n'
    for _ in $(seq 1 12); do printf '+90 0 AT\n+2\nuntil ball=0 timeout 4000\n'; done
    printf '+5\n'
} >field.txt
"$driver" --script field.txt --cpu normal --cpu-side 2 --state-log field.jsonl --summary >field.json
check "the other cluster pitched for the player" grep -q '"ball":1,' field.jsonl
check "the computer bats" grep -q '"batting":2' field.json
check "... and swung" grep -q '"batting":2,.*"swing":0\.[0-9]*[1-9]' field.jsonl

# A match against the computer, recorded, replays from the player's input and the seed.
"$driver" --bot --cpu normal --seed 4 --frames 12000 --record-script rec.txt \
    --state-log recorded.jsonl
"$driver" --script rec.txt --cpu normal --seed 4 --frames 12000 --ready-batter \
    --state-log replayed.jsonl
check "the replay has the recorded state log" cmp -s recorded.jsonl replayed.jsonl
check "... with the computer's keys in it" grep -q '"cpu_keys":[1-9]' replayed.jsonl
"$driver" --script rec.txt --cpu normal --seed 5 --frames 12000 --ready-batter \
    --state-log other.jsonl
check "another seed: the computer plays differently" bash -c '! cmp -s "$0" "$1"' \
    recorded.jsonl other.jsonl

# Pause: Esc while the ball flies, 100 frames paused, Esc again, then later Esc, Q (the
# question) and Q again (yes).
cat >pause.txt <<'SCRIPT'
0 Z
+1
until loading=200 timeout 600
+90 3 W
+1
until ball=1 timeout 60
+3 ESC
+1
+100 ESC
+1
until ball=0 timeout 600
+30 ESC
+1
+10 Q
+1
+10 Q
+1
until scene=title timeout 400
+5
SCRIPT
"$driver" --script pause.txt --state-log pause.jsonl --sound-log pause.snd --summary >pause.json
paused=$(grep -c '"paused":true' pause.jsonl || true)
check "the match was paused for 110 frames" test "$paused" -ge 110
# Every field but the frame number (and the fade to the title after Q) stays as it was
# while paused.
grep '"paused":true' pause.jsonl | sed 's/^{"frame":[0-9]*,//; s/"fade":[^,]*,//' |
    sed 's/,"asking_to_leave":true//' | sort -u >paused_states.txt
check "... nothing changed while paused (two pauses, one state each)" test "$(wc -l <paused_states.txt)" -eq 2
check "... the second asked before leaving" grep -q '"asking_to_leave":true' pause.jsonl
first=$(grep -m1 -n '"paused":true' pause.jsonl | cut -d: -f1)
check "... the ball was still flying when paused" \
    grep -q '"ball":1,' <(sed -n "${first}p" pause.jsonl)
after=$(awk -v n="$first" 'NR > n && !/"paused":true/ { print; exit }' pause.jsonl)
check "... and flew on after Esc" grep -q '"ball":1,' <<<"$after"
check "the sounds paused and went on" grep -q 'op=pause' pause.snd
check "... and went on" grep -q 'op=resume' pause.snd
check "Q in the pause returned to the title" grep -q '"scene":"title"' pause.json
check "... without a result screen" bash -c '! grep -q "\"scene\":\"winner\"" "$0"' pause.jsonl

# The paused picture: dimmed, with the word and its keys over it.
shot_frame=$(($(grep -m1 '"paused":true' pause.jsonl | grep -o '"frame":[0-9]*' | cut -d: -f2) + 50))
before_frame=$((shot_frame - 52))
"$driver" --script pause.txt --render gl --frames $((shot_frame + 1)) \
    --shot "$before_frame:running.png" --shot "$shot_frame:paused.png"
read -r running_top _ < <("$png" mean running.png 0 0 640 140)
read -r paused_top _ < <("$png" mean paused.png 0 0 640 140)
check "the paused picture is dimmed ($running_top -> $paused_top)" \
    test "$((paused_top * 10))" -lt "$((running_top * 6))"
read -r _ word_white < <("$png" mean paused.png 192 150 448 246)
read -r _ keys_white < <("$png" mean paused.png 110 280 530 336)
check "... with the word in white ($word_white pixels)" test "$word_white" -gt 300
# The two choices' words are white text (the keys under them pale blue).
check "... and the choices' words ($keys_white pixels)" test "$keys_white" -gt 150

# Esc on the title asks whether to quit; left and Enter answer yes: the driver's run
# ends after that frame, status 0, its last state line saying so, long before the
# script's end.
cat >quit.txt <<'SCRIPT'
10 ESC
+1
until menu_panel=quit timeout 5
+1 LEFT
+1
until menu_row=0 timeout 5
+1 ENTER
+1
+1000
SCRIPT
check "yes to the quit question ends the driver's run with status 0" \
    test "$(status_of --script quit.txt --state-log quit.jsonl)" -eq 0
check "... after the frame that says quit" test "$(tail -n 1 quit.jsonl | grep -c '"quit":true')" -eq 1
check "... once" test "$(grep -c '"quit":true' quit.jsonl)" -eq 1
check "... long before the script's end" test "$(wc -l <quit.jsonl)" -lt 100

echo "$failures failed"
exit $((failures > 0))
