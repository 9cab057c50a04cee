#!/bin/bash
# A peer that vanishes mid-match: two driver processes play at the game's pace on
# 127.0.0.1, then one is killed (SIGKILL) or frozen (SIGSTOP), or (as root) the host
# gets one ENet disconnect forged from the joiner's address and ends. The other must
# report the lost link within 5 s of the last packet it heard, plus a little for its
# own frame and for this script's polling. The peer sends every frame, so the moment
# of the signal is the moment of its last packet to within a frame.
#
#   tests/net/lost_peer.sh PATH/TO/yorutemu-autoplay SOURCE_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/net_lib.sh" || exit 1
driver=$(realpath "$1")
source_dir=$(realpath "$2")
scripts=$source_dir/tests/net/scripts
# The promise is 5 s; the margin covers the survivor's frame (17 ms), its turn of the
# loop and this script's 20 ms polls on a busy machine.
limit=5.0
margin=0.4
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill -CONT "$pid" 2>/dev/null
        kill -KILL "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cd "$source_dir" || exit 1
[ -d data ] || { echo "FAIL: no data/ in $source_dir (build the assets)"; exit 1; }

now() { date +%s.%N; }

# lines FILE: the lines the state log holds so far.
lines() { [ -f "$1" ] && wc -l <"$1" || echo 0; }

# lose NAME SIGNAL VICTIM: host and join play; once both have logged 120 confirmed
# frames, VICTIM (host or join) gets SIGNAL and the other must say the link is lost.
lose() {
    local name=$1 signal=$2 victim=$3 survivor=host
    if [ "$victim" = host ]; then survivor="join"; fi
    local port
    port=$(free_port)
    "$driver" --net-host "$port" --net-pace --script "$scripts/side1_pitches.txt" \
        --frames 100000 --state-log "$work/$name.host.log" >"$work/$name.host" 2>&1 &
    local host_pid=$!
    "$driver" --net-join "127.0.0.1:$port" --net-pace --script "$scripts/side2_swings.txt" \
        --frames 100000 --state-log "$work/$name.join.log" >"$work/$name.join" 2>&1 &
    local join_pid=$!
    pids+=("$host_pid" "$join_pid")
    local victim_pid=$host_pid survivor_pid=$join_pid
    [ "$victim" = join ] && victim_pid=$join_pid survivor_pid=$host_pid

    # Loading and the first two seconds of play; a bound for a stuck start.
    local deadline=$(($(date +%s) + 90))
    while [ "$(lines "$work/$name.host.log")" -lt 120 ] || [ "$(lines "$work/$name.join.log")" -lt 120 ]; do
        if [ "$(date +%s)" -gt "$deadline" ] || ! kill -0 "$host_pid" 2>/dev/null ||
            ! kill -0 "$join_pid" 2>/dev/null; then
            fail "$name: the match did not get going"
            sed "s/^/  [$name host] /" "$work/$name.host"
            sed "s/^/  [$name join] /" "$work/$name.join"
            return
        fi
        sleep 0.05
    done

    local signalled reported=""
    if [ "$signal" = FORGE ]; then
        # One forged disconnect reaches the host from the joiner's address: the host
        # ends at once, and the joiner, which hears nothing more, is the survivor.
        signalled=$(timeout 15 python3 "$source_dir/tests/net/forge_disconnect.py" "$port")
        [ -n "$signalled" ] || { fail "$name: no disconnect could be forged"; return; }
    else
        signalled=$(now)
        kill "-$signal" "$victim_pid"
    fi
    # The survivor says why it stops, on standard error, and ends; 15 s bound a hang.
    local until=$(($(date +%s) + 15))
    while [ "$(date +%s)" -le "$until" ]; do
        if grep -q "相手が応答しません\|接続が切れました" "$work/$name.$survivor"; then
            reported=$(now)
            break
        fi
        sleep 0.02
    done
    if [ -z "$reported" ]; then
        fail "$name: the $survivor did not report the lost link within 15 s"
    else
        local took
        took=$(awk -v a="$signalled" -v b="$reported" 'BEGIN { printf "%.2f", b - a }')
        echo "$name: the $survivor reported the lost link ${took} s after the $victim's $signal"
        awk -v t="$took" -v l="$limit" -v m="$margin" 'BEGIN { exit !(t <= l + m) }' ||
            fail "$name: ${took} s is more than ${limit} s (+${margin} s)"
        grep -q "相手が応答しません" "$work/$name.$survivor" ||
            fail "$name: the $survivor did not say the peer stopped answering"
        if [ "$signal" = FORGE ]; then
            grep -q "相手が応答しません\|接続が切れました" "$work/$name.$victim" ||
                fail "$name: the forged disconnect did not end the $victim's match"
            sed "s/^/  [$name $victim] /" "$work/$name.$victim"
        fi
        sed "s/^/  [$name $survivor] /" "$work/$name.$survivor"
    fi
    kill -CONT "$victim_pid" 2>/dev/null
    kill -KILL "$victim_pid" "$survivor_pid" 2>/dev/null
    wait "$victim_pid" "$survivor_pid" 2>/dev/null
}

lose kill_join KILL join
lose stop_join STOP join
lose kill_host KILL host
lose stop_host STOP host
if [ "$(id -u)" = 0 ]; then
    lose forged_disconnect FORGE host
else
    echo "forged_disconnect: left out (a raw socket needs root)"
fi

if [ $failures -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "lost peer: every survivor reported the lost link within ${limit} s (+${margin} s)"
