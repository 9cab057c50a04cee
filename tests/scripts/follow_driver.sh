#!/usr/bin/env bash
# Follow shots and recorded input through the headless driver over the generated data.
#   follow_driver.sh DRIVER SOURCE_DIR replay
#     --record-script: a bot run of a few thousand frames and a placement script with
#     drags and wheel turns, each recorded and played again: the state logs (and the
#     sound logs) of both runs are byte for byte the same.
#   follow_driver.sh DRIVER SOURCE_DIR shots
#     Whole bot matches, recorded: every follow shot in them ends as the camera rig's
#     rule says (follow_shots.py), with at least one hit, out, foul and home-run shot
#     ending by the rule (seeds 1, 2, 3 until they have all four); the checker catches
#     changed copies of the run (follow_shots_faults.py); and W or AT held beside the
#     key that skipped a real shot keeps that shot running in a replay.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/test_lib.sh"
driver=$1 source=$2 mode=$3
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$source/data" "$work/data"
cd "$work"

cpu_seconds() {  # cpu_seconds COMMAND...: runs it, prints its user+system seconds
    local before after
    before=$(awk '{ print $14 + $15 + $16 + $17 }' /proc/$$/stat)
    "$@"
    after=$(awk '{ print $14 + $15 + $16 + $17 }' /proc/$$/stat)
    echo $(((after - before) / $(getconf CLK_TCK))) >cpu.txt
}

only_changes() {  # only_changes SCRIPT: no key or mouse line repeats the one before it
    awk '/^#/ { next }
        { rest = $0; sub(/^[0-9]+ */, "", rest) }
        $2 == "wheel" { next }
        $2 == "mouse" { if (rest == mouse) bad = 1; mouse = rest; next }
        { if (rest == keys) bad = 1; keys = rest }
        END { exit bad }' "$1"
}

replay() {
    while IFS='|' read -r args message; do
        # shellcheck disable=SC2086
        check "status 2 for: $args" test "$(status_of $args)" -eq 2
        check "... saying: $message" grep -qF -- "$message" err.txt
    done <<'CASES'
--bot --record-script|--record-script needs a value
--script same.txt --record-script same.txt|would overwrite the script it plays
--check-assets --record-script r.txt|--record-script excludes --check-assets
--preview data/model/RDX/ball.RDX --shot p.png --record-script r.txt|--record-script excludes --preview
--bot --record-script no/such/dir/r.txt|cannot write the script no/such/dir/r.txt
CASES

    # The bot's own input, recorded and played back.
    local frames=5000
    "$driver" --bot --seed 1 --frames $frames --record-script bot.txt --state-log bot.jsonl \
        --sound-log bot.sound >/dev/null
    "$driver" --script bot.txt --frames $frames --state-log again.jsonl \
        --sound-log again.sound >/dev/null
    check "the bot's run reached a batted ball" grep -q '"ball":2' bot.jsonl
    check "the recorded script holds keys and the cursor" \
        test "$(grep -c '^[0-9]* [A-Z0-9]' bot.txt)" -gt 10 -a "$(grep -c ' mouse ' bot.txt)" -gt 0
    check "the recording names its length" grep -qx "# $frames frames: replay with --frames $frames" bot.txt
    check "only changes have a line" only_changes bot.txt
    check "the replay's state log is the bot's, byte for byte" cmp bot.jsonl again.jsonl
    check "so is its sound log" cmp bot.sound again.sound

    # A placement script with waits, drags and wheel turns: recorded, the waits become
    # frames, and the replay is the same.
    cat >place.txt <<'SCRIPT'
0 Z
+5
until ball=0 timeout 2000
+10 LCTRL
+5
+5 mouse 470 340
+5 LMB
+2 mouse 474.25 344.5
+2 mouse 478 348
+1 wheel 2
+1 wheel -3
+1 LMB Q
+20
+10 mouse 300 300
+10 RMB
+5 LCTRL
+30
SCRIPT
    "$driver" --script place.txt --record-script place_rec.txt --state-log place.jsonl >/dev/null
    frames=$(wc -l <place.jsonl)
    "$driver" --script place_rec.txt --frames "$frames" --state-log place_again.jsonl >/dev/null
    check "the placement run turned a basket" grep -q '"grabbing":true' place.jsonl
    check "both wheel turns are in the recording" \
        test "$(grep -cE '^[0-9]+ wheel (2|-3)$' place_rec.txt)" -eq 2
    check "the replayed placement run is the same" cmp place.jsonl place_again.jsonl
}

shots() {
    local runs=() seed status=1 cpu=""
    for seed in 1 2 3; do
        cpu_seconds "$driver" --bot --seed $seed --render null --record-script "m$seed.txt" \
            --state-log "m$seed.jsonl" >/dev/null
        cpu+=" seed $seed: $(cat cpu.txt) s"
        runs+=("m$seed.jsonl" "m$seed.txt")
        status=0
        python3 "$scripts/follow_shots.py" --list --need-natural hit,out,foul,home_run \
            "${runs[@]}" >shots.txt || status=$?
        [[ $status -ne 3 ]] && break
    done
    echo "whole matches (CPU):$cpu"
    grep -v '^episode ' shots.txt
    check "every follow shot of the matches ended by the rule or a skipping key, and each kind ended by the rule" \
        test "$status" -eq 0

    python3 "$scripts/follow_shots_faults.py" m1.jsonl m1.txt >faults.txt || true
    grep -c '^ok' faults.txt | sed 's/^/faults caught: /'
    check "the checker reports every changed copy of the run" \
        bash -c '! grep FAIL "$0" >&2 && grep -q "^ok" "$0"' faults.txt

    # Live: W, then AT, held beside the key that skipped a real shot of seed 1. The
    # match follows the recording up to that frame; from there the shot must run on.
    local keep nth=0 kind end
    for keep in W AT; do
        nth=$((nth + 1))
        kind="" end=""
        read -r kind end < <(awk -v n=$nth '$1 == "episode" && $2 == "m1.jsonl" &&
            $4 == "skipped" && ++i == n { print $3, $6 }' shots.txt) || true
        if [[ -z $end ]]; then
            check "seed 1 has a skipped shot to hold $keep in" false
            continue
        fi
        awk -v e="$end" -v k="$keep" '$1 == e && $2 != "mouse" && $2 != "wheel" { $0 = $0 " " k; n++ }
            { print } END { exit n != 1 }' m1.txt >"keep$keep.txt" ||
            check "the skip of the $kind shot ending in frame $end is a key line" false
        "$driver" --script "keep$keep.txt" --frames $((end + 2000)) --state-log "keep$keep.jsonl" >/dev/null
        check "$keep beside the skipping key keeps the $kind shot of frame $end running" \
            grep -q "^{\"frame\":$end,.*\"ball\":4," "keep$keep.jsonl"
        check "... and every shot of that replay ends by the rule" \
            python3 "$scripts/follow_shots.py" "keep$keep.jsonl" "keep$keep.txt"
    done
}

"$mode"
if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
