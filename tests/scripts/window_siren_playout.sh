#!/usr/bin/env bash
# The real game under Xvfb with SDL's disk audio driver, which writes the mixed output
# as it plays (44.1 kHz, 16-bit, stereo: the format the sound kit opens) to a file.
# Z on the title sounds the siren, and the title goes at the end of its fade-out: the
# siren must sound on over the match's loading, so the recording may not fall silent
# within 4 s of the siren's start. The music is set to 0 % in the settings so that the
# siren is all there is to hear from Z until the match begins.
#   window_siren_playout.sh GAME CLOSE_REQUEST SOURCE_DIR [SECONDS=4]
# Prints the measured sounding time after Z either way.
set -euo pipefail
game=$1 closer=$2 source=$3 needed=${4:-4}

if [[ -z ${SIREN_TEST_UNDER_XVFB:-} ]]; then
    SIREN_TEST_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        bash "$0" "$@"
fi
[[ -f $source/data/se/silen.wav ]] || { echo "no generated data tree in $source/data" >&2; exit 1; }

work=$(mktemp -d)
pid=
stop_game() {
    [[ -n $pid ]] || return 0
    kill "$pid" 2>/dev/null || true
    for ((i = 0; i < 100; ++i)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
}
trap 'stop_game; rm -rf "$work"' EXIT
cd "$source"

export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/yorutemu"
printf 'music_volume = 0\neffects_volume = 100\nmuted = 0\n' >"$XDG_CONFIG_HOME/yorutemu/settings.conf"
raw=$work/out.raw
log=$work/state.log
die() {
    echo "FAIL: $*" >&2
    cat "$work/game.err" >&2 || true
    tail -n 1 "$log" >&2 || true
    exit 1
}
field() { tail -n 1 "$log" | grep -o "\"$1\":[^,}]*" | head -n 1 | cut -d: -f2; }
# Polls a condition every 50 ms, at most `tries` times; the game must stay up.
wait_until() {
    local tries=$1 what=$2
    shift 2
    for ((i = 0; i < tries; ++i)); do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || die "the game ended while waiting for $what"
        sleep 0.05
    done
    die "timed out waiting for $what"
}
scene_is() { [[ $(field scene) == "\"$1\"" ]]; }
frame_past() { local f; f=$(field frame); [[ -n $f && $f -ge $1 ]]; }
raw_bytes() { stat -c %s "$raw" 2>/dev/null || echo 0; }
raw_past() { (($(raw_bytes) >= $1)); }

: >"$log"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$raw YORUTEMU_STATE_LOG=$log \
    YORUTEMU_SOUND_LOG=$work/kit.log "$game" >"$work/game.out" 2>"$work/game.err" &
pid=$!
window=
for ((try = 0; try < 5; ++try)); do
    window=$("$closer" "ヨルテム。" --find-only --timeout 30 2>/dev/null) && break
    sleep 0.5
done
[[ -n $window ]] || die "no window"
xdotool windowfocus --sync "$window" 2>/dev/null || true
wait_until 600 "the title" scene_is title
wait_until 200 "the recording to start" raw_past 1

# Z is held until the game has seen two more frames.
z_at=$(raw_bytes)
pressed_frame=$(field frame)
xte "keydown z"
wait_until 200 "two frames with Z held" frame_past $((pressed_frame + 2))
xte "keyup z"
wait_until 600 "the match" scene_is match
# Enough recording after Z for the siren's whole length (7.2 s) and some (44100 Hz x 4 bytes).
wait_until 400 "9 s of recording after Z" raw_past $((z_at + 9 * 44100 * 4))
"$closer" "ヨルテム。" --timeout 5 >/dev/null || die "close request not sent"
for ((i = 0; i < 200; ++i)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && die "the game did not end on the close request"
status=0
wait "$pid" || status=$?
pid=
((status == 0)) || die "exit status $status"

failures=0
# The siren's block was released while it still sounded.
grep -q 'op=release first=0 voices=3 draining=1' "$work/kit.log" 2>/dev/null || {
    echo "FAIL: the kit's log has no release of the siren's block while sounding:" >&2
    cat "$work/kit.log" >&2 || true
    failures=$((failures + 1))
}
python3 - "$raw" "$z_at" "$needed" <<'EOF' || failures=$((failures + 1))
import array, sys

raw, z_at, needed = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
RATE, WINDOW = 44100, 441                  # 10 ms windows of stereo frames
QUIET, GAP = 64, 10                        # peak below QUIET; 100 ms of that is silence
samples = array.array("h")
with open(raw, "rb") as f:
    samples.frombytes(f.read())
if sys.byteorder != "little":
    samples.byteswap()
frames = len(samples) // 2
first = z_at // 4
peaks = [max(abs(s) for s in samples[2 * i: 2 * (i + WINDOW)])
         for i in range(first, frames - WINDOW, WINDOW)]
loud_before = sum(1 for i in range(0, first - WINDOW, WINDOW)
                  if max(abs(s) for s in samples[2 * i: 2 * (i + WINDOW)]) >= QUIET)
start = next((n for n, p in enumerate(peaks) if p >= QUIET), None)
if start is None:
    print("FAIL: nothing sounded after Z", file=sys.stderr)
    sys.exit(1)
quiet, end = 0, len(peaks)
for n in range(start, len(peaks)):
    quiet = quiet + 1 if peaks[n] < QUIET else 0
    if quiet == GAP:
        end = n - GAP + 1
        break
sounded = (end - start) * WINDOW / RATE
print("siren from %.2f s after Z's key-down; sounding for %.2f s (recording: %.1f s after Z)" %
      ((start * WINDOW) / RATE, sounded, (frames - first) / RATE))
if loud_before:
    print("FAIL: %d windows sounded before Z with the music at 0 %%" % loud_before, file=sys.stderr)
    sys.exit(1)
if sounded < needed:
    print("FAIL: silent %.2f s after the siren began, before %.1f s" % (sounded, needed),
          file=sys.stderr)
    sys.exit(1)
EOF
((failures == 0)) && echo "ok: the siren sounded on after the title went"
((failures == 0))
