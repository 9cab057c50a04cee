#!/bin/bash
# Two processes play one toy match over ENet on 127.0.0.1: both must end in the same
# state, the one a single machine reaches with the same inputs. Then a different
# protocol version and different data must be refused on both sides, each naming the
# difference and both values.
#
#   tests/net/two_machines.sh PATH/TO/yorutemu_net_peer
set -u
source "$(dirname "${BASH_SOURCE[0]}")/net_lib.sh" || exit 1
peer=$1
work=$(mktemp -d)
end_peers_on_exit

# run NAME HOST_ARGS -- JOIN_ARGS: both sides at once; their outputs and codes in $work.
run() {
    local name=$1
    shift
    local host_args=() join_args=()
    while [ "$1" != "--" ]; do host_args+=("$1"); shift; done
    shift
    join_args=("$@")
    local port
    port=$(free_port)
    "$peer" --host "$port" "${host_args[@]}" >"$work/$name.host" 2>&1 &
    local host_pid=$!
    "$peer" --join "$port" "${join_args[@]}" >"$work/$name.join" 2>&1
    echo $? >"$work/$name.join.code"
    wait $host_pid
    echo $? >"$work/$name.host.code"
    for side in host join; do sed "s/^/  [$name] /" "$work/$name.$side"; done
}

field() {  # field FILE KEY: the value of KEY=... on the final line
    sed -n "s/.*final=.*/&/p" "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"
}

# One match of 600 frames.
run match --frames 600 --seed 5 -- --frames 600 --seed 5
for side in host join; do
    [ "$(cat "$work/match.$side.code")" = 0 ] || fail "the $side did not finish the match"
done
host_final=$(field "$work/match.host" final)
join_final=$(field "$work/match.join" final)
reference=$(field "$work/match.host" reference)
[ -n "$host_final" ] || fail "the host printed no final hash"
[ "$host_final" = "$join_final" ] || fail "final hashes differ: host $host_final, join $join_final"
[ "$host_final" = "$reference" ] || fail "final hash $host_final is not the single-machine $reference"

# expect_refused NAME SIDE TEXT: SIDE exited 3 naming TEXT.
expect_refused() {
    [ "$(cat "$work/$1.$2.code")" = 3 ] || fail "$1: the $2 was not refused"
    grep -qF -- "$3" "$work/$1.$2" || fail "$1: the $2 did not say: $3"
}

run version --version 1 -- --version 2
expect_refused version host "バージョンが違います (こちら: 1, 相手: 2)"
expect_refused version join "バージョンが違います (こちら: 2, 相手: 1)"

run data --data-hash 0xabc -- --data-hash 0xdef
expect_refused data host "データが違います (こちら: 00000abc, 相手: 00000def)"
expect_refused data join "データが違います (こちら: 00000def, 相手: 00000abc)"

if [ $failures -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "two machines: same state ($host_final), version and data differences refused on both sides"
