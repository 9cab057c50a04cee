#!/usr/bin/env bash
# A whole match from the title to the result screen and back, played by the bot on two
# virtual pads alone (no key, no mouse): pad 1 plays side 1 and pad 2 side 2 through
# SDL's controller path, placement included (the pad's pointer, A to take hold).
#   pads_bot_match.sh DRIVER SOURCE_DIR
set -euo pipefail
driver=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$source/data" "$work/data"
cd "$work"
"$driver" --render null --bot --bot-pads --seed 2 --state-log states.jsonl --summary \
    >summary.json 2>err.txt || { cat err.txt >&2; exit 1; }
python3 - states.jsonl summary.json <<'PY'
import json, sys
failures = []
scenes = []
grabbed = placed = 0
last_match = None
for line in open(sys.argv[1]):
    s = json.loads(line)
    if not scenes or scenes[-1] != s["scene"]:
        scenes.append(s["scene"])
    if s["scene"] == "match":
        last_match = s
        grabbed += bool(s.get("grabbing"))
        placed += bool(s.get("placement"))
if scenes != ["title", "match", "winner", "title"]:
    failures.append(f"scenes {scenes}")
if last_match is None or last_match.get("result", 0) == 0:
    failures.append("the match ended without a result")
if placed == 0 or grabbed == 0:
    failures.append(f"no placement with the pads (placement frames {placed}, held {grabbed})")
if last_match is not None and last_match.get("rumbles", 0) == 0:
    failures.append("the pads never shook")
totals = json.loads(open(sys.argv[2]).read())["match"]
if totals["pitches"] < 50:
    failures.append(f"only {totals['pitches']} pitches")
for f in failures:
    print("FAIL:", f, file=sys.stderr)
print(f"ok: {' -> '.join(scenes)} on pads alone; {totals['innings']} innings, "
      f"{totals['runs1']}-{totals['runs2']}, {totals['pitches']} pitches, "
      f"{grabbed} frames holding a basket")
sys.exit(1 if failures else 0)
PY
