#!/usr/bin/env python3
"""Checks every follow shot of driver runs against the camera rig's rule.

    follow_shots.py [--list] [--need-natural KINDS] STATE_LOG SCRIPT [STATE_LOG SCRIPT ...]

Each pair is a state log and the script of the input held in the same run (as
--record-script writes it). An episode is a run of frames with the ball dead
(state 4). The rig steps once at the start of a frame, so frame f is judged on the
state line of frame f - 1 and the keys held in frame f:
  - a held key of the game's table other than W and AT skips: the ball is back
    (state 0) in that frame's line;
  - otherwise a hit, out or foul shot moves on only in frames that take the finish
    step (the camera within 80, 120.5 or under 50.5 of the ball in the line before):
    each of them blinks the announcement (a blink ends when result_alpha rises to
    255) until three blinks are done, then counts 80 down to 0, one a step, and the
    next one hands the ball back (state 0); other frames change none of these;
  - a home-run shot ends in the frame after the banner's third pass (banner_x jumps
    back) and not before, and never touches the counter;
  - frames in which the rig does not step (placement mode, a decided match) change
    nothing.
--list prints each shot as "episode STATE_LOG KIND HOW FIRST_DEAD_FRAME END_FRAME"
(HOW: rule, skipped or cut). --need-natural names the kinds (hit,out,foul,home_run) that must end
by the rule, not by a skip, at least once over all runs. Exit status 1 when a shot
breaks the rule, 3 when none does but a needed kind is missing.
"""

import json
import math
import sys

KINDS = {1: "hit", 2: "out", 4: "foul", 5: "home_run"}
# The game's 27-key table by script name; mouse buttons and F1 are not in it.
TABLE = set("Q 1 2 3 4 5 W A S D Z X C 0 MINUS CARET YEN BACKSPACE AT SEMICOLON COLON "
            "RBRACKET PERIOD SLASH RO LCTRL RCTRL".split())
KEEP = {"W", "AT"}  # do not skip
FOLLOW_FRAMES = 80
BANNER_PASSES = 3
BLINKS = 3
# A skipped shot without a finish step for this long had stopped moving on.
STALLED = 300


def read_script(path):
    """(frame, keys) from each key line, in order; mouse and wheel lines ignored."""
    changes = []
    with open(path) as f:
        for number, text in enumerate(f, 1):
            words = text.split("#", 1)[0].split()
            if not words:
                continue
            if not words[0].isdigit():
                raise SystemExit(f"{path}:{number}: only absolute frames are read here")
            if len(words) > 1 and words[1] in ("mouse", "wheel"):
                continue
            changes.append((int(words[0]), frozenset(w.upper() for w in words[1:])))
    return changes


def keys_by_frame(changes, frames):
    held, keys, i = frozenset(), [], 0
    for f in range(frames):
        while i < len(changes) and changes[i][0] <= f:
            held = changes[i][1]
            i += 1
        keys.append(held)
    return keys


def skips(held):
    return bool(held & TABLE) and not (held & KEEP)


def read_log(path):
    lines = []
    with open(path) as f:
        for number, text in enumerate(f):
            line = json.loads(text)
            if line["frame"] != number:
                raise SystemExit(f"{path}: line {number + 1} is frame {line['frame']}")
            lines.append(line)
    return lines


def dead(line):
    return line.get("scene") == "match" and line.get("ball") == 4


def rig_steps(before):
    """Whether the rig steps in the frame after `before`."""
    return not before.get("placement", False) and before.get("result", 0) == 0


def distance(line):
    return math.dist(line["camera_eye"], line["ball_pos"])


class Shot:
    """What one frame of a shot may do, from the state line before it."""

    # Within this of a threshold the game's float distance may fall either way.
    AMBIGUOUS = 1e-3

    def __init__(self, code):
        self.code = code
        self.blinks = 0  # rises of the announcement's alpha to 255
        self.passes = 0  # the banner's jumps back
        self.rig_banner = False  # the rig has moved the banner too
        self.just_passed = False
        self.finish_steps = 0

    def arrived(self, before):
        """Whether the shot takes its finish step: True, False or None (too close)."""
        d = distance(before)
        if self.code == 1:
            margin = 80 - d  # d <= 80
        elif self.code == 2:
            margin = 120.5 - d  # d <= 120.5
        else:
            margin = 50.5 - d  # d < 50.5
        if abs(margin) < self.AMBIGUOUS:
            return None
        return margin > 0

    def step(self, before, now):
        """A text naming what went against the rule, or None."""
        if self.code in (1, 2, 4):
            return self.counted(before, now)
        if self.code == 5:
            return self.home_run(before, now)
        return None if dead(now) else "the ball came back though no shot runs"

    def counted(self, before, now):
        counter = before["follow"]
        blink = now["result_alpha"] != before["result_alpha"]
        if not dead(now):
            if now.get("ball") != 0:
                return f"the ball went to state {now.get('ball')}"
            if self.blinks < BLINKS or counter != 0:
                return (f"the ball came back after {self.blinks} blink(s) with the counter "
                        f"at {counter}")
            if self.arrived(before) is False:
                return f"the ball came back with the camera {distance(before):.3f} away"
            return None
        moved = now["follow"] != counter
        if moved and (now["follow"] != counter - 1 or counter == 0):
            return f"the counter went from {counter} to {now['follow']}"
        if self.blinks < BLINKS and moved:
            return f"the counter moved after {self.blinks} blink(s)"
        if self.blinks >= BLINKS and blink:
            return "the announcement blinked a fourth time"
        finish = self.arrived(before)
        if finish is not False:
            self.finish_steps += 1
        if finish is False and (moved or blink):
            return f"the shot finished with the camera {distance(before):.3f} away"
        if finish is True:
            if self.blinks < BLINKS and not blink:
                return "the announcement did not blink on a finish step"
            if self.blinks >= BLINKS and counter > 0 and not moved:
                return f"the counter stayed at {counter} on a finish step"
            if self.blinks >= BLINKS and counter == 0:
                return "the ball stayed dead with the counter at 0 on a finish step"
        if now["result_alpha"] == 255 and before["result_alpha"] < 255:
            self.blinks += 1
        return None

    def home_run(self, before, now):
        if now["follow"] != FOLLOW_FRAMES:
            return f"the counter moved to {now['follow']}"
        if not dead(now):
            if now.get("ball") != 0:
                return f"the ball went to state {now.get('ball')}"
            if self.passes < BANNER_PASSES:
                return f"the ball came back after {self.passes} banner pass(es)"
            if self.just_passed is not True:
                return "the ball came back later than the frame after the third pass"
            return None
        if self.passes >= BANNER_PASSES and self.just_passed:
            if self.rig_banner:
                return "the ball stayed dead after the banner's third pass"
            return "the third pass ended before the camera reached the banner (not judged)"
        self.just_passed = False
        if now["banner_x"] > before["banner_x"]:
            self.passes += 1
            self.just_passed = True
        elif before["banner_x"] - now["banner_x"] == 4:
            self.rig_banner = True
        return None

class Checker:
    def __init__(self):
        self.failures = 0
        self.counts = {}  # kind -> {"rule": n, "skipped": n, "cut": n}
        # (kind, how it ended, first dead frame, frame it ended in, run)
        self.episodes = []
        self.name = ""
        # (kind, first dead frame, frames without a finish step, counter) of each
        # skipped shot that had stopped moving on
        self.stalled = []

    def fail(self, run, frame, message):
        self.failures += 1
        print(f"FAIL: {run} frame {frame}: {message}")

    def tally(self, kind, how, start, end):
        self.counts.setdefault(kind, {"rule": 0, "skipped": 0, "cut": 0})[how] += 1
        self.episodes.append((kind, how, start, end, self.name))

    def run(self, log_path, script_path):
        lines = read_log(log_path)
        self.check(log_path, lines, keys_by_frame(read_script(script_path), len(lines)))

    def check(self, name, lines, keys, first=0, last=None):
        """lines: the parsed state lines; keys: the set of key names held in each frame;
        the shots that start from `first` up to `last` (exclusive) are checked."""
        self.name = name
        f = first
        last = len(lines) if last is None else last
        while f < last:
            if not dead(lines[f]):
                f += 1
                continue
            start = f
            while f < len(lines) and dead(lines[f]):
                f += 1
            self.episode(name, lines, keys, start, f)

    def episode(self, run, lines, keys, start, end):
        """Frames start .. end - 1 are dead; `end` is the first line after."""
        code = lines[start]["announcement"]
        kind = KINDS.get(code, f"announcement {code}")
        where = f"{kind} shot from frame {start}:"
        if lines[start]["follow"] != FOLLOW_FRAMES:
            self.fail(run, start, f"{where} the counter starts at {lines[start]['follow']}")
            return
        shot = Shot(code)
        last_finish = start
        for f in range(start + 1, min(end + 1, len(lines))):
            before, now = lines[f - 1], lines[f]
            held = " ".join(sorted(keys[f])) or "nothing"
            ended = not dead(now)
            if ended and now.get("scene") != "match":
                break  # the match is over
            if now["announcement"] != code and not ended:
                self.fail(run, f, f"{where} the announcement changed to {now['announcement']}")
                return
            if not rig_steps(before):
                if ended:
                    self.fail(run, f, f"{where} the ball came back while the rig stood still")
                    return
                continue
            if skips(keys[f]):
                if now.get("ball") != 0:
                    self.fail(run, f, f"{where} {held} held but the ball is in state "
                              f"{now.get('ball')}")
                else:
                    self.tally(kind, "skipped", start, f)
                    if code in (1, 2, 4) and f - last_finish > STALLED:
                        self.stalled.append((kind, start, f - last_finish, before["follow"]))
                return
            steps = shot.finish_steps
            problem = shot.step(before, now)
            if shot.finish_steps != steps:
                last_finish = f
            if problem:
                self.fail(run, f, f"{where} {problem} (held: {held})")
                return
            if ended:
                self.tally(kind, "rule", start, f)
                return
        self.tally(kind, "cut", start, None)  # the match or the run ended during the shot


    def report(self):
        for kind in ("hit", "out", "foul", "home_run"):
            c = self.counts.get(kind, {"rule": 0, "skipped": 0, "cut": 0})
            print(f"{kind}: {sum(c.values())} episodes, {c['rule']} ended by the rule, "
                  f"{c['skipped']} skipped, {c['cut']} cut by the end")
        for kind, start, frames, counter in self.stalled:
            print(f"stalled: the {kind} shot from frame {start} took no finish step for "
                  f"{frames} frames (counter at {counter}) until a key skipped it")
        for kind, c in self.counts.items():
            if kind not in ("hit", "out", "foul", "home_run"):
                print(f"{kind}: {sum(c.values())} episodes, {c['skipped']} skipped")


def main(argv):
    need, listing = [], False
    while argv and argv[0].startswith("--"):
        if argv[0] == "--need-natural" and len(argv) >= 2:
            need = [k for k in argv[1].split(",") if k]
            argv = argv[2:]
        elif argv[0] == "--list":
            listing = True
            argv = argv[1:]
        else:
            raise SystemExit(__doc__)
    if not argv or len(argv) % 2:
        raise SystemExit(__doc__)
    checker = Checker()
    for i in range(0, len(argv), 2):
        checker.run(argv[i], argv[i + 1])
    if listing:
        for kind, how, start, end, run in checker.episodes:
            print(f"episode {run} {kind} {how} {start} {end if end is not None else '-'}")
    checker.report()
    if checker.failures:
        print(f"{checker.failures} failure(s)")
        return 1
    missing = [k for k in need if checker.counts.get(k, {}).get("rule", 0) == 0]
    if missing:
        print(f"not yet: no {', '.join(missing)} shot ended by the rule in these runs")
        return 3
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
