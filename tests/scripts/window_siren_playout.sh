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

# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"
under_xvfb 1024x768 "$0" "$@"
[[ -f $source/data/se/silen.wav ]] || die "no generated data tree in $source/data"

export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/yorutemu"
printf 'music_volume = 0\neffects_volume = 100\nmuted = 0\n' >"$XDG_CONFIG_HOME/yorutemu/settings.conf"
raw=$work/out.raw
raw_bytes() { stat -c %s "$raw" 2>/dev/null || echo 0; }
raw_past() { (($(raw_bytes) >= $1)); }

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$raw YORUTEMU_SOUND_LOG=$work/kit.log \
    start_game game "$source"
focus "$(window_of game)"
wait_for game scene '"title"'
until_within 30 raw_past 1 || die "the disk audio driver recorded nothing"

# Z is held until the game has seen two more frames.
z_at=$(raw_bytes)
press game z
wait_for game scene '"match"'
# Enough recording after Z for the siren's whole length (7.2 s) and some (44100 Hz x 4 bytes).
until_within 60 raw_past $((z_at + 9 * 44100 * 4)) || die "no 9 s of recording after Z"
close_game game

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
