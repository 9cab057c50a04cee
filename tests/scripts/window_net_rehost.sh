#!/usr/bin/env bash
# One game hosts from the title's menu on the same port again and again: a network
# play that ends (Esc while waiting, or a match left from the pause) frees its port at
# once, so the next host on it starts waiting instead of failing to listen.
#   window_net_rehost.sh GAME CLOSE_REQUEST SOURCE_DIR
set -euo pipefail
game=$(realpath "$1") closer=$2 source=$3

# shellcheck source=../net/net_lib.sh
source "$(dirname "$0")/../net/net_lib.sh"
# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"
under_xvfb 1300x520 "$0" "$@"
cd "$source"
[[ -d data ]] || die "no data/ in $source (build the assets)"
start() {
    local who=$1
    XDG_CONFIG_HOME=$work/$who.config XDG_DATA_HOME=$work/$who.data start_game "$@"
}
YORUTEMU_BEACON_PORT=$(free_port)
YORUTEMU_NET_PORT=$(free_port)
[[ $YORUTEMU_NET_PORT != "$YORUTEMU_BEACON_PORT" ]] || YORUTEMU_NET_PORT=$(free_port)
export YORUTEMU_BEACON_PORT YORUTEMU_NET_PORT
port=$YORUTEMU_NET_PORT

start host .
host_window=$(window_of host)
focus "$host_window"
wait_for host scene '"title"'
# host_again: N, Z on the title; the host must wait on the port, not fail to listen.
host_again() {
    press_in_until "$host_window" host n network_menu true
    press_in_until "$host_window" host z net_phase '"meeting"'
    wait_frames host 5
    [[ $(field host net_phase) == '"meeting"' ]] ||
        die "hosting on port $port failed: $(field host net_message)"
}
for round in 1 2 3; do
    host_again
    press_in_until "$host_window" host Escape net_phase '"over"'
    [[ $(field host net_message) == '"ネット対戦をやめました"' ]] ||
        fail "round $round: Esc ended waiting with: $(field host net_message)"
    echo "ok: round $round: hosted on $port and gave up waiting"
done

# A played match left from the pause frees the port too, three times.
for round in 1 2 3; do
    host_again
    start join . --join "127.0.0.1:$port"
    join_window=$(window_of join)
    xdotool windowmove "$host_window" 0 0 windowmove "$join_window" 650 0 2>/dev/null || true
    wait_for host net_phase '"playing"' 120
    wait_for join net_phase '"playing"' 120
    press_in_until "$host_window" host Escape paused true
    press_in "$host_window" host q
    wait_for host asking_to_leave true
    press_in "$host_window" host q
    wait_for host scene '"title"'
    wait_for host net_phase '"over"'
    wait_for join net_phase '"over"'
    end_game join
    echo "ok: round $round: a match on $port was played and left"
done
host_again
echo "ok: the port was free again after the last match"
close_game host
((failures == 0))
