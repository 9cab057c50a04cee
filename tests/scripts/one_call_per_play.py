#!/usr/bin/env python3
"""Checks that every batted ball of driver runs got exactly one call.

    one_call_per_play.py [--list] STATE_LOG SOUND_LOG [STATE_LOG SOUND_LOG ...]

Each pair is the state log and the sound log of one run. A play runs from the frame
the ball is batted (state 1 to 2) to the frame it is back in the pitcher's hand
(state 0). In every play:
  - the announcement shows one call and never changes to another one;
  - the judge's sound is that call's own, played once: hit.wav for a hit, homerun.wav
    for a home run, foul.wav for a foul, out.wav (or change.wav on the third out) for
    an out, and no other of them;
  - the crowd applauds only a single (a hit with the batter on first) and cheers
    only a home run, at most once a play;
  - an out puts no runner on a base, scores no run and draws no crowd.
--list prints each play as "FRAME CALL SOUNDS BASES_BEFORE>BASES_AFTER RUNS".
Exit status 1 when a play breaks one of these, 2 on bad arguments.
"""

import json
import re
import sys

CALLS = {1: "hit", 2: "out", 4: "foul", 5: "home_run"}
JUDGE = {"hit.wav": "hit", "out.wav": "out", "change.wav": "out", "homerun.wav": "home_run",
         "foul.wav": "foul"}
CROWD = {"hakusyu.mp3": "applause", "gaya.mp3": "cheer"}
# Base code -> occupied bases (first, second, third), as the base diagram numbers them.
BASES = {0: "", 1: "1", 2: "2", 3: "3", 4: "12", 5: "13", 6: "23", 7: "123"}


def sound_plays(path):
    plays = {}
    for line in open(path):
        m = re.match(r"frame=(\d+) op=play .*file=data/\w+/(\S+)", line)
        if m:
            plays.setdefault(int(m.group(1)), []).append(m.group(2))
    return plays


def plays_of(state_path, sound_path):
    sounds = sound_plays(sound_path)
    play, last = None, None
    for line in open(state_path):
        s = json.loads(line)
        if s.get("scene") != "match" or "ball" not in s:
            play, last = None, None
            continue
        if last is not None and last["ball"] == 1 and s["ball"] == 2:
            play = {"frame": s["frame"], "calls": [], "judge": [], "crowd": [],
                    "before": last["bases"], "runs": last["runs1"] + last["runs2"]}
        if play is not None:
            if s["announcement"] and s["announcement"] not in play["calls"]:
                play["calls"].append(s["announcement"])
            for name in sounds.get(s["frame"], []):
                if name in JUDGE:
                    play["judge"].append(JUDGE[name])
                elif name in CROWD:
                    play["crowd"].append(CROWD[name])
            if s["ball"] == 0:
                play["after"] = last["bases"]
                play["runs"] = last["runs1"] + last["runs2"] - play["runs"]
                yield play
                play = None
        last = s


def faults(play):
    calls = [CALLS.get(c, str(c)) for c in play["calls"]]
    if len(calls) != 1:
        return ["calls " + "/".join(calls) if calls else "no call"]
    call = calls[0]
    found = []
    if play["judge"] != [call]:
        found.append("call %s with sounds %s" % (call, "/".join(sorted(play["judge"])) or "none"))
    for crowd in set(play["crowd"]):
        if play["crowd"].count(crowd) > 1:
            found.append("%s %d times" % (crowd, play["crowd"].count(crowd)))
    single = call == "hit" and "1" in BASES[play["after"]]
    if "applause" in play["crowd"] and not single:
        found.append("applause without a single")
    if "cheer" in play["crowd"] and call != "home_run":
        found.append("cheer without a home run")
    if call == "out":
        if not set(BASES[play["after"]]) <= set(BASES[play["before"]]):
            found.append("an out put a runner on (bases %d>%d)" % (play["before"], play["after"]))
        if play["runs"]:
            found.append("an out scored %d" % play["runs"])
    return found


def main(args):
    listing = bool(args) and args[0] == "--list"
    if listing:
        args = args[1:]
    if not args or len(args) % 2:
        print(__doc__, file=sys.stderr)
        return 2
    broken = total = 0
    for state_path, sound_path in zip(args[::2], args[1::2]):
        for play in plays_of(state_path, sound_path):
            total += 1
            found = faults(play)
            calls = "/".join(CALLS.get(c, str(c)) for c in play["calls"])
            if listing:
                print(play["frame"], calls, "/".join(sorted(play["judge"] + play["crowd"])),
                      "%d>%d" % (play["before"], play["after"]), play["runs"])
            if found:
                broken += 1
                print("%s: play from frame %d: %s" % (state_path, play["frame"], "; ".join(found)),
                      file=sys.stderr)
    print("%d plays, %d with more or less than one call" % (total, broken))
    return 1 if broken or not total else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
