#!/usr/bin/env bash
# The match's key help drawn with each keyboard's caps (the driver's GL renderer): the
# same frame with JIS and with US caps differs only in a few caps (side 2's swing cap
# at the batter's box among them), and each matches the frame drawn the same way again.
#   key_caps_shots.sh DRIVER PNG_TOOL SOURCE_DIR
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/test_lib.sh"
driver=$1 png=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$source/data" "$work/data"
cd "$work"
cat >match.txt <<'SCRIPT'
0 Z
+1
until scene=match timeout 200
until loading=200 timeout 400
+60
SCRIPT
for caps in jis us; do
    "$driver" --render gl --script match.txt --key-caps $caps --frames 400 \
        --shot "399:$caps.png" >/dev/null 2>err.txt || { cat err.txt >&2; exit 1; }
done
"$driver" --render gl --script match.txt --key-caps us --frames 400 --shot 399:again.png \
    >/dev/null 2>err.txt || { cat err.txt >&2; exit 1; }
read -r same_mean same_max < <("$png" diff us.png again.png)
[[ $same_max == 0 ]] || fail "the same frame drawn twice differs ($same_mean $same_max)"
read -r mean max < <("$png" diff jis.png us.png)
# Side 2 bats in the first half: its swing cap sits at x 128-160, y 410-442.
read -r jis_cap _ < <("$png" mean jis.png 128 410 160 442)
read -r us_cap _ < <("$png" mean us.png 128 410 160 442)
read -r jis_rest _ < <("$png" mean jis.png 300 200 640 400)
read -r us_rest _ < <("$png" mean us.png 300 200 640 400)
((max > 100)) || fail "JIS and US caps draw the same frame (largest difference $max)"
awk -v m="$mean" 'BEGIN { exit !(m < 0.5) }' || fail "JIS and US frames differ over much of the picture (mean $mean)"
((jis_cap != us_cap)) || fail "side 2's swing cap looks the same with both caps ($jis_cap)"
((jis_rest == us_rest)) || fail "the field away from the key help differs ($jis_rest, $us_rest)"
echo "ok: JIS and US key help differ in the caps only (mean $mean, largest $max; swing cap $jis_cap vs $us_cap)"
((failures == 0))
