#!/usr/bin/env bash
# The driver's bot: its options are checked (a bad seed ends with status 2), the same
# seed plays the same frames twice, another seed plays differently, and the bot gets
# from the title into the match and pitches, swings and puts balls in play.
#   bot_driver.sh DRIVER SOURCE_DIR
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/test_lib.sh"
driver=$1 source=$2
cd "$source"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Bad bot options end with status 2 and say why.
while IFS='|' read -r args message; do
    # shellcheck disable=SC2086
    check "status 2 for: $args" test "$(status_of $args)" -eq 2
    check "... saying: $message" grep -qF -- "$message" "$work/err.txt"
done <<'CASES'
--bot --seed abc|--seed: "abc" is not a number
--bot --seed -1|--seed: "-1" is not a number
--bot --seed 4294967296|from 0 to 4294967295
--bot --seed 1.5|--seed: "1.5" is not a number
--bot --seed|--seed needs a value
--seed 3|--seed needs --bot
--bot --script /dev/null|--script excludes --bot
--bot=1|--bot takes no value
CASES
check "the largest seed is accepted" test "$(status_of --bot --seed 4294967295 --frames 3)" -eq 0

# 9000 frames: the title, the loading screen and the first pitches of the match.
frames=9000
"$driver" --bot --seed 7 --frames $frames --state-log "$work/a.jsonl" --summary >"$work/a.txt"
"$driver" --bot --seed 7 --frames $frames --state-log "$work/b.jsonl" --summary >"$work/b.txt"
"$driver" --bot --seed 8 --frames $frames --state-log "$work/c.jsonl" >/dev/null
check "the same seed plays the same frames" cmp -s "$work/a.jsonl" "$work/b.jsonl"
check "... and the same totals" cmp -s "$work/a.txt" "$work/b.txt"
check "another seed plays differently" bash -c '! cmp -s "$0" "$1"' "$work/a.jsonl" "$work/c.jsonl"
check "the bot starts the match from the title" grep -q '"scene":"match","fade":null,"loading":200,"ball"' "$work/a.jsonl"
number() { grep -o "\"$1\":[0-9]*" "$work/a.txt" | tail -n 1 | cut -d: -f2; }
check "the bot pitched" test "$(number pitches)" -gt 5
inplay=$(($(number single) + $(number double) + $(number triple) + $(number home_run) + \
    $(number out_area) + $(number caught) + $(number infield_out) + $(number foul)))
check "the batter put balls in play" test "$inplay" -gt 2
check "the summary carries the seed and the totals" grep -q '"seed":7,"match":{"result":0,' "$work/a.txt"
check "the pitcher slid along the rubber" grep -q '"pitcher_x":[1-6]\.' "$work/a.jsonl"
check "the batter swung" grep -q '"swing":0\.[1-9]' "$work/a.jsonl"

echo "$failures failed"
exit $((failures > 0))
