#!/usr/bin/env python3
"""Merges the scripts two driver processes recorded in network play (--record-script:
each side's input of every confirmed frame, at the frame it acts on) into one script
that a single process plays with --match, as the session merges the two sides' inputs:
the keys of both, and the mouse (cursor, buttons, wheel) of the side that fields, which
the state log says (the batting side after the frame before).

    merge_sides.py SIDE1_SCRIPT SIDE2_SCRIPT STATE_LOG FRAMES > MERGED
"""
import json
import sys

MOUSE_BUTTONS = {"LMB", "MMB", "RMB"}


def read_script(path, frames):
    """Per frame: the keys held, the cursor (as written) and the wheel turns."""
    keys_at, mouse_at, wheels_at = {}, {}, {}
    with open(path) as script:
        for number, raw in enumerate(script, 1):
            line = raw.split("#", 1)[0].split()
            if not line:
                continue
            if not line[0].isdigit():
                sys.exit(f"{path}:{number}: not an absolute frame: {raw.strip()}")
            frame = int(line[0])
            if len(line) >= 2 and line[1] == "mouse":
                mouse_at[frame] = (line[2], line[3])
            elif len(line) >= 2 and line[1] == "wheel":
                wheels_at.setdefault(frame, []).append(line[2])
            elif len(line) >= 2 and line[1] in ("until", "pad", "axis", "plug", "unplug"):
                sys.exit(f"{path}:{number}: not a recorded line: {raw.strip()}")
            else:
                keys_at[frame] = frozenset(line[1:])
    keys, mouse, wheels = [], [], []
    held, cursor = frozenset(), ("0", "0")  # what a script holds before its first line
    for frame in range(frames):
        held = keys_at.get(frame, held)
        cursor = mouse_at.get(frame, cursor)
        keys.append(held)
        mouse.append(cursor)
        wheels.append(wheels_at.get(frame, []))
    return keys, mouse, wheels


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    frames = int(sys.argv[4])
    sides = [read_script(sys.argv[1], frames), read_script(sys.argv[2], frames)]
    batting = []
    with open(sys.argv[3]) as log:
        for line in log:
            batting.append(json.loads(line)["batting"])
    if len(batting) < frames:
        sys.exit(f"{sys.argv[3]}: {len(batting)} lines, fewer than {frames} frames")

    out = ["# Both sides' recorded input merged as the session merges them."]
    held, cursor = frozenset(), ("0", "0")
    for frame in range(frames):
        # Frame 0 follows the loading screen, whose batting side the first line keeps.
        fielding = 3 - batting[max(frame - 1, 0)]
        mouse_side = sides[fielding - 1]
        keys = set()
        for side in sides:
            keys |= side[0][frame] - MOUSE_BUTTONS
        keys |= mouse_side[0][frame] & MOUSE_BUTTONS
        keys = frozenset(keys)
        if keys != held:
            out.append(" ".join([str(frame)] + sorted(keys)))
            held = keys
        if mouse_side[1][frame] != cursor:
            cursor = mouse_side[1][frame]
            out.append(f"{frame} mouse {cursor[0]} {cursor[1]}")
        for notches in mouse_side[2][frame]:
            out.append(f"{frame} wheel {notches}")
    print("\n".join(out))


if __name__ == "__main__":
    main()
