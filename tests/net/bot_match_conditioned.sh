#!/bin/bash
# The bot against the bot, two driver processes over ENet on 127.0.0.1 with the link
# conditioner on both:
#  - over 100 ms there and back, 20 ms of jitter and 2% of the inputs lost, the first
#    10000 match frames (--frames): both stop at that frame with the same hash;
#  - over a short, lossy link (10 ms, 2 ms, 2%), a whole match (no --frames): both stop
#    at the first confirmed frame whose state shows the match over, the same on both.
# Each time both state logs must be the same, rollbacks must have happened and inputs
# been lost, and the two recorded scripts merged (tests/net/merge_sides.py) must make a
# single process (--match) log the very same states.
#
#   tests/net/bot_match_conditioned.sh PATH/TO/yorutemu-autoplay SOURCE_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/net_lib.sh" || exit 1
driver=$(realpath "$1")
source_dir=$(realpath "$2")
merge=$source_dir/tests/net/merge_sides.py
work=$(mktemp -d)
end_peers_on_exit
cd "$source_dir" || exit 1
[ -d data ] || { echo "FAIL: no data/ in $source_dir (build the assets)"; exit 1; }

# play NAME [DRIVER OPTIONS...]: the host (side 1, --seed 11) and the join (side 2,
# --seed 12) at once; outputs, codes, state logs and recordings in $work/NAME.*.
play() {
    local name=$1
    shift
    local port
    port=$(free_port)
    "$driver" --net-host "$port" --bot --seed 11 --timing --state-log "$work/$name.host.log" \
        --record-script "$work/$name.host.txt" "$@" >"$work/$name.host" 2>&1 &
    local host_pid=$!
    "$driver" --net-join "127.0.0.1:$port" --bot --seed 12 --timing \
        --state-log "$work/$name.join.log" --record-script "$work/$name.join.txt" "$@" \
        >"$work/$name.join" 2>&1
    echo $? >"$work/$name.join.code"
    wait $host_pid
    echo $? >"$work/$name.host.code"
    for side in host join; do sed "s/^/  [$name $side] /" "$work/$name.$side"; done
}


dropped() {  # dropped FILE: the inputs the conditioner lost
    sed -n 's/^net link sent=[0-9]* dropped=\([0-9]*\) .*/\1/p' "$1"
}

# check NAME: both finished alike, and the merged recordings replay to the same log.
check() {
    local name=$1
    for side in host join; do
        [ "$(cat "$work/$name.$side.code")" = 0 ] || fail "$name: the $side did not finish"
        [ "$(final "$work/$name.$side" rollbacks)" -gt 0 ] 2>/dev/null ||
            fail "$name: the $side rolled nothing back"
        [ "$(dropped "$work/$name.$side")" -gt 0 ] 2>/dev/null ||
            fail "$name: the $side's conditioner lost no input"
    done
    local frames host_hash join_hash
    frames=$(final "$work/$name.host" frame)
    host_hash=$(final "$work/$name.host" hash)
    join_hash=$(final "$work/$name.join" hash)
    [ -n "$frames" ] && [ -n "$host_hash" ] || { fail "$name: no final line"; return; }
    [ "$(final "$work/$name.join" frame)" = "$frames" ] ||
        fail "$name: the machines stopped at frames $frames and $(final "$work/$name.join" frame)"
    [ "$host_hash" = "$join_hash" ] || fail "$name: final hashes differ: $host_hash, $join_hash"
    cmp -s "$work/$name.host.log" "$work/$name.join.log" ||
        fail "$name: the state logs of host and join differ"
    [ "$(wc -l <"$work/$name.host.log")" = "$frames" ] ||
        fail "$name: the log does not hold one line for each of the $frames frames"

    python3 "$merge" "$work/$name.host.txt" "$work/$name.join.txt" "$work/$name.host.log" \
        "$frames" >"$work/$name.merged.txt" || fail "$name: the recordings did not merge"
    if ! "$driver" --match --script "$work/$name.merged.txt" --frames "$frames" \
        --state-log "$work/$name.single.log" >"$work/$name.single.out" 2>&1; then
        fail "$name: the single-process match failed; its last words:"
        tail -5 "$work/$name.single.out" | cut -c1-300
    fi
    if ! cmp -s "$work/$name.host.log" "$work/$name.single.log"; then
        fail "$name: the merged recordings do not replay to the same states; first difference:"
        diff "$work/$name.host.log" "$work/$name.single.log" | head -4 | cut -c1-300
    fi
    # Both bots play: a batted ball, and each side bats.
    grep -q '"ball":2,' "$work/$name.host.log" || fail "$name: no ball was batted"
    grep -q '"batting":1,' "$work/$name.host.log" || fail "$name: side 1 never batted"
    grep -q '"batting":2,' "$work/$name.host.log" || fail "$name: side 2 never batted"
}

part_frames=10000
play part --frames $part_frames --net-latency 100 --net-jitter 20 --net-loss 2
check part
[ "$(final "$work/part.host" frame)" = $part_frames ] || fail "part: did not stop at $part_frames"

play whole --net-latency 10 --net-jitter 2 --net-loss 2
check whole
# The last frame is the first that shows the match over.
result() { sed -n "$1p" "$work/whole.host.log" | grep -o '"result":[0-9]*' | cut -d: -f2; }
lines=$(wc -l <"$work/whole.host.log")
[ "$(result "$lines")" != 0 ] 2>/dev/null || fail "whole: the last frame does not show the match over"
[ "$(result $((lines - 1)))" = 0 ] || fail "whole: the match was over before the last frame"

if [ $failures -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "bot against bot over a conditioned link: $part_frames frames over 100 ms, 20 ms, 2%" \
    "and a whole match of $(final "$work/whole.host" frame) frames, the same on both ends" \
    "and replayed from the merged recordings"
