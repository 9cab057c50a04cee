#!/usr/bin/env bash
# The real game ends when it must, each case on an X server of its own (Xvfb on a free
# display, openbox as the window manager):
#   display-fullscreen  fullscreen; the window manager ended, then the X server killed
#   display-window      a resized window; the X server ended (the manager goes with it)
#   sigterm-match       SIGTERM in a match
#   sigint-title        SIGINT on the title
#   sigterm-minimised   SIGTERM with the window minimised (the loop waits for events)
# Each game is muted with M first. A lost display ends the game with status 1 and a
# line on standard error; a signal ends it with status 0. Either way the settings file
# holds the mute and the window's mode or size, as after a normal end. The time from
# the kill to the game's end is printed; more than END_LIMIT seconds fails.
#   window_end.sh GAME CLOSE_REQUEST SOURCE_DIR [CASE...]
set -euo pipefail
game=$1 closer=$2 source=$3
shift 3
cases=("$@")
((${#cases[@]})) || cases=(display-fullscreen display-window sigterm-match sigint-title
    sigterm-minimised)
[[ -f $source/data/graphic/bg.png ]] || { echo "no generated data tree in $source/data" >&2; exit 1; }
end_limit=${END_LIMIT:-5}

work=$(mktemp -d)
pid= wm= xvfb=
# Every process this script started goes with it, however it ends. The game is killed
# outright: a game that does not end on SIGTERM is what is tested here.
cleanup() {
    [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null || true
    [[ -n $wm ]] && kill -KILL "$wm" 2>/dev/null || true
    [[ -n $xvfb ]] && kill -KILL "$xvfb" 2>/dev/null || true
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
cd "$source"
export SDL_AUDIODRIVER=dummy
log=$work/state.log

failures=0
fail() {
    echo "FAIL: $current: $*" >&2
    failures=$((failures + 1))
}
# Ends the case: what the game said, and every process of the case.
abandon() {
    echo "FAIL: $current: $*" >&2
    echo "--- game stderr:" >&2
    cat "$work/game.err" >&2 || true
    echo "--- last state:" >&2
    tail -n 1 "$log" >&2 || true
    failures=$((failures + 1))
    stop_all
    return 1
}
stop_all() {
    [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null || true
    [[ -n $wm ]] && kill -TERM "$wm" 2>/dev/null || true
    [[ -n $xvfb ]] && kill -TERM "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    pid= wm= xvfb=
}

# The value of a field in the last state line (a number, string, bool or flat list).
field() { tail -n 1 "$log" | grep -oE "\"$1\":(\[[^]]*\]|[^,}]*)" | head -n 1 | cut -d: -f2; }
wait_for() {
    for ((i = 0; i < 600; ++i)); do
        [[ $(field "$1") == "$2" ]] && return 0
        kill -0 "$pid" 2>/dev/null || { abandon "the game ended while waiting for $1=$2"; return 1; }
        sleep 0.05
    done
    abandon "$1 never became $2 (it is $(field "$1"))"
}
# Holds KEY until the game has read it in at least two frames, then lets it go.
hold() {
    local from
    from=$(field frame)
    xte "keydown $1"
    for ((i = 0; i < 200; ++i)); do
        (($(field frame) >= from + 2)) && break
        sleep 0.02
    done
    xte "keyup $1"
    (($(field frame) >= from + 2)) || { abandon "no frames while $1 was held"; return 1; }
}
# Holds KEY until FIELD is VALUE, a few times at most.
hold_until() {
    for ((try = 0; try < 5; ++try)); do
        hold "$1" || return 1
        for ((j = 0; j < 40; ++j)); do
            [[ $(field "$2") == "$3" ]] && return 0
            sleep 0.05
        done
    done
    abandon "$2 never became $3 after holding $1"
}

# An X server on a free display (it names the display once it is ready), openbox on
# it, and the game with a settings folder of its own, waiting on the title.
start() {
    rm -rf "$work/config" "$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
    xvfb=$!
    for ((i = 0; i < 200; ++i)); do
        [[ -s $work/display ]] && break
        sleep 0.05
    done
    [[ -s $work/display ]] || { abandon "Xvfb named no display: $(cat "$work/xvfb.err")"; return 1; }
    export DISPLAY=:$(head -n 1 "$work/display")
    HOME=$work openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm=$!
    for ((i = 0; i < 100; ++i)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    : >"$log"
    XDG_CONFIG_HOME=$work/config YORUTEMU_STATE_LOG=$log "$game" >"$work/game.out" \
        2>"$work/game.err" &
    pid=$!
    window=
    for ((try = 0; try < 5; ++try)); do
        window=$("$closer" "ヨルテム。" --find-only --timeout 30 2>/dev/null) && break
        sleep 0.5
    done
    [[ -n $window ]] || { abandon "no window"; return 1; }
    for ((i = 0; i < 100; ++i)); do
        xwininfo -id "$window" | grep -q "IsViewable" && break
        sleep 0.05
    done
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    wait_for scene '"title"' || return 1
    hold_until m muted true
}

# Waits up to end_limit seconds from STARTED (microseconds) for the game to end; sets
# `elapsed` (seconds) and `status`. A game still running is measured (its share of a
# core over a second), reported and killed.
await_end() {
    local started=$1 cpu0 cpu1
    while kill -0 "$pid" 2>/dev/null && ((${EPOCHREALTIME/./} - started < end_limit * 1000000)); do
        sleep 0.01
    done
    elapsed=$(printf '%.3f' "$(((${EPOCHREALTIME/./} - started) / 1000)).0e-3")
    if kill -0 "$pid" 2>/dev/null; then
        cpu0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
        sleep 1
        cpu1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
        fail "still running ${elapsed} s later, using $(((cpu1 - cpu0) * 100 / $(getconf CLK_TCK))) % of a core"
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null || true
        pid=
        return 1
    fi
    status=0
    wait "$pid" || status=$?
    pid=
}
setting() { grep -E "^$1 = " "$work/config/yorutemu/settings.conf" 2>/dev/null | cut -d' ' -f3; }
check_settings() {
    local name value
    for pair in "$@"; do
        name=${pair%=*} value=${pair#*=}
        [[ $(setting "$name") == "$value" ]] || fail "$name = $(setting "$name") in the settings file, not $value"
    done
}

# The X server goes, ended with SIGNAL (KILL: as if it crashed), after the window
# manager when told: the game ends, status 1.
lose_display() {
    local started
    if [[ $2 == manager-first ]]; then
        kill -TERM "$wm"
        wait "$wm" 2>/dev/null || true
        wm=
    fi
    started=${EPOCHREALTIME/./}
    kill "-$1" "$xvfb"
    await_end "$started" || return 0
    echo "$current: ended ${elapsed} s after the X server (SIG$1), status $status"
    [[ $status -eq 1 ]] || fail "exit status $status, not 1"
    grep -q "the connection to the display was lost" "$work/game.err" ||
        fail "no line on standard error: $(cat "$work/game.err")"
}
# SIGNAL to the game: it ends with status 0.
signal_game() {
    local started
    started=${EPOCHREALTIME/./}
    kill "-$1" "$pid"
    await_end "$started" || return 0
    echo "$current: ended ${elapsed} s after SIG$1, status $status"
    [[ $status -eq 0 ]] || fail "exit status $status after SIG$1, not 0"
}

for current in "${cases[@]}"; do
    case $current in
        display-fullscreen)
            start || continue
            hold_until F11 fullscreen true || continue
            lose_display KILL manager-first
            check_settings muted=1 fullscreen=1
            ;;
        display-window)
            start || continue
            xdotool windowsize --sync "$window" 800 600
            # The game has seen the size (it keeps what it would write every frame).
            wait_for window_size '"800x600"' || continue
            lose_display TERM server-alone
            check_settings muted=1 fullscreen=0 window_width=800 window_height=600
            ;;
        sigterm-match)
            start || continue
            hold_until z starting true || continue
            wait_for scene '"match"' || continue
            signal_game TERM
            check_settings muted=1
            ;;
        sigint-title)
            start || continue
            signal_game INT
            check_settings muted=1
            ;;
        sigterm-minimised)
            start || continue
            xdotool windowminimize --sync "$window" 2>/dev/null || true
            for ((i = 0; i < 100; ++i)); do
                xprop -id "$window" WM_STATE 2>/dev/null | grep -q "Iconic" && break
                sleep 0.05
            done
            xprop -id "$window" WM_STATE | grep -q "Iconic" || { abandon "never minimised"; continue; }
            # The loop waits for events once its frames stop.
            last=-1
            for ((i = 0; i < 50; ++i)); do
                now=$(field frame)
                [[ $now == "$last" ]] && break
                last=$now
                sleep 0.2
            done
            [[ $now == "$last" ]] || { abandon "frames went on while minimised"; continue; }
            signal_game TERM
            check_settings muted=1
            ;;
        *)
            echo "unknown case $current" >&2
            exit 2
            ;;
    esac
    stop_all
done

((failures == 0)) || exit 1
echo "all end checks passed"
