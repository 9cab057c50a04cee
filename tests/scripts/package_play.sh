#!/usr/bin/env bash
# The packaged game played as an ordinary user: the package unpacked into a fresh
# root, the game started through its launcher as nobody (HOME a fresh directory of
# its own, the working directory writable too) under Xvfb. Keys sent with xte start
# a match and throw pitches until pitch_data.txt appears in the user's data
# directory; a close request then ends the game with status 0. Every file the game
# made, wrote, renamed or removed (strace) lies in that HOME; the installed tree and
# the working directory are as they were.
#   package_play.sh DEB CLOSE_REQUEST
set -uo pipefail
deb=$(readlink -f "$1") closer=$2

if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: runs the game as nobody, which needs root"
    exit 77  # CTest reports the test as skipped, not passed
fi
# -ac: the game runs as another user, who could not read a server's cookie.
xvfb_options=-ac
# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"
under_xvfb 1024x768 "$0" "$@"
# shellcheck source=test_lib.sh
. "$(dirname "$0")/test_lib.sh"

chmod 755 "$work"
root=$work/root home=$work/home cwd=$work/cwd trace=$work/trace
dpkg -x "$deb" "$root"
mkdir -p "$home" "$cwd" "$trace"
chown nobody:nogroup "$home" "$cwd" "$trace"
chmod 755 "$home" "$cwd"

# fingerprint DIR: every entry's path, type, mode, size and modification time.
fingerprint() { (cd "$1" && find . -printf '%p %y %m %s %T@\n' | sort); }
root_before=$(fingerprint "$root")

recording=$home/.local/share/yorutemu/pitch_data.txt
# Only these file calls change the file system; strace logs each with its path.
calls=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir,link
calls+=,linkat,symlink,symlinkat,truncate,chmod,fchmodat,utimensat
(cd "$cwd" && exec runuser -u nobody -- env -i HOME="$home" DISPLAY="$DISPLAY" \
    PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy YORUTEMU_STATE_LOG="$home/state.log" \
    strace -f -qq --seccomp-bpf -e trace="$calls" -o "$trace/calls.txt" \
    "$root/usr/games/yorutemu") >"$work/game.out" 2>"$work/game.err" &
pid_game=$!
games+=(game)
# The game writes its state log in its own HOME; the waits read it here.
ln -s "$home/state.log" "$work/game.log"

if ! window=$("$closer" "ヨルテム。" --find-only --timeout 60); then
    check "the window appears; stderr: $(<"$work/game.err")" false
    exit 1
fi
check "the game's window appears" true
# The window is created hidden and shown at the end of the start-up; without a window
# manager it gets the focus from us, and the game runs frames only while it has it.
viewable() { xwininfo -id "$window" | grep -q "Map State: IsViewable" || ! running game; }
until_within 30 viewable || true
focus "$window"
wait_for game scene '"title"'
# Z starts the match from the title; once it has loaded and the change banner has
# faded, side 1 (fielding while side 2 bats first) picks speed 3 and throws with W.
# Presses that come too early are ignored by the game, so they are sent again, each
# round given 60 frames to write the recording.
recorded_or_frames() { [[ -s $recording ]] || frame_reached game "$1"; }
sent=0
for ((i = 0; i < 90; ++i)); do
    [[ -s $recording ]] && break
    running game || break
    press game z
    press game 3
    press game w
    sent=$((sent + 1))
    until_within 60 recorded_or_frames $(($(field game frame) + 60)) || break
done
echo "key rounds sent: $sent"
check "a pitch wrote $recording" test -s "$recording"
check "the recording reads {, one number and comma a frame, }" \
    grep -Pzq '^\{\n(-?[0-9]+,)+\}$' "$recording"
for dir in "$home/.local" "$home/.local/share" "$home/.local/share/yorutemu"; do
    check "${dir#"$work"/} made by the game, private to nobody" \
        test "$(stat -c '%U %a' "$dir")" = "nobody 700"
done

"$closer" "ヨルテム。" --timeout 5 >/dev/null || check "close request sent" false
if ! until_within 10 gone "$pid_game"; then
    check "the game ends after the close request" false
else
    status=0
    wait "$pid_game" || status=$?
    check "the game ends with status 0; stderr: $(<"$work/game.err")" test "$status" = 0
fi

check "the installed tree is unchanged" test "$(fingerprint "$root")" = "$root_before"
check "nothing in the working directory" test -z "$(ls -A "$cwd")"
# Every path a changing call named (both of a rename). A relative path would be taken
# from the process's directory at that call, which strace does not show, so it counts
# as outside HOME; only /dev entries (null, the GPU) may be opened for writing.
changing=$(grep -Ev ' = -1 |<unfinished|resumed>' "$trace/calls.txt" |
    awk '
        /(open|openat)\(/ && !/O_WRONLY|O_RDWR|O_CREAT|O_TRUNC/ { next }
        {
            line = $0
            while (match(line, /"[^"]*"/)) {
                print substr(line, RSTART + 1, RLENGTH - 2)
                line = substr(line, RSTART + RLENGTH)
            }
        }' | sort -u)
echo "paths the game changed or wrote:"
sed 's/^/  /' <<<"$changing"
outside=$(grep -Ev "^$home/|^/dev/" <<<"$changing" | grep -v '^$')
check "every file the game wrote lies in its user's HOME${outside:+; outside: $outside}" \
    test -z "$outside"
check "strace saw the recording written" grep -qxF "$recording" <<<"$changing"

[[ $failures -eq 0 ]]
