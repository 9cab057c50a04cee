#!/usr/bin/env bash
# The title and the result screen with pads alone: a pad's right shoulder (the X key's
# action) starts a match against the computer from the title; the computer plays both
# sides to the end; the result screen waits until a button of the second pad goes down,
# then returns to the title.
#   pads_result.sh DRIVER SOURCE_DIR
set -euo pipefail
driver=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$source/data" "$work/data"
cd "$work"

cat >result.txt <<'SCRIPT'
0 plug 1
+0 plug 2
+0 pad 1 rightshoulder
+1 pad 1
until scene=match timeout 200
until scene=winner timeout 200000
+200 pad 2 b
+1 pad 2
until scene=title timeout 300
+5
SCRIPT
"$driver" --render null --script result.txt --cpu normal --cpu-other normal \
    --state-log states.jsonl >/dev/null 2>err.txt || { cat err.txt >&2; exit 1; }

python3 - states.jsonl <<'PY'
import json, sys
states = [json.loads(line) for line in open(sys.argv[1])]
failures = []
scenes = []
for s in states:
    if not scenes or scenes[-1][0] != s["scene"]:
        scenes.append([s["scene"], 0])
    scenes[-1][1] += 1
names = [name for name, _ in scenes]
if names != ["title", "match", "winner", "title"]:
    failures.append(f"scenes {names}")
match = [s for s in states if s["scene"] == "match" and s.get("loading") == 200]
if not match or "cpu1" not in match[-1] or "cpu2" not in match[-1]:
    failures.append("the match was not started through the computer entry")
if match and match[-1].get("result", 0) == 0:
    failures.append("the match did not end with a result")
winner_frames = dict((name, n) for name, n in scenes).get("winner", 0)
if winner_frames < 200:
    failures.append(f"the result screen left after {winner_frames} frames, before the pad's press")
for f in failures:
    print("FAIL:", f, file=sys.stderr)
print(f"ok: {' -> '.join(names)}; the result screen stayed {winner_frames} frames until pad 2's B")
sys.exit(1 if failures else 0)
PY
