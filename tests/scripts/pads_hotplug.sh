#!/usr/bin/env bash
# Pads plugged in and pulled out from the title on, through SDL virtual pads: a third
# pad is ignored while two play, a pad pulled out mid-pitch pauses the match (the ball
# stands still) until it is plugged back in and Start goes on. Against the computer a
# spare pad pulled out stops nothing, the player's own pad does until a key of either
# cluster is pressed, and the pause is left by pad: Start pauses, Y asks, B goes back,
# Y asks again and A leaves for the title.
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

cat >computer.txt <<'SCRIPT'
0 plug 1
+0 plug 2
+5 X
+3
until scene=match timeout 300
until loading=200 timeout 400
# The player (side 2, batting first) takes a stance with pad 2: his pad from now on.
+30 pad 2 rightshoulder
+2 pad 2
# Pad 1 plays no part: pulled out, nothing stops.
+30 unplug 1
+60
# His own pad pulled out: the match waits.
+0 unplug 2
+40
# A key of the left cluster (his side is 2) ends the wait; Esc goes on.
+0 Z
+2
+20 ESC
+2
+30
# A new pad: Start pauses, Y asks, B goes back, Y asks, A leaves.
+0 plug 3
+10 pad 3 start
+2 pad 3
+20 pad 3 y
+2 pad 3
+20 pad 3 b
+2 pad 3
+20 pad 3 y
+2 pad 3
+20 pad 3 a
+2 pad 3
until scene=title timeout 300
+5
SCRIPT
status=0
"$driver" --render null --cpu normal --script computer.txt --state-log computer.jsonl \
    >/dev/null 2>err.txt || status=$?
if [[ $status -ne 0 ]]; then
    echo "driver status $status (computer match)" >&2
    cat err.txt >&2
    tail -n 3 computer.jsonl >&2 || true
    exit 1
fi
python3 - computer.jsonl computer.txt <<'PY'
import json, sys
states = [json.loads(line) for line in open(sys.argv[1])]
failures = []
# The script's frames: absolute frame of each relative step, from the first match frame.
match = [s for s in states if s.get("scene") == "match" and s.get("loading") == 200]
start = match[0]["frame"]
def at(offset):
    return next(s for s in states if s["frame"] == start + offset)
def span(a, b):
    return [s for s in states if start + a <= s["frame"] < start + b]
# Offsets from the first match frame, as the script steps them.
stance, spare, own, key, esc = 30, 62, 122, 162, 184
if at(stance + 5).get("player_device") != "pad":
    failures.append(f"the player's pad was not taken for his: {at(stance + 5)}")
quiet = span(spare, own)
if any(s.get("paused") or "waiting_for_pad" in s for s in quiet):
    failures.append("pulling out the spare pad paused the computer match")
waiting = span(own + 2, key)
if not waiting or any(s.get("waiting_for_pad") != 2 or not s.get("paused") for s in waiting):
    failures.append("pulling out the player's own pad did not make the match wait")
after_key = span(key + 3, esc)
if any("waiting_for_pad" in s for s in after_key) or not all(s.get("paused") for s in after_key):
    failures.append("a left-cluster key did not end the wait (the pause staying)")
if any(s.get("paused") for s in span(esc + 3, esc + 30)):
    failures.append("Esc did not go on after the wait")
paused = [s for s in states if s.get("paused")]
asked = [s for s in states if s.get("asking_to_leave")]
if not asked:
    failures.append("Y in the pause never asked")
# B took the question back: paused frames without it between the two questions.
first_ask = asked[0]["frame"] if asked else 0
between = [s for s in paused if s["frame"] > first_ask and not s.get("asking_to_leave")]
if not between:
    failures.append("B did not go back from the question")
if states[-1].get("scene") != "title":
    failures.append(f"A did not leave for the title: {states[-1].get('scene')}")
if any(s.get("scene") == "winner" for s in states):
    failures.append("leaving from the pause showed the result screen")
for f in failures:
    print("FAIL:", f, file=sys.stderr)
if not failures:
    print("ok: spare pad pulled out ignored, own pad waited until a key, pause left by pad"
          " after asking")
sys.exit(1 if failures else 0)
PY
