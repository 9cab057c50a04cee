#!/usr/bin/env bash
# Practice sessions on the headless driver: the options and their errors; batting
# practice played by the bot, its tally checked against the plays its state lines
# show (each pitch counted once, as what its call was) and its pitches all at the
# chosen speed; the board never counts, the side never changes, the session never
# ends; the computer waits for a scripted batter and a pitch not swung at is called
# "no_swing"; pitching practice against the strong computer batter; Esc and Q, Q leave a
# session for the title; the timing cue stays out of two-player state lines.
#   practice_driver.sh DRIVER SOURCE_DIR
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/test_lib.sh"
driver=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$source/data" "$work/data"
cd "$work"

while IFS='|' read -r args message; do
    # shellcheck disable=SC2086
    check "status 2 for: $args" test "$(status_of $args)" -eq 2
    check "... saying: $message" grep -qF -- "$message" "$work/err.txt"
done <<'CASES'
--practice fielding|--practice: batting or pitching, not "fielding"
--practice batting --practice-speed 6|--practice-speed: 1 to 5, or 0 or mixed, not "6"
--practice-speed 3|--practice-speed requires --practice
--practice pitching --practice-steered|--practice-speed and --practice-steered need --practice batting
--practice batting --cpu strong|--cpu with --practice: only pitching practice has a computer batter
--practice pitching --cpu normal --cpu-side 2|--cpu-side excludes --practice
--practice batting --bot|--practice never ends: --bot needs --frames N
--practice pitching --ready-batter|--ready-batter: only batting practice has a player batting
CASES

# The plays of a state log against its last tally: pitches (held -> pitched),
# contacts (pitched -> batted), each call by the frame it first shows, and the board
# that never counts.
cat >tally.py <<'PY'
import json, sys
path, mode, speed = sys.argv[1], sys.argv[2], float(sys.argv[3])
lines = [json.loads(l) for l in open(path) if '"ball"' in l]
seen = dict(pitches=0, contacts=0, hits=0, home_runs=0, fouls=0, outs=0)
problems = []
last = None
for s in lines:
    if s.get("mode") != mode:
        problems.append("frame %d: mode %r" % (s["frame"], s.get("mode")))
    if s["outs"] or s["strikes"] or s["balls"] or s["inning"] != 1 or s["result"] or s["batting"] != 2:
        problems.append("frame %d: the board counted: %r" % (s["frame"], s))
    if last is not None:
        if last["ball"] == 0 and s["ball"] == 1:
            seen["pitches"] += 1
            if speed and abs(s["ball_speed"] - speed) > 1e-6:
                problems.append("frame %d: a pitch at %s" % (s["frame"], s["ball_speed"]))
        if last["ball"] == 1 and s["ball"] == 2:
            seen["contacts"] += 1
        if s["announcement"] != last["announcement"]:
            name = {1: "hits", 2: "outs", 4: "fouls", 5: "home_runs"}.get(s["announcement"])
            if name:
                seen[name] += 1
    last = s
t = last["practice"]
counted = dict(pitches=t["pitches"], contacts=t["contacts"],
               hits=t["singles"] + t["doubles"] + t["triples"], home_runs=t["home_runs"],
               fouls=t["fouls"], outs=t["outs"])
if counted != seen:
    problems.append("tally %r, plays seen %r" % (counted, seen))
outcomes = t["strikes"] + t["balls"] + t["fouls"] + t["outs"] + t["hits"]
in_flight = 1 if last["ball"] != 0 else 0
if not (t["pitches"] - in_flight <= outcomes <= t["pitches"]):
    problems.append("%d pitches but %d outcomes" % (t["pitches"], outcomes))
if t["hits"] != t["singles"] + t["doubles"] + t["triples"] + t["home_runs"]:
    problems.append("hits %r" % t)
if t["best_streak"] < t["streak"] or t["best_streak"] > t["hits"]:
    problems.append("streak %r" % t)
judged = last["timing"]["judged"]
if not (t["pitches"] - 2 <= judged <= t["pitches"]):
    problems.append("%d pitches but %d timing calls" % (t["pitches"], judged))
calls = sorted({s["timing"]["call"] for s in lines})
print(json.dumps(dict(tally=t, calls=calls)))
for p in problems[:10]:
    print("problem:", p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY

# Batting practice, the bot batting against pitches at speed 3 (1.12 a frame).
"$driver" --practice batting --practice-speed 3 --bot --seed 4 --frames 9000 \
    --state-log bat.jsonl --summary >bat.json
check "batting practice: the tally matches the plays" python3 tally.py bat.jsonl batting_practice 1.12
python3 tally.py bat.jsonl batting_practice 1.12 >bat_tally.json || true
check "... a few pitches were thrown" python3 -c '
import json, sys; t = json.load(open(sys.argv[1]))["tally"]; sys.exit(t["pitches"] < 10)' bat_tally.json
check "... the bat met some of them" python3 -c '
import json, sys; t = json.load(open(sys.argv[1]))["tally"]; sys.exit(t["contacts"] < 3)' bat_tally.json
check "... and its swings were called on time" python3 -c '
import json, sys; c = json.load(open(sys.argv[1]))["calls"]
sys.exit("on_time" not in c)' bat_tally.json
check "... the computer pitched from side 1" grep -q '"cpu1":"normal"' bat.json
check "... still going at the end" grep -q '"scene":"match"' bat.json

# Steered pitches at a mix of speeds: not all at one speed.
"$driver" --practice batting --practice-speed mixed --practice-steered --bot --seed 2 \
    --frames 6000 --state-log mixed.jsonl >/dev/null
check "mixed speeds: the tally matches the plays" python3 tally.py mixed.jsonl batting_practice 0
check "... more than one pitch speed" python3 -c '
import json, sys
speeds, last = set(), None
for l in open(sys.argv[1]):
    s = json.loads(l)
    if "ball" in s and last is not None and last["ball"] == 0 and s["ball"] == 1:
        speeds.add(s["ball_speed"])
    last = s if "ball" in s else last
sys.exit(len(speeds) < 2)' mixed.jsonl

# A scripted batter: no pitch until a batting key; then a pitch he lets pass.
cat >wait.txt <<'SCRIPT'
0
until loading=200 timeout 600
+600 Z
+2
until ball=1 timeout 600
until ball=0 timeout 600
+90
SCRIPT
"$driver" --practice batting --script wait.txt --state-log wait.jsonl --summary >wait.json
start=$(grep -m1 -n '"loading":200,"ball"' wait.jsonl | cut -d: -f1)
first_pitch=$(grep -m1 -n '"ball":1,' wait.jsonl | cut -d: -f1 || true)
check "the computer waits for the batter (600 frames)" \
    test "$((${first_pitch:-0} - start))" -gt 600
check "... and says so" grep -q '"waiting_for_batter":true' wait.jsonl
check "a pitch not swung at: no_swing" grep -q '"call":"no_swing"' wait.json
check "... and counted as one pitch, a strike or a ball" python3 -c '
import json, sys; t = json.load(open(sys.argv[1]))["practice"]
sys.exit(not (t["pitches"] == 1 and t["strikes"] + t["balls"] == 1))' wait.json

# A scripted swing, wound before the pitch: let go 3 frames into it (early, by the
# frames to the window's start), or held until the pitch is called and let go 4
# frames later (late, by the frames past the window's end).
while IFS='|' read -r name hold expected; do
    printf '0\n+1\nuntil loading=200 timeout 600\n+10 Z\n+2\n+10 C\nuntil ball=1 timeout 600\n%b\n' \
        "$hold" >"$name.txt"
    "$driver" --practice batting --practice-speed 2 --script "$name.txt" --summary >"$name.json"
    check "a swing let go $name: $expected" python3 -c '
import json, sys
s = json.load(open(sys.argv[1])); t = s["timing"]; first, last = t["window"]
expected = {"early": first - t["release"], "late": t["release"] - last}[sys.argv[2]]
sys.exit(not (t["call"] == sys.argv[2] and t["frames"] == expected > 0 and t["judged"] == 1))' \
        "$name.json" "$expected"
done <<'CASES'
early|+3\nuntil ball=0 timeout 600\n+2|early
late|until ball=0 timeout 600\n+4\n+2|late
CASES

# Pitching practice, the bot pitching to the strong computer batter.
"$driver" --practice pitching --cpu strong --bot --seed 3 --frames 9000 \
    --state-log pitch.jsonl --summary >pitch.json
check "pitching practice: the tally matches the plays" python3 tally.py pitch.jsonl pitching_practice 0
check "... the computer batted (strong)" grep -q '"cpu2":"strong"' pitch.json
check "... no timing cue is shown to a computer batter" \
    bash -c '! grep -q "\"shown\":true" "$0"' pitch.jsonl

# Esc pauses a session; Q from the pause asks, Q again returns to the title.
cat >leave.txt <<'SCRIPT'
0
until loading=200 timeout 600
+30 ESC
+2
+20 Q
+2
+20 Q
+2
until scene=title timeout 400
+5
SCRIPT
"$driver" --practice batting --script leave.txt --state-log leave.jsonl --summary >leave.json
check "Esc paused the session" grep -q '"paused":true' leave.jsonl
check "... Q asked before leaving" grep -q '"asking_to_leave":true' leave.jsonl
check "... and Q again returned to the title" grep -q '"scene":"title"' leave.json

# Two players' lines have none of it.
printf '30 Z\n+2\nuntil loading=200 timeout 600\n+30\n' >z.txt
"$driver" --script z.txt --state-log z.jsonl
check "two players: no mode, timing or practice in the state" \
    bash -c '! grep -qE "\"(mode|timing|practice)\"" "$0"' z.jsonl

exit $((failures > 0))
