#!/usr/bin/env bash
# Two real games under one Xvfb play over ENet on 127.0.0.1: "--host PORT" waits and
# says so, "--join 127.0.0.1:PORT" joins; both load and play one match as sides 1 and
# 2. The host pitches with the other cluster's throw key ("[", side 2's) and the ball
# is pitched on both screens on the same match frame; Esc on the joining machine
# pauses both, Esc on the host resumes both; a window that is not focused keeps
# running; the joining game killed, the host says the link is lost within seconds
# and is back on the title. A copy of the data with one byte changed is refused on
# both sides. From the title, N and Z host, N and X join the host found by its
# beacon; Q from the pause ends the match on both. Screenshots of both windows during the pitch go to $NET_SHOTS if set.
#   window_net.sh GAME CLOSE_REQUEST PNG_TOOL SOURCE_DIR
set -euo pipefail
game=$(realpath "$1") closer=$2 png=$3 source=$4

if [[ -z ${NET_TEST_UNDER_XVFB:-} ]]; then
    NET_TEST_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1300x520x24 -nolisten tcp" \
        bash "$0" "$@"
fi
work=$(mktemp -d)
host_pid= join_pid=
trap 'kill $host_pid $join_pid 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$source"
[[ -d data ]] || { echo "FAIL: no data/ in $source (build the assets)"; exit 1; }
export SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
die() {
    echo "FAIL: $*" >&2
    for who in host join; do
        echo "--- $who" >&2
        cat "$work/$who.err" >&2 || true
        tail -n 1 "$work/$who.log" >&2 || true
    done
    exit 1
}
# field WHO NAME: the field of WHO's latest state line.
field() { tail -n 1 "$work/$1.log" | grep -o "\"$2\":[^,}]*" | head -n 1 | cut -d: -f2-; }
wait_for() {  # wait_for WHO NAME VALUE [TRIES]
    for ((i = 0; i < ${4:-600}; ++i)); do
        [[ $(field "$1" "$2") == "$3" ]] && return 0
        sleep 0.05
    done
    die "$1: $2 never became $3 (it is $(field "$1" "$2"))"
}
free_port() {
    python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
# start WHO DIR ARGS...: the game in DIR with its own settings and data home.
start() {
    local who=$1 dir=$2
    shift 2
    : >"$work/$who.log"
    (cd "$dir" && XDG_CONFIG_HOME=$work/$who.config XDG_DATA_HOME=$work/$who.data \
        YORUTEMU_STATE_LOG=$work/$who.log exec "$game" "$@") \
        >"$work/$who.out" 2>"$work/$who.err" &
    eval "${who}_pid=$!"
}
window_of() {  # window_of PID: the game's window, once it is mapped
    local id
    for ((try = 0; try < 100; ++try)); do
        id=$(xdotool search --onlyvisible --pid "$1" --name "ヨルテム" 2>/dev/null | head -n 1) &&
            [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
press_in() {  # press_in WINDOW KEY
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    xte "keydown $2" "usleep 150000" "keyup $2"
}
# press_in_until WINDOW KEY WHO NAME VALUE: presses (up to five times, as the game may
# not take the key yet) until WHO's NAME is VALUE.
press_in_until() {
    for ((try = 0; try < 5; ++try)); do
        press_in "$1" "$2"
        for ((i = 0; i < 40; ++i)); do
            [[ $(field "$3" "$4") == "$5" ]] && return 0
            sleep 0.05
        done
    done
    die "$3: $4 never became $5 after pressing $2"
}
port=$(free_port)
start host . --host "$port"
wait_for host net_phase '"meeting"' 400
host_window=$(window_of "$host_pid") || die "no host window"
sleep 0.5
[[ $(field host scene) == '"title"' ]] || fail "the host does not wait on the title"
echo "ok: the host waits on port $port"

start join . --join "127.0.0.1:$port"
join_window=$(window_of "$join_pid") || die "no join window"
xdotool windowmove "$host_window" 0 0 windowmove "$join_window" 650 0 2>/dev/null || true
wait_for host net_phase '"playing"' 1200
wait_for join net_phase '"playing"' 1200
[[ $(field host net_side) == 1 && $(field join net_side) == 2 ]] ||
    fail "sides: host $(field host net_side), join $(field join net_side)"
[[ $(field host batting) == 2 && $(field join batting) == 2 ]] ||
    fail "side 2 does not bat first on both"
echo "ok: both play the match, host side 1, join side 2"

# The host fields: side 2's throw key acts for side 1 there.
wait_for host ball 0
press_in_until "$host_window" bracketleft host ball 1
wait_for join ball 1 200
sleep 0.15
xwd -root -silent >"$work/screen.xwd"
"$png" xwd "$work/screen.xwd" "$work/pitch.png" || fail "screen dump not converted"
if [[ -n ${NET_SHOTS:-} ]]; then cp "$work/pitch.png" "$NET_SHOTS"; fi
echo "ok: the host's throw key pitched on both screens"

# The host's window is not focused: it must go on (its frames keep coming).
press_in_until "$join_window" Escape join paused true
wait_for host paused true 200
# A loop that waits for the window to come back draws no frame at all.
before=$(field host frame)
sleep 2
after=$(field host frame)
((after > before)) || fail "the unfocused host stopped: frames $before to $after"
press_in_until "$host_window" Escape host paused ''

wait_for join paused '' 200
echo "ok: Esc on one machine pauses and resumes both; the unfocused window runs on"

kill -9 "$join_pid"
join_pid=
killed=$(date +%s.%N)
# Within 5 s of the peer's last packet (sent before the kill), plus the host's frame
# and these polls; the 20 s bound only ends a hang.
for ((i = 0; i < 1000; ++i)); do
    [[ $(field host net_message) == *"接続が切れました"* ]] && break
    sleep 0.02
done
said=$(date +%s.%N)
lost_after=$(awk -v a="$killed" -v b="$said" 'BEGIN { printf "%.2f", b - a }')
if ! awk -v t="$lost_after" 'BEGIN { exit !(t <= 5.4) }'; then
    fail "the host said the link was lost ${lost_after} s after the kill, not within 5 s"
fi
wait_for host scene '"title"' 400
[[ $(field host net_message) == *"接続が切れました"* ]] ||
    fail "the host did not say the link was lost: $(field host net_message)"
echo "ok: the host said the link was lost ${lost_after} s after the peer vanished, back on the title"
"$closer" "ヨルテム。" --timeout 5 >/dev/null 2>&1 || kill "$host_pid"
wait "$host_pid" || true
host_pid=

# From the title: N opens the network menu; Z hosts (the default port), X on the
# other machine listens for the host's beacon and joins it.
export YORUTEMU_BEACON_PORT=$(free_port)
start host .
start join .
host_window=$(window_of "$host_pid") || die "no host window"
join_window=$(window_of "$join_pid") || die "no join window"
xdotool windowmove "$host_window" 0 0 windowmove "$join_window" 650 0 2>/dev/null || true
# Neither game is in network play yet: each runs only while its window has the focus.
xdotool windowfocus --sync "$host_window" 2>/dev/null || true
wait_for host scene '"title"' 400
xdotool windowfocus --sync "$join_window" 2>/dev/null || true
wait_for join scene '"title"' 400
sleep 0.5
press_in_until "$host_window" n host network_menu true
press_in_until "$host_window" z host net_phase '"meeting"'
press_in_until "$join_window" n join network_menu true
press_in "$join_window" x
wait_for join net_phase '"playing"' 1200
wait_for host net_phase '"playing"' 1200
[[ $(field host net_side) == 1 && $(field join net_side) == 2 ]] ||
    fail "title entry sides: host $(field host net_side), join $(field join net_side)"
echo "ok: hosted from the title's menu, joined through the beacon"
# Q from the pause leaves the match on both machines, which end network play.
press_in_until "$join_window" Escape host paused true
press_in "$join_window" q
wait_for join scene '"title"' 600
wait_for host scene '"title"' 600
wait_for join net_phase '"over"' 600
wait_for host net_phase '"over"' 600
echo "ok: Q in the pause took both back to the title"
kill "$host_pid" "$join_pid" 2>/dev/null || true
wait "$host_pid" "$join_pid" 2>/dev/null || true
host_pid= join_pid=
unset YORUTEMU_BEACON_PORT

# Different data: both refuse, each naming what differs.
mkdir "$work/other"
cp -rL data "$work/other/data"
changed=$(find "$work/other/data" -type f -name '*.png' | sort | head -n 1)
printf '\x01' | dd of="$changed" bs=1 seek=100 conv=notrunc status=none
port=$(free_port)
start host . --host "$port"
wait_for host net_phase '"meeting"' 400
start join "$work/other" --join "127.0.0.1:$port"
wait_for join net_phase '"over"' 600
wait_for host net_phase '"over"' 600
for who in host join; do
    [[ $(field "$who" net_message) == *"ネット対戦できません"* ]] ||
        fail "$who did not refuse: $(field "$who" net_message)"
    [[ $(field "$who" scene) == '"title"' ]] || fail "$who left the title"
done
echo "ok: different data refused on both sides"
kill "$host_pid" "$join_pid" 2>/dev/null || true
wait "$host_pid" "$join_pid" 2>/dev/null || true
host_pid= join_pid=
((failures == 0))
