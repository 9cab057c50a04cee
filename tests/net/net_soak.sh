#!/bin/bash
# Whole bot-against-bot matches between two driver processes over ENet on 127.0.0.1,
# through the link conditioner (100 ms there and back, 20 ms of jitter, 2% of the
# inputs lost), paced at the game's frame rate (--net-pace) so that the link's times
# mean what they would in the game. Each match must end on both machines at the same
# frame (the first confirmed one that shows the match over) with the same state hash;
# both must log the same state for every frame, and the two recorded inputs merged
# (tests/net/merge_sides.py) must make a single process (--match) log the very same
# states (NET_SOAK_LOGS=0 leaves the logs out).
# For each match it prints what the session did on each machine: rollbacks a second of
# match time, frames stepped again a rollback (median, most), a rollback's cost on a
# steady clock (median, 99th percentile; measured, never checked), frames stalled
# waiting for the peer (and where they fell), frames let go by to even out the two
# machines' clocks, and turns waited at the start for the peer to begin.
#
#   tests/net/net_soak.sh PATH/TO/yorutemu-autoplay SOURCE_DIR
# NET_SOAK_MATCHES (default 10) matches, NET_SOAK_PARALLEL (default 1) at once, their
# starts NET_SOAK_STAGGER seconds apart (default 20): on two cores, ten processes
# loading at once hold each other up in the first seconds of play, which is the
# machine's load, not the link's doing.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/net_lib.sh" || exit 1
driver=$(realpath "$1")
source_dir=$(realpath "$2")
matches=${NET_SOAK_MATCHES:-10}
parallel=${NET_SOAK_PARALLEL:-1}
stagger=${NET_SOAK_STAGGER:-20}
logs=${NET_SOAK_LOGS:-1}
# NET_SOAK_FRAMES=N stops each match at frame N instead (a quick try of the script).
frames_option=()
[ -n "${NET_SOAK_FRAMES:-}" ] && frames_option=(--frames "$NET_SOAK_FRAMES")
merge=$source_dir/tests/net/merge_sides.py
link=(--net-latency 100 --net-jitter 20 --net-loss 2)
work=$(mktemp -d)
end_peers_on_exit
cd "$source_dir" || exit 1
[ -d data ] || { echo "FAIL: no data/ in $source_dir (build the assets)"; exit 1; }

# play N: match N, the host with seed 2N+100 and the join with 2N+101.
play() {
    local n=$1 port side
    local -A keep=()
    for side in host join; do
        ((logs)) && keep[$side]="--state-log $work/$n.$side.log --record-script $work/$n.$side.txt"
    done
    port=$(free_port)
    # shellcheck disable=SC2086 # the kept files' options split into words
    "$driver" --net-host "$port" --bot --seed $((2 * n + 100)) --net-pace --timing "${link[@]}" \
        "${frames_option[@]}" ${keep[host]:-} >"$work/$n.host" 2>&1 &
    local host_pid=$!
    # shellcheck disable=SC2086
    "$driver" --net-join "127.0.0.1:$port" --bot --seed $((2 * n + 101)) --net-pace --timing \
        "${link[@]}" "${frames_option[@]}" ${keep[join]:-} >"$work/$n.join" 2>&1
    echo $? >"$work/$n.join.code"
    wait $host_pid
    echo $? >"$work/$n.host.code"
}

field() {  # field FILE NAME: a value of the "net timing" line
    sed -n "s/^net timing .*\b$2=\([0-9.]*\).*/\1/p" "$1"
}
final() {  # final FILE: "FRAME HASH" from the "net final" line
    sed -n 's/^net final frame \([0-9]*\) hash \([0-9a-f]*\) rollbacks [0-9]*$/\1 \2/p' "$1"
}
# same_states N FRAMES: both logs alike, a line a frame, and the merged recordings
# replayed in one process to the same lines; the bulky files go afterwards.
same_states() {
    local n=$1 frames=$2 w=$work/$1 good=1
    if ! cmp -s "$w.host.log" "$w.join.log"; then
        echo "FAIL: match $n: the state logs of host and join differ"
        good=0
    elif [ "$(wc -l <"$w.host.log")" != "$frames" ]; then
        echo "FAIL: match $n: the log does not hold one line for each of the $frames frames"
        good=0
    elif ! python3 "$merge" "$w.host.txt" "$w.join.txt" "$w.host.log" "$frames" >"$w.merged.txt"; then
        echo "FAIL: match $n: the recordings did not merge"
        good=0
    elif ! "$driver" --match --script "$w.merged.txt" --frames "$frames" \
        --state-log "$w.single.log" >/dev/null 2>&1; then
        echo "FAIL: match $n: the single-process match failed"
        good=0
    elif ! cmp -s "$w.host.log" "$w.single.log"; then
        echo "FAIL: match $n: the merged recordings do not replay to the same states"
        good=0
    fi
    rm -f "$w".*.log "$w".*.txt
    ((good))
}

echo "$matches whole matches, $parallel at once (started ${stagger} s apart), over ${link[*]}, paced"
for ((first = 1; first <= matches; first += parallel)); do
    for ((n = first; n < first + parallel && n <= matches; ++n)); do
        ((n == first)) || sleep "$stagger"
        play "$n" &
    done
    wait
    for ((n = first; n < first + parallel && n <= matches; ++n)); do
        ok=1
        for side in host join; do
            if [ "$(cat "$work/$n.$side.code")" != 0 ]; then
                echo "FAIL: match $n: the $side ended with status $(cat "$work/$n.$side.code"):"
                tail -3 "$work/$n.$side" | sed 's/^/  /'
                ok=0
            fi
        done
        if [ "$(final "$work/$n.host")" != "$(final "$work/$n.join")" ] ||
            [ -z "$(final "$work/$n.host")" ]; then
            echo "FAIL: match $n: the machines ended apart:" \
                "$(final "$work/$n.host") / $(final "$work/$n.join")"
            ok=0
        fi
        if ((ok)); then
            read -r frames hash <<<"$(final "$work/$n.host")"
            checked=""
            if ((logs)); then
                same_states "$n" "$frames" || ok=0
                checked=", the same $frames states logged on both and replayed from the merged inputs"
            fi
        fi
        if ((ok)); then
            echo "match $n: $frames frames ($(field "$work/$n.host" match_seconds) s of match," \
                "$(field "$work/$n.host" wall_seconds) s), hash $hash on both$checked"
            for side in host join; do
                f=$work/$n.$side
                echo "  $side: rollbacks/s $(field "$f" rollbacks_per_second)" \
                    "($(field "$f" rollbacks) rollbacks), frames resimulated per rollback" \
                    "median $(field "$f" resimulated_median) max $(field "$f" resimulated_max)," \
                    "rollback cost median $(field "$f" cost_median_us) us" \
                    "p99 $(field "$f" cost_p99_us) us, stalled frames $(field "$f" stalled_frames)," \
                    "sync pauses $(field "$f" sync_pauses)," \
                    "turns waited at the start $(field "$f" start_waits)"
                echo "    stalls (frame x turns): $(sed -n 's/^net stalls //p' "$f")"
            done
        else
            failures=$((failures + 1))
        fi
    done
done
if [ $failures -ne 0 ]; then
    echo "$failures of $matches matches failed"
    exit 1
fi
echo "$matches whole matches over the conditioned link, each ended alike on both machines"
