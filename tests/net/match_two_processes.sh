#!/bin/bash
# Two driver processes play one real match over ENet on 127.0.0.1, each feeding its
# own side from its own script (side 1 pitches, side 2 changes stance and swings),
# once with no input delay (every remote key change is guessed wrong and rolled back)
# and once with the default delay. Both must end on the same frame with the same state
# hash and log the same state for every confirmed frame, and that log must be the one
# a single process writes playing the same match (--match) on both scripts merged,
# each key change moved by the input delay. Then data files that differ in one byte
# must be refused on both sides, each naming both hashes, with status 3, and one
# forged input on one machine must stop both with the desync's frame and both hashes.
#
#   tests/net/match_two_processes.sh PATH/TO/yorutemu-autoplay SOURCE_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/net_lib.sh" || exit 1
driver=$(realpath "$1")
source_dir=$(realpath "$2")
scripts=$source_dir/tests/net/scripts
side1=$scripts/side1_pitches.txt
side2=$scripts/side2_swings.txt
frames=3000
default_delay=2  # the driver's, when --net-delay is not given
work=$(mktemp -d)
end_peers_on_exit
cd "$source_dir" || exit 1
[ -d data ] || { echo "FAIL: no data/ in $source_dir (build the assets)"; exit 1; }

# merge DELAY: one script with both sides' keys, each change DELAY frames later, as the
# session delays every local input. The scripts hold keys from absolute frames.
merge() {
    awk -v delay="$1" '
        /^[ \t]*(#|$)/ { next }
        $1 !~ /^[0-9]+$/ { print "not an absolute frame: " $0 > "/dev/stderr"; exit 2 }
        {
            keys = ""
            for (i = 2; i <= NF; ++i) keys = keys " " $i
            change[FILENAME == ARGV[1] ? 1 : 2, $1] = keys
            if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 + 0 }
        }
        END {
            for (i = 2; i <= n; ++i) {
                v = order[i]
                for (j = i - 1; j >= 1 && order[j] > v; --j) order[j + 1] = order[j]
                order[j + 1] = v
            }
            for (i = 1; i <= n; ++i) {
                for (s = 1; s <= 2; ++s) if ((s, order[i]) in change) held[s] = change[s, order[i]]
                print order[i] + delay held[1] held[2]
            }
        }' "$side1" "$side2"
}

# Options of the host alone.
host_options=()
# play NAME DIR_OF_JOIN [DRIVER OPTIONS...]: host (side 1) and join (side 2) at once;
# outputs, codes and state logs in $work/NAME.*. The join runs in DIR_OF_JOIN.
play() {
    local name=$1 join_dir=$2
    shift 2
    local port
    port=$(free_port)
    "$driver" --net-host "$port" --script "$side1" --frames $frames \
        --state-log "$work/$name.host.log" "${host_options[@]}" "$@" >"$work/$name.host" 2>&1 &
    local host_pid=$!
    (cd "$join_dir" && "$driver" --net-join "127.0.0.1:$port" --script "$side2" \
        --frames $frames --state-log "$work/$name.join.log" "$@") >"$work/$name.join" 2>&1
    echo $? >"$work/$name.join.code"
    wait $host_pid
    echo $? >"$work/$name.host.code"
    for side in host join; do sed "s/^/  [$name $side] /" "$work/$name.$side"; done
}


# check_match NAME DELAY: both finished alike, as the single process did.
check_match() {
    local name=$1 delay=$2
    for side in host join; do
        [ "$(cat "$work/$name.$side.code")" = 0 ] || fail "$name: the $side did not finish"
        [ "$(final "$work/$name.$side" frame)" = $frames ] ||
            fail "$name: the $side did not stop at frame $frames"
    done
    local host_hash join_hash
    host_hash=$(final "$work/$name.host" hash)
    join_hash=$(final "$work/$name.join" hash)
    [ -n "$host_hash" ] || fail "$name: the host printed no final hash"
    [ "$host_hash" = "$join_hash" ] || fail "$name: final hashes differ: $host_hash, $join_hash"
    cmp -s "$work/$name.host.log" "$work/$name.join.log" ||
        fail "$name: the state logs of host and join differ"

    merge "$delay" >"$work/$name.merged.txt" || fail "$name: the scripts did not merge"
    "$driver" --match --script "$work/$name.merged.txt" --frames $frames \
        --state-log "$work/$name.single.log" >/dev/null 2>&1 ||
        fail "$name: the single-process match failed"
    [ "$(wc -l <"$work/$name.single.log")" = $frames ] || fail "$name: the single log is short"
    if ! cmp -s "$work/$name.host.log" "$work/$name.single.log"; then
        fail "$name: the network match is not the single-process one; first difference:"
        diff "$work/$name.host.log" "$work/$name.single.log" | head -4 | cut -c1-300
    fi
    # The scripts do play: a batted ball, three outs and the change of sides.
    grep -q '"ball":2,' "$work/$name.host.log" || fail "$name: no ball was batted"
    grep -q '"outs":2,' "$work/$name.host.log" || fail "$name: no second out"
    grep -q '"batting":1,' "$work/$name.host.log" || fail "$name: the sides never changed"
}

play nodelay "$source_dir" --net-delay 0
check_match nodelay 0
rollbacks=$(($(final "$work/nodelay.host" rollbacks) + $(final "$work/nodelay.join" rollbacks)))
[ "$rollbacks" -gt 0 ] || fail "nodelay: no rollback with no input delay"

play delay "$source_dir"
check_match delay $default_delay
# The delay moves the play two frames: the two runs must not log the same frames.
! cmp -s "$work/nodelay.host.log" "$work/delay.host.log" || fail "the input delay moved nothing"

# The join reads a copy of data/ with one byte changed.
mkdir "$work/other"
cp -rL data "$work/other/data"
changed=$(find "$work/other/data" -type f -name '*.png' | sort | head -1)
python3 - "$changed" <<'PY'
import sys
path = sys.argv[1]
with open(path, "r+b") as f:
    f.seek(-1, 2)
    last = f.read(1)
    f.seek(-1, 2)
    f.write(bytes([last[0] ^ 0x01]))
PY
play data "$work/other"
for side in host join; do
    [ "$(cat "$work/data.$side.code")" = 3 ] || fail "data: the $side was not refused with status 3"
done
mine() { sed -n 's/.*データが違います (こちら: \([0-9a-f]*\), 相手: \([0-9a-f]*\)).*/\1 \2/p' "$1"; }
read -r host_mine host_theirs <<<"$(mine "$work/data.host")"
read -r join_mine join_theirs <<<"$(mine "$work/data.join")"
[ -n "${host_mine:-}" ] || fail "data: the host did not name the difference"
[ -n "${join_mine:-}" ] || fail "data: the join did not name the difference"
[ "${host_mine:-}" != "${join_mine:-}" ] || fail "data: both name the same hash"
[ "${host_mine:-}" = "${join_theirs:-}" ] && [ "${join_mine:-}" = "${host_theirs:-}" ] ||
    fail "data: each side should name its own hash and the peer's"

# One forged input on the host (frame 600 stepped with the peer's keys turned over):
# the states part, and both stop naming the same frame and both hashes, each its own
# first, whichever found it (the finder tells the other before it leaves).
host_options=(--net-forge-input 600)
play desync .
host_options=()
desync() { sed -n 's/.*同期がずれました (フレーム \([0-9]*\), こちら: \([0-9a-f]*\), 相手: \([0-9a-f]*\)).*/\1 \2 \3/p' "$1"; }
for side in host join; do
    [ "$(cat "$work/desync.$side.code")" = 3 ] || fail "desync: the $side did not stop with status 3"
done
read -r host_frame host_mine host_theirs <<<"$(desync "$work/desync.host")"
read -r join_frame join_mine join_theirs <<<"$(desync "$work/desync.join")"
[ -n "${host_frame:-}" ] || fail "desync: the host did not report it"
[ -n "${join_frame:-}" ] || fail "desync: the join did not report it"
[ "${host_frame:-}" = "${join_frame:-}" ] || fail "desync: frames ${host_frame:-} and ${join_frame:-}"
[ "${host_mine:-}" = "${join_theirs:-}" ] && [ "${join_mine:-}" = "${host_theirs:-}" ] &&
    [ "${host_mine:-}" != "${host_theirs:-}" ] ||
    fail "desync: each side should name its own hash and the peer's"

if [ $failures -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "one match over ENet: the same $frames frames on both and as one process (rollbacks" \
    "with no delay: $rollbacks); different data refused on both sides; a forged input" \
    "reported as a desync on both"
