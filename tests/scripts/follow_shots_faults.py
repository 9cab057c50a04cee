#!/usr/bin/env python3
"""Shows that follow_shots.py catches shots that break the rule.

    follow_shots_faults.py STATE_LOG SCRIPT

Takes a real run that the checker passes, finds shots in it, and changes one thing at
a time (a shot handed back a frame early or late, a counter that skips or starts
before the blinks, a skipping key taken away or joined by W or AT, a key that did
not skip): the checker must report each change at its frame. Exit status 1 if any
change goes unnoticed.
"""

import contextlib
import io
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import follow_shots as fs  # noqa: E402


def check(lines, keys, first=0, last=None):
    checker = fs.Checker()
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        checker.check("run", lines, keys, first, last)
    return checker, out.getvalue()


def first(episodes, kind, how):
    for episode in episodes:
        if episode[0] == kind and episode[1] == how:
            return episode
    return None


def main(argv):
    if len(argv) != 2:
        raise SystemExit(__doc__)
    lines = fs.read_log(argv[0])
    keys = fs.keys_by_frame(fs.read_script(argv[1]), len(lines))
    checker, out = check(lines, keys)
    if checker.failures:
        print(out, end="")
        print("FAIL: the unchanged run does not pass")
        return 1
    episodes = checker.episodes

    # (description, frame the report must name, changed lines, changed keys); the
    # change is checked with the shots around its frame.
    faults = []

    def changed(edits, key_edits=None):
        new_lines = list(lines)
        for frame, field, value in edits:
            if new_lines[frame] is lines[frame]:
                new_lines[frame] = dict(lines[frame])
            new_lines[frame][field] = value
        new_keys = list(keys)
        for frame, held in key_edits or []:
            new_keys[frame] = frozenset(held)
        return new_lines, new_keys

    def dead_again(frame, code, follow):
        # The line as if the ball had stayed dead one more frame.
        return [(frame, "ball", 4), (frame, "announcement", code), (frame, "follow", follow)]

    for kind, code in (("hit", 1), ("out", 2), ("foul", 4)):
        episode = first(episodes, kind, "rule")
        if episode is None:
            continue
        _, _, start, end, _ = episode
        faults.append((f"{kind} shot handed back a frame early", end - 1,
                       *changed([(end - 1, "ball", 0)])))
        faults.append((f"{kind} shot handed back a frame late", end,
                       *changed(dead_again(end, code, 0))))
        step = next(f for f in range(start, end) if lines[f]["follow"] == 79)
        faults.append((f"{kind} counter starting a frame before the third blink ended",
                       step - 1, *changed([(step - 1, "follow", 79)])))
        faults.append((f"{kind} counter skipping a number", step + 1,
                       *changed([(step + 1, "follow", 77)])))
        for keep in ("W", "AT"):
            faults.append((f"{kind} shot handed back early with only {keep} held", start + 5,
                           *changed([(start + 5, "ball", 0)], [(start + 5, {keep})])))

    episode = first(episodes, "home_run", "rule")
    if episode is not None:
        _, _, start, end, _ = episode
        faults.append(("home run handed back on the third pass itself", end - 1,
                       *changed([(end - 1, "ball", 0)])))
        faults.append(("home run handed back a frame late", end,
                       *changed(dead_again(end, 5, 80) + [(end, "banner_x", 645)])))
        faults.append(("home-run shot moving the counter", start + 3,
                       *changed([(start + 3, "follow", 79)])))

    for kind in ("hit", "out", "foul", "home_run"):
        episode = first(episodes, kind, "skipped")
        if episode is None:
            continue
        _, _, start, end, _ = episode
        faults.append((f"{kind} shot ending without the skipping key", end,
                       *changed([], [(end, set())])))
        for keep in ("W", "AT"):
            faults.append((f"{kind} shot ending with {keep} held beside the skipping key", end,
                           *changed([], [(end, keys[end] | {keep})])))
        faults.append((f"{kind} shot not ending on a skipping key", end,
                       *changed(dead_again(end, lines[start]["announcement"],
                                           lines[end - 1]["follow"]))))

    missed = 0
    for description, frame, new_lines, new_keys in faults:
        checker, out = check(new_lines, new_keys, max(0, frame - 3000), frame + 1)
        if checker.failures and f"frame {frame}:" in out:
            print(f"ok: caught {description} at frame {frame}")
        else:
            missed += 1
            print(f"FAIL: missed {description} at frame {frame}: {out.strip() or 'no report'}")
    if len(faults) < 12:
        missed += 1
        print(f"FAIL: only {len(faults)} faults could be built from this run")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
