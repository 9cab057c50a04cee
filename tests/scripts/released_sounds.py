#!/usr/bin/env python3
"""Checks the release and freed lines of driver sound logs (the silent kit's).

    released_sounds.py SOUND_LOG [SOUND_LOG ...]

In every log:
  - each sound loaded is released at most once, and each release of a loaded sound is
    followed by exactly one freed line for it, at or after the release (a failed load,
    handle -1, frees nothing);
  - a one-shot released while it still sounds is freed exactly when its last play ends
    (its play frame plus the WAV's length in frames at 60 a second, rounded up; an MP3
    at or after its release), so the match's last call outlives the match; a sound freed
    at its release was not sounding.
Prints, per log, how many releases were freed later than at their release, and the
change call's (change.wav) releases. Exit status 1 when a log breaks one of these.
"""

import math
import re
import sys
import wave

LINE = re.compile(r"frame=(\d+) op=(\w+)(?: handle=(-?\d+) file=(\S+))?(.*)")


def wav_frames(path, cache={}):
    if path not in cache:
        try:
            with wave.open(path) as w:
                cache[path] = math.ceil(w.getnframes() * 60 / w.getframerate())
        except (OSError, wave.Error, EOFError):
            cache[path] = None
    return cache[path]


def check(path):
    faults, late, change = [], 0, []
    files, last_play, released, freed = {}, {}, {}, {}
    pauses, last_frame = 0, 0
    for number, line in enumerate(open(path), 1):
        m = LINE.match(line)
        if not m:
            continue
        frame, op = int(m.group(1)), m.group(2)
        last_frame = frame
        handle = int(m.group(3)) if m.group(3) is not None else None
        if op == "end":
            files, last_play, released, freed = {}, {}, {}, {}
            continue
        if op == "pause":
            pauses += 1
        if op == "load" and handle >= 0:
            files[handle] = m.group(4)
        elif op == "play" and handle in files:
            last_play[handle] = (frame, "type=1" in m.group(5), pauses)
        elif op == "stop" and handle in files:
            last_play.pop(handle, None)
        elif op == "release" and handle in files:
            if handle in released:
                faults.append("line %d: handle %d released twice" % (number, handle))
            released[handle] = frame
        elif op == "freed":
            if handle not in released or handle in freed and freed[handle] >= released[handle]:
                faults.append("line %d: handle %d freed without a release" % (number, handle))
                continue
            freed[handle] = frame
            play = last_play.get(handle)
            length = wav_frames(files[handle])
            ends = play[0] + length if play and play[1] and length is not None else None
            if ends is not None and ends > released[handle]:
                expected = ends
            else:
                expected = released[handle]
            # A pause since the play holds the voices: then it is freed later.
            held = play is not None and play[2] != pauses
            # An MP3's length is the kit's to read (from its frames): only the order counts.
            held = held or (play is not None and play[1] and length is None)
            if frame < expected or (frame > expected and not held):
                faults.append("line %d: %s freed at %d, not %d" %
                              (number, files[handle], frame, expected))
            if frame > released[handle]:
                late += 1
            if files[handle].endswith("/change.wav"):
                change.append((play[0] if play else None, released[handle], frame))
    for handle, frame in released.items():
        play = last_play.get(handle)
        length = wav_frames(files[handle])
        # Still sounding when the run stopped.
        if play and play[1] and (length is None or play[0] + length > last_frame):
            continue
        if freed.get(handle, -1) < frame:
            faults.append("%s (handle %d) released at %d, never freed" % (files[handle], handle, frame))
    return faults, late, change


def main(paths):
    if not paths:
        print(__doc__, file=sys.stderr)
        return 2
    failed = False
    for path in paths:
        faults, late, change = check(path)
        calls = ", ".join("played %s released %d freed %d" % c for c in change)
        print("%s: %d releases freed after their frame; change call: %s" %
              (path, late, calls or "none"))
        for fault in faults:
            print("FAIL: %s: %s" % (path, fault), file=sys.stderr)
        failed = failed or bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
