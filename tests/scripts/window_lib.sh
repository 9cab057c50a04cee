# shellcheck shell=bash
# Sourced by the tests that drive the real game in a real window under Xvfb. They wait
# on the game's own state log (YORUTEMU_STATE_LOG: a JSON line a frame, with "frame",
# "scene" and the scene's fields), or on what the window system shows, each wait with
# a bound in seconds; never on a fixed sleep. Loaded machines make frames slow and
# the window manager late: a bound says how long is too long, not how long it takes.
#
#   source window_lib.sh
#   under_xvfb WIDTHxHEIGHT "$0" "$@"   # the rest of the script runs under its own Xvfb
#
# Then, in the run under Xvfb: $work (removed at the end), start_game NAME DIR ARGS...
# (its log $work/NAME.log, its output $work/NAME.out and .err, its pid pid_NAME), field,
# wait_for, wait_frames, press, press_until, press_in, press_in_until, window_of,
# focus, wait_window_size, close_game, end_game, start_window_manager, die, and
# test_lib.sh's check, fail and free_port. Every process the script
# starts in the background (the X server too) ends with it, however it ends.

# shellcheck source=test_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"

# under_xvfb SCREEN SCRIPT ARGS...: runs SCRIPT ARGS... again in a process group of its
# own, under an X server of its own (Xvfb, SCREEN as WIDTHxHEIGHT, and the options in
# $xvfb_options), and exits with its status; returns at once in that run. A TERM or
# INT here ends the whole group (the run's own traps end what it started first).
# CTest's TIMEOUT kills this shell and its descendants with SIGKILL, which no trap
# sees: everything is started as a descendant for that reason.
under_xvfb() {
    [[ -n ${WINDOW_LIB_SCREEN:-} ]] && return 0
    local script=$2
    # exec: the process $! names is the one setsid makes the leader of the group.
    (WINDOW_LIB_SCREEN=$1 exec setsid bash "$script" "${@:3}") &
    local group=$! status=0
    trap 'kill -TERM -- "-$group" 2>/dev/null' TERM INT HUP
    while :; do
        status=0
        wait "$group" || status=$?
        kill -0 "$group" 2>/dev/null || break  # a signal ended the wait, not the run
    done
    # Whatever of the group outlived the run.
    kill -TERM -- "-$group" 2>/dev/null || true
    until_within 5 group_gone "$group" || kill -KILL -- "-$group" 2>/dev/null || true
    exit "$status"
}
group_gone() { ! kill -0 -- "-$1" 2>/dev/null; }

[[ -n ${WINDOW_LIB_SCREEN:-} ]] || return 0

work=$(mktemp -d)
held_key=
# Names of the games started, in order.
games=()

# A key left down would stay down in the X server for whatever still runs there.
release_key() { [[ -z $held_key ]] || xte "keyup $held_key" 2>/dev/null || true; }
trap 'release_key; end_children; rm -rf "$work"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

export SDL_AUDIODRIVER=dummy

# The X server picks a free display itself and writes its number (-displayfd): tests
# run side by side (ctest -j) cannot take the same one.
# shellcheck disable=SC2086
Xvfb -displayfd 1 -screen 0 "${WINDOW_LIB_SCREEN}x24" -nolisten tcp ${xvfb_options:-} \
    >"$work/display" 2>"$work/xvfb.err" &
display_known() { [[ -s $work/display ]] || ! kill -0 "$1" 2>/dev/null; }
until_within 30 display_known $! && [[ -s $work/display ]] ||
    { echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.err")" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY

# die MESSAGE...: says it, shows each game's standard error and last state, and exits.
die() {
    echo "FAIL: $*" >&2
    local who
    for who in "${games[@]}"; do
        echo "--- $who: standard error, last state" >&2
        cat "$work/$who.err" >&2 || true
        tail -n 1 "$work/$who.log" >&2 || true
    done
    exit 1
}

# start_game NAME DIR ARGS...: $game in DIR with its state log $work/NAME.log. Variables
# set on the call (XDG_CONFIG_HOME=... start_game ...) reach the game.
start_game() {
    local who=$1 dir=$2
    shift 2
    : >"$work/$who.log"
    (cd "$dir" && YORUTEMU_STATE_LOG=$work/$who.log exec "$game" "$@") \
        >"$work/$who.out" 2>"$work/$who.err" &
    printf -v "pid_$who" %s "$!"
    [[ " ${games[*]} " == *" $who "* ]] || games+=("$who")
}
game_pid() { local name="pid_$1"; echo "${!name}"; }
running() { kill -0 "$(game_pid "$1")" 2>/dev/null; }

# last_line WHO: WHO's last whole state line (one the game has not finished writing is
# left for the next read).
last_line() {
    local log=$work/$1.log
    if [[ -z $(tail -c 1 "$log" 2>/dev/null) ]]; then
        tail -n 1 "$log" 2>/dev/null || true
    else
        tail -n 2 "$log" 2>/dev/null | head -n 1 || true
    fi
}
# field WHO NAME: NAME's value in WHO's latest state line, as JSON ("title", 3, true).
field() { last_line "$1" | grep -o "\"$2\":[^,}]*" | head -n 1 | cut -d: -f2- || true; }
field_is() { [[ $(field "$1" "$2") == "$3" ]]; }
frame_reached() { local f; f=$(field "$1" frame); [[ -n $f ]] && ((f >= $2)); }

# wait_for WHO NAME VALUE [SECONDS]: until WHO's NAME is VALUE (60 s at most).
wait_for() {
    until_within "${4:-60}" field_or_gone "$1" "$2" "$3" ||
        die "$1: $2 never became $3 (it is $(field "$1" "$2"))"
    running "$1" || field_is "$1" "$2" "$3" ||
        die "$1 ended while waiting for $2=$3"
}
field_or_gone() { field_is "$1" "$2" "$3" || ! running "$1"; }

# wait_frames WHO N [SECONDS]: until WHO has run N more frames (60 s at most).
wait_frames() {
    local from
    from=$(field "$1" frame)
    until_within "${3:-60}" frame_reached "$1" $((${from:-0} + $2)) ||
        die "$1 ran no $2 frames from frame ${from:-none} (now $(field "$1" frame))"
}

# press WHO KEY: KEY goes down in the focused window (WHO's) and stays down until WHO's
# frame counter has moved on by two: the game reads the keyboard once a frame, so the
# second frame's read came after the key went down, however slow the frames are.
press() {
    local from
    xte "keydown $2"
    held_key=$2
    from=$(field "$1" frame)
    until_within 60 frame_reached "$1" $((${from:-0} + 2)) ||
        die "$1 ran no frames while $2 was held"
    xte "keyup $2"
    held_key=
}

# press_until WHO KEY NAME VALUE [OTHER]: presses KEY (held on WHO's frames) until
# WHO's NAME is VALUE (OTHER's: a network peer's), giving the game 30 frames after each
# press; five presses at most (a key pressed while a scene changes may not count).
press_until() {
    local try from whose=${5:-$1}
    for ((try = 0; try < 5; ++try)); do
        press "$1" "$2"
        from=$(field "$1" frame)
        until_within 60 seen_or_frames "$whose" "$3" "$4" "$1" $((${from:-0} + 30)) &&
            field_is "$whose" "$3" "$4" && return 0
    done
    die "$whose: $3 never became $4 after pressing $2 (it is $(field "$whose" "$3"))"
}
seen_or_frames() { field_is "$1" "$2" "$3" || frame_reached "$4" "$5"; }

# window_of WHO: WHO's window, once it is mapped (xdotool reads the window's PID).
window_of() {
    local id
    until_within 60 find_window "$1" || die "$1: no window"
    id=$(find_window "$1") || die "$1: its window went"
    echo "$id"
}
find_window() {
    local id
    id=$(xdotool search --onlyvisible --pid "$(game_pid "$1")" --name "ヨルテム" 2>/dev/null |
        head -n 1) && [[ -n $id ]] && echo "$id"
}

# focus WINDOW: gives WINDOW the keyboard (without a window manager nobody else does).
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || true; }

# client_size WINDOW: "WIDTHxHEIGHT" as the X server has it.
client_size() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
size_is() { [[ $(client_size "$2") == "$3" && $(field "$1" window_size) == "\"$3\"" ]]; }
# wait_window_size WHO WINDOW WIDTHxHEIGHT [SECONDS]: until the X server has WINDOW at
# that size and the game has heard so (it reports its size in its state line).
wait_window_size() {
    until_within "${4:-60}" size_is "$1" "$2" "$3" ||
        die "$1: the window is $(client_size "$2") (the game says $(field "$1" window_size)), not $3"
}

# close_game WHO: a close request (the window manager's close button) and WHO's end,
# which must come with status 0 within 30 s.
close_game() {
    local pid status=0
    pid=$(game_pid "$1")
    # The finder gives up on an X error when a window it looks at goes meanwhile (a
    # window manager's own come and go): it tries again.
    until_within 30 send_close || die "$1: close request not sent"
    until_within 30 gone "$pid" || die "$1: still running 30 s after the close request"
    wait "$pid" || status=$?
    [[ $status -eq 0 ]] || fail "$1: exit status $status"
}
gone() { ! kill -0 "$1" 2>/dev/null; }
send_close() { "$closer" "ヨルテム。" --timeout 5 >/dev/null 2>&1; }

# end_game WHO: WHO ended, whatever its state: a TERM, and a KILL if it is still there
# after 30 s.
end_game() {
    local pid
    pid=$(game_pid "$1")
    kill "$pid" 2>/dev/null || true
    until_within 30 gone "$pid" || kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# start_window_manager: openbox, as on a desktop; returns once it manages the screen.
start_window_manager() {
    HOME=$work openbox --sm-disable >"$work/wm.log" 2>&1 &
    until_within 60 wm_ready || die "the window manager did not start: $(cat "$work/wm.log")"
}
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# press_in WINDOW WHO KEY / press_in_until WINDOW WHO KEY NAME VALUE [OTHER]: WINDOW
# (WHO's) focused first; see press and press_until.
press_in() {
    focus "$1"
    press "$2" "$3"
}
press_in_until() {
    focus "$1"
    press_until "${@:2}"
}
