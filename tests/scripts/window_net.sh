#!/usr/bin/env bash
# Two real games under one Xvfb play over ENet on 127.0.0.1: "--host PORT" waits and
# says so, "--join 127.0.0.1:PORT" joins; both load and play one match as sides 1 and
# 2. The host pitches with the other cluster's throw key ("[", side 2's) and the ball
# is pitched on both screens on the same match frame; Esc on the joining machine
# pauses both, Esc on the host resumes both; a window that is not focused keeps
# running; the joining game killed, the host says the link is lost within seconds
# and is back on the title. A copy of the data with one byte changed is refused on
# both sides, each naming both hashes. From the title, N and Z host, N and X join the
# host found by its beacon; Q from the pause, and Q again, ends the match on both, the other machine
# saying its peer stopped.
# Screenshots of both windows during the pitch go to $NET_SHOTS if set.
#   window_net.sh GAME CLOSE_REQUEST PNG_TOOL SOURCE_DIR
set -euo pipefail
game=$(realpath "$1") closer=$2 png=$3 source=$4

# shellcheck source=../net/net_lib.sh
source "$(dirname "$0")/../net/net_lib.sh"
# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"
under_xvfb 1300x520 "$0" "$@"
cd "$source"
[[ -d data ]] || die "no data/ in $source (build the assets)"
# start WHO DIR ARGS...: the game in DIR with its own settings and data home.
start() {
    local who=$1
    XDG_CONFIG_HOME=$work/$who.config XDG_DATA_HOME=$work/$who.data start_game "$@"
}
port=$(free_port)
start host . --host "$port"
wait_for host net_phase '"meeting"'
host_window=$(window_of host)
# A frame or two later it is still on the title.
wait_frames host 2
[[ $(field host scene) == '"title"' ]] || fail "the host does not wait on the title"
echo "ok: the host waits on port $port"

start join . --join "127.0.0.1:$port"
join_window=$(window_of join)
xdotool windowmove "$host_window" 0 0 windowmove "$join_window" 650 0 2>/dev/null || true
wait_for host net_phase '"playing"' 120
wait_for join net_phase '"playing"' 120
[[ $(field host net_side) == 1 && $(field join net_side) == 2 ]] ||
    fail "sides: host $(field host net_side), join $(field join net_side)"
[[ $(field host batting) == 2 && $(field join batting) == 2 ]] ||
    fail "side 2 does not bat first on both"
echo "ok: both play the match, host side 1, join side 2"

# The host fields: side 2's throw key acts for side 1 there.
wait_for host ball 0
press_in_until "$host_window" host bracketleft ball 1
wait_for join ball 1
# Both have drawn a frame of the pitch.
wait_frames host 2
wait_frames join 2
xwd -root -silent >"$work/screen.xwd"
"$png" xwd "$work/screen.xwd" "$work/pitch.png" || fail "screen dump not converted"
if [[ -n ${NET_SHOTS:-} ]]; then cp "$work/pitch.png" "$NET_SHOTS"; fi
echo "ok: the host's throw key pitched on both screens"

# The host's window is not focused: it must go on (its frames keep coming while the
# joining game runs 60 frames; a loop that waits for the window to come back draws none).
press_in_until "$join_window" join Escape paused true
wait_for host paused true
before=$(field host frame)
wait_frames join 60
after=$(field host frame)
((after > before)) || fail "the unfocused host stopped: frames $before to $after"
press_in_until "$host_window" host Escape paused ''

wait_for join paused ''
echo "ok: Esc on one machine pauses and resumes both; the unfocused window runs on"

kill -9 "$pid_join"
wait "$pid_join" 2>/dev/null || true
killed=$(now)
# Within 5 s of the peer's last packet (sent before the kill), plus the host's frame
# and the polls; the 20 s bound only ends a hang.
host_says_lost() { [[ $(field host net_message) == *"接続が切れました"* ]]; }
until_within 20 host_says_lost || true
lost_after=$(awk -v a="$killed" -v b="$(now)" 'BEGIN { printf "%.2f", (b - a) / 1000000 }')
if ! awk -v t="$lost_after" 'BEGIN { exit !(t <= 5.4) }'; then
    fail "the host said the link was lost ${lost_after} s after the kill, not within 5 s"
fi
wait_for host scene '"title"'
[[ $(field host net_message) == *"接続が切れました"* ]] ||
    fail "the host did not say the link was lost: $(field host net_message)"
echo "ok: the host said the link was lost ${lost_after} s after the peer vanished, back on the title"
end_game host

# From the title: N opens the network menu; Z hosts (on $YORUTEMU_NET_PORT), X on the
# other machine listens for the host's beacon and joins it.
# Ports of this test's own: another pair may play on this machine meanwhile.
YORUTEMU_BEACON_PORT=$(free_port)
YORUTEMU_NET_PORT=$(free_port)
[[ $YORUTEMU_NET_PORT != "$YORUTEMU_BEACON_PORT" ]] || YORUTEMU_NET_PORT=$(free_port)
export YORUTEMU_BEACON_PORT YORUTEMU_NET_PORT
start host .
start join .
host_window=$(window_of host)
join_window=$(window_of join)
xdotool windowmove "$host_window" 0 0 windowmove "$join_window" 650 0 2>/dev/null || true
# Neither game is in network play yet: each runs only while its window has the focus.
focus "$host_window"
wait_for host scene '"title"'
focus "$join_window"
wait_for join scene '"title"'
press_in_until "$host_window" host n network_menu true
press_in_until "$host_window" host z net_phase '"meeting"'
press_in_until "$join_window" join n network_menu true
press_in "$join_window" join x
wait_for join net_phase '"playing"' 120
wait_for host net_phase '"playing"' 120
[[ $(field host net_side) == 1 && $(field join net_side) == 2 ]] ||
    fail "title entry sides: host $(field host net_side), join $(field join net_side)"
echo "ok: hosted from the title's menu, joined through the beacon"
# Q from the pause leaves the match on both machines, which end network play; neither
# says the link was lost.
press_in_until "$join_window" join Escape paused true host
wait_for join paused true
press_in "$join_window" join q
wait_for join asking_to_leave true
press_in "$join_window" join q
wait_for join scene '"title"'
wait_for host scene '"title"'
wait_for join net_phase '"over"'
wait_for host net_phase '"over"'
# The machine that pressed Q says nothing; the other says its peer stopped.
[[ $(field join net_message) == '""' ]] ||
    fail "join ended the match with: $(field join net_message)"
[[ $(field host net_message) == '"相手が試合をやめました"' ]] ||
    fail "the host did not say the peer stopped: $(field host net_message)"
echo "ok: Q in the pause took both back to the title; the host said the peer stopped"
end_game host
end_game join
unset YORUTEMU_BEACON_PORT YORUTEMU_NET_PORT

# Different data: both refuse, each naming what differs.
mkdir "$work/other"
cp -rL data "$work/other/data"
changed=$(find "$work/other/data" -type f -name '*.png' | sort | head -n 1)
printf '\x01' | dd of="$changed" bs=1 seek=100 conv=notrunc status=none
port=$(free_port)
start host . --host "$port"
wait_for host net_phase '"meeting"'
start join "$work/other" --join "127.0.0.1:$port"
wait_for join net_phase '"over"'
wait_for host net_phase '"over"'
# Each names the difference and both hashes (its own first), whoever found it first:
# the refusal reaches the joining machine before the host leaves the link.
# The whole message (field stops at its first comma).
message_of() { last_line "$1" | grep -o '"net_message":"[^"]*"' || true; }
for who in host join; do
    [[ $(message_of "$who") =~ ネット対戦できません：(相手より:\ )?データが違います\ \(こちら:\ [0-9a-f]{8},\ 相手:\ [0-9a-f]{8}\) ]] ||
        fail "$who did not name the data difference: $(message_of "$who")"
    [[ $(field "$who" scene) == '"title"' ]] || fail "$who left the title"
done
echo "ok: different data refused on both sides"
end_game host
end_game join
((failures == 0))
