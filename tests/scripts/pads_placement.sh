#!/usr/bin/env bash
# Placement with a pad alone, through SDL virtual pads: the fielding side's Back enters
# placement mode, the right stick brings its pointer onto a basket's back box, A takes
# hold of it, the stick drags it, A lets it go where it was dragged, and Y puts every
# basket back. The pointer's moves are worked out from where the first run shows the
# basket's grab point. A shoulder held turns the held basket; let go, it stops.
#   pads_placement.sh DRIVER SOURCE_DIR
set -euo pipefail
driver=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$source/data" "$work/data"
cd "$work"

cat >enter.txt <<'SCRIPT'
0 plug 1
+0 plug 2
+0 pad 1 start
+1 pad 1
until scene=match timeout 200
until loading=200 timeout 400
+90 pad 1 back
+1 pad 1
until placement=true timeout 5
# The view glides to the top view before the baskets stand still on the screen.
+150
SCRIPT
"$driver" --render null --script enter.txt --state-log enter.jsonl >/dev/null 2>err.txt ||
    { cat err.txt >&2; exit 1; }

python3 - enter.jsonl >moves.txt <<'PY'
import json, sys
last = json.loads(open(sys.argv[1]).readlines()[-1])
gx, gy = last["grab_points"][2]
DEAD, SPEED = 8000, 9.0
def moves(axis, delta):
    lines, sign = [], (1 if delta >= 0 else -1)
    full = int(abs(delta) // SPEED)
    rest = abs(delta) - full * SPEED
    if full:
        lines += [f"+0 axis 1 {axis} {sign * 32767}", f"+{full} axis 1 {axis} 0"]
    if rest > 0.01:
        value = round(DEAD + rest / SPEED * (32767 - DEAD))
        lines += [f"+0 axis 1 {axis} {sign * value}", f"+1 axis 1 {axis} 0"]
    return lines
print("\n".join(moves("rightx", gx - 320) + moves("righty", gy - 240)))
print(f"# grab point {gx} {gy}")
PY

{
    cat enter.txt
    cat moves.txt
    cat <<'SCRIPT'
+2 pad 1 a
+1 pad 1
until grabbing=true timeout 3
# Dragged 36 picture pixels to the right, then let go.
+0 axis 1 rightx 32767
+4 axis 1 rightx 0
+10 pad 1 a
+1 pad 1
until grabbing=false timeout 3
+30
SCRIPT
} >drag.txt
"$driver" --render null --script drag.txt --state-log drag.jsonl >/dev/null 2>err.txt ||
    { cat err.txt >&2; cat drag.txt >&2; exit 1; }

{
    cat drag.txt
    cat <<'SCRIPT'
+0 pad 1 y
+1 pad 1
+30
SCRIPT
} >reset.txt
"$driver" --render null --script reset.txt --state-log reset.jsonl >/dev/null 2>err.txt ||
    { cat err.txt >&2; exit 1; }

{
    cat enter.txt
    cat moves.txt
    cat <<'SCRIPT'
+2 pad 1 a
+1 pad 1
until grabbing=true timeout 3
+5 pad 1 rightshoulder
+12 pad 1
+30
SCRIPT
} >turn.txt
"$driver" --render null --script turn.txt --state-log turn.jsonl >/dev/null 2>err.txt ||
    { cat err.txt >&2; exit 1; }
python3 - turn.jsonl <<'PY'
import json, sys
held = [json.loads(l) for l in open(sys.argv[1])]
held = [s for s in held if s.get("grabbing")]
angles = [s["baskets"][2][2] for s in held]
# Held 5 frames still, 12 frames with the shoulder down, 30 after it was let go.
failures = []
if len(angles) < 45:
    failures.append(f"the basket was held {len(angles)} frames, expected 47")
else:
    if angles[4] != angles[0]:
        failures.append("the basket turned before the shoulder")
    if angles[16] == angles[4]:
        failures.append(f"the shoulder held did not turn the basket: {angles[4]} -> {angles[16]}")
    if len(set(angles[19:])) != 1:
        failures.append(f"the basket went on turning after the shoulder was let go: {angles[16:]}")
for f in failures:
    print("FAIL:", f, file=sys.stderr)
if not failures:
    print(f"ok: the shoulder turned the held basket {angles[0]:.3f} -> {angles[-1]:.3f} and it"
          " stopped when let go")
sys.exit(1 if failures else 0)
PY

python3 - enter.jsonl drag.jsonl reset.jsonl <<'PY'
import json, sys
enter, drag, reset = ([json.loads(l) for l in open(p)] for p in sys.argv[1:4])
failures = []
before = enter[-1]["baskets"]
after = drag[-1]["baskets"]
moved = [i for i in range(len(before)) if before[i] != after[i]]
if moved != [2]:
    failures.append(f"baskets moved by the drag: {moved}, expected [2]")
if not any(s.get("grabbing") for s in drag):
    failures.append("the basket was never held")
points_before = enter[-1]["grab_points"][2]
points_after = drag[-1]["grab_points"][2]
dx = points_after[0] - points_before[0]
if not 20 <= dx <= 44:
    failures.append(f"the basket's grab point moved {dx:.1f} pixels for a 36-pixel drag")
if not all(s.get("placement") for s in drag[len(enter):]):
    failures.append("placement mode was left")
if reset[-1]["baskets"] != before:
    failures.append("Y did not put the baskets back")
for f in failures:
    print("FAIL:", f, file=sys.stderr)
print(f"ok: basket 2 taken by the pad's pointer, dragged {dx:.1f} pixels, let go, put back by Y")
sys.exit(1 if failures else 0)
PY
