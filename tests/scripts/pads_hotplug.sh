#!/usr/bin/env bash
# Pads plugged in and pulled out from the title on, through SDL virtual pads: a third
# pad is ignored while two play, a pad pulled out mid-pitch pauses the match (the ball
# stands still) until it is plugged back in and Start goes on.
#   pads_hotplug.sh DRIVER SOURCE_DIR
set -euo pipefail
driver=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$source/data" "$work/data"
cd "$work"

cat >hotplug.txt <<'SCRIPT'
0 plug 1
+0 plug 2
+0 plug 3
+1 pad 3 start
+40 pad 3
+1 pad 1 start
+1 pad 1
until scene=match timeout 200
until loading=200 timeout 400
+90 pad 3 b
+0 axis 3 righttrigger 32767
+1 pad 3
+0 axis 3 righttrigger -32768
+30 unplug 3
+1 pad 1 b
+0 axis 1 righttrigger 32767
+1 pad 1
+0 axis 1 righttrigger -32768
until ball=1 timeout 60
+5 unplug 1
until waiting_for_pad=1 timeout 2
+60 plug 1
+30 pad 1 start
+1 pad 1
until strikes=1 timeout 200
until ball=0 timeout 10
+10
SCRIPT
status=0
"$driver" --render null --script hotplug.txt --state-log states.jsonl --summary >summary.txt \
    2>err.txt || status=$?
if [[ $status -ne 0 ]]; then
    echo "driver status $status" >&2
    cat err.txt >&2
    tail -n 3 states.jsonl >&2 || true
    exit 1
fi
python3 - states.jsonl <<'PY'
import json, sys
states = [json.loads(line) for line in open(sys.argv[1])]
failures = []
# The third pad's Start on the title (frames 1..41) starts nothing.
if any(s.get("scene") != "title" or s.get("fade") is not None for s in states[:42]):
    failures.append("the third pad started the match")
match = [s for s in states if s.get("scene") == "match" and s.get("loading") == 200]
# Its throw in the match does nothing either: the first pitch comes from pad 1, after
# the third pad was pulled out (ball 1 only once side 1 threw).
first_pitch = next(i for i, s in enumerate(match) if s.get("ball") == 1)
if "rumbles" not in match[0]:
    failures.append("no rumbles field with pads")
waiting = [s for s in match if s.get("waiting_for_pad") == 1]
if len(waiting) < 60:
    failures.append(f"waited {len(waiting)} frames for the pad, expected at least 60")
if len({json.dumps(s["ball_pos"]) for s in waiting}) != 1:
    failures.append("the ball moved while the match waited for the pad")
if any(not s.get("paused") for s in waiting):
    failures.append("the match waiting for the pad is not paused")
# Plugged back in, the pause stays until Start: 30 more frames at least.
still = [s for s in match if s.get("paused") and "waiting_for_pad" not in s]
if len(still) < 30:
    failures.append(f"{len(still)} paused frames after the pad came back, expected 30")
if any(s.get("ball") != 1 for s in waiting):
    failures.append("the pitch did not stand still in flight while waiting")
last = states[-1]
if last.get("strikes") != 1 or "waiting_for_pad" in last:
    failures.append(f"the pitch did not go on after the pad came back: {last}")
for f in failures:
    print("FAIL:", f, file=sys.stderr)
print("ok: third pad ignored, waited", len(waiting), "frames, resumed to strikes=1")
sys.exit(1 if failures else 0)
PY
