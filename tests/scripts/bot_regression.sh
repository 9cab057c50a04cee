#!/usr/bin/env bash
# The bot's matches with seeds 1 to 3 end exactly as recorded in
# tests/data/bot_seed_N.json. A change that alters how a match plays fails here;
# scripts/update-bot-regression records the new results on purpose. Every batted
# ball of the three matches also gets exactly one call (one_call_per_play.py), and
# every released sound is freed when its last one-shot ends (released_sounds.py).
#   bot_regression.sh DRIVER SOURCE_DIR
set -euo pipefail
driver=$1 source=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$source"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pids=()
for seed in 1 2 3; do
    "$driver" --bot --seed "$seed" --render null --summary --state-log "$work/$seed.jsonl" \
        --sound-log "$work/$seed.sounds" >"$work/$seed.json" 2>"$work/$seed.err" &
    pids+=($!)
done
failures=0
for i in 0 1 2; do
    seed=$((i + 1))
    if ! wait "${pids[$i]}"; then
        echo "FAIL: seed $seed: the driver failed: $(cat "$work/$seed.err")" >&2
        failures=$((failures + 1))
    elif ! cmp -s "$work/$seed.json" "tests/data/bot_seed_$seed.json"; then
        echo "FAIL: seed $seed differs from tests/data/bot_seed_$seed.json" >&2
        echo "  recorded: $(grep -o '"match":{[^}]*}' "tests/data/bot_seed_$seed.json")" >&2
        echo "  now:      $(grep -o '"match":{[^}]*}' "$work/$seed.json")" >&2
        failures=$((failures + 1))
    else
        echo "ok: seed $seed as recorded: $(grep -o '"match":{[^}]*}' "$work/$seed.json")"
    fi
done
logs=()
for seed in 1 2 3; do logs+=("$work/$seed.jsonl" "$work/$seed.sounds"); done
if python3 "$here/one_call_per_play.py" "${logs[@]}"; then
    echo "ok: one call for every batted ball"
else
    echo "FAIL: a batted ball got more or less than one call" >&2
    failures=$((failures + 1))
fi
sounds=()
for seed in 1 2 3; do sounds+=("$work/$seed.sounds"); done
if python3 "$here/released_sounds.py" "${sounds[@]}"; then
    echo "ok: every released sound freed when its voices went silent"
else
    echo "FAIL: a released sound was freed at the wrong frame or never" >&2
    failures=$((failures + 1))
fi
exit $((failures > 0))
