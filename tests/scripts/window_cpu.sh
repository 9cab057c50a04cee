#!/usr/bin/env bash
# The real game under Xvfb against the computer, with the keyboard: on the title 3
# picks the strong computer and D lets the player field first, X starts; the computer
# bats while the player pitches with the other cluster's throw key; Esc
# pauses (nothing moves), Esc goes on, Esc and Q leave for the title; the choice is
# kept in the settings file.
#   window_cpu.sh GAME CLOSE_REQUEST SOURCE_DIR
set -euo pipefail
game=$1 closer=$2 source=$3

if [[ -z ${CPU_TEST_UNDER_XVFB:-} ]]; then
    CPU_TEST_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        bash "$0" "$@"
fi
work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$source"
export SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME=$work/config
settings=$XDG_CONFIG_HOME/yorutemu/settings.conf
log=$work/state.log
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
die() {
    echo "FAIL: $*" >&2
    cat "$work/game.err" >&2 || true
    tail -n 1 "$log" >&2 || true
    exit 1
}
field() { tail -n 1 "$log" | grep -o "\"$1\":[^,}]*" | head -n 1 | cut -d: -f2; }
wait_for() {
    for ((i = 0; i < ${3:-600}; ++i)); do
        [[ $(field "$1") == "$2" ]] && return 0
        kill -0 "$pid" 2>/dev/null || die "the game ended while waiting for $1=$2"
        sleep 0.05
    done
    die "$1 never became $2 (it is $(field "$1"))"
}
press() { xte "keydown $1" "usleep 150000" "keyup $1"; }
press_until() {
    for ((try = 0; try < 5; ++try)); do
        press "$1"
        for ((i = 0; i < 40; ++i)); do
            [[ $(field "$2") == "$3" ]] && return 0
            sleep 0.05
        done
    done
    die "$2 never became $3 after pressing $1"
}

: >"$log"
YORUTEMU_STATE_LOG=$log "$game" >"$work/game.out" 2>"$work/game.err" &
pid=$!
window=
for ((try = 0; try < 5; ++try)); do
    window=$("$closer" "ヨルテム。" --find-only --timeout 30 2>/dev/null) && break
    sleep 0.5
done
[[ -n $window ]] || die "no window"
xdotool windowfocus --sync "$window" 2>/dev/null || true
wait_for scene '"title"'
sleep 1

press 3
press d
sleep 0.3
press_until x starting true
wait_for loading 200 1200
sleep 0.5
[[ $(field cpu2) == '"strong"' ]] || fail "the computer is not side 2 at strong: cpu2=$(field cpu2)"
[[ $(field batting) == 2 ]] || fail "the computer does not bat first: batting=$(field batting)"
# The player fields first as side 1, and throws with side 2's cluster: "[" on this US
# map, the key side 2 throws with.
wait_for ball 0
press_until bracketleft ball 1
echo "ok: strong computer batting first, the player pitched with the other cluster's throw key"
wait_for ball 0 1200

press_until Escape paused true
before=$(tail -n 1 "$log" | grep -o '"ball_pos":[^]]*')
sleep 1
after=$(tail -n 1 "$log" | grep -o '"ball_pos":[^]]*')
[[ $before == "$after" ]] || fail "the ball moved in the pause"
press_until Escape paused ""
wait_for scene '"match"'
press_until Escape paused true
press_until q scene '"title"'
echo "ok: paused, went on, paused again and left for the title"

"$closer" "ヨルテム。" --timeout 5 >/dev/null || die "close request not sent"
status=0
wait "$pid" || status=$?
pid=
[[ $status -eq 0 ]] || fail "exit status $status"
grep -qx "cpu_level = 2" "$settings" || fail "the strength was not kept: $(grep cpu_ "$settings")"
grep -qx "cpu_side = 2" "$settings" || fail "the side was not kept: $(grep cpu_ "$settings")"
echo "ok: the choice kept in the settings file"
((failures == 0))
