#!/usr/bin/env bash
# The layering check passes on the tree and, on a fixture tree with a match file
# reaching SDL and a cycle between match/ and scenes/, fails naming exactly those.
#   layering.sh SOURCE_DIR
set -uo pipefail
root=$1
check=$root/scripts/check-layers
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

out=$("$check" "$root" 2>&1) || fail "the tree breaks its layers:"$'\n'"$out"
echo "$out"

fixture=$root/tests/layering/fixture
status=0
out=$("$check" "$fixture" 2>&1) || status=$?
echo "$out"
[[ $status -ne 0 ]] || fail "the fixture passed"
expected=(
    "match/pitch.h:5: match may not include SDL.h (SDL)"
    "scenes/result.h:4: scenes may not include match/pitch.h (match)"
    "cycle between match, scenes"
)
for line in "${expected[@]}"; do
    grep -qxF "$line" <<<"$out" || fail "the fixture's report lacks: $line"
done
# match on base is allowed: the only problems are the three above.
problems=$(grep -c -v '^check-layers:' <<<"$out")
[[ $problems -eq ${#expected[@]} ]] || fail "the fixture gave $problems problems, not ${#expected[@]}"

[[ $failures -eq 0 ]]
