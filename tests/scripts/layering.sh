#!/usr/bin/env bash
# The layering check passes on the tree and, on a fixture tree with a match file
# reaching SDL and a cycle between match/ and scenes/, fails naming exactly those;
# the README's copy of cmake/platform_files.txt is the file's.
#   layering.sh SOURCE_DIR
set -uo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/test_lib.sh"
root=$1
check=$root/scripts/check-layers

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

# The README quotes the list of platform files as it is.
while read -r line; do
    [[ -z $line || $line == "#"* ]] && continue
    grep -qxF "$line" "$root/README.md" || fail "README.md does not quote the platform line: $line"
done <"$root/cmake/platform_files.txt"

[[ $failures -eq 0 ]]
