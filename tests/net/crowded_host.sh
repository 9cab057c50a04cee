#!/bin/bash
# A waiting host that others crowd: two plain UDP sockets replay a captured ENet connect
# request at it four times a second (they never complete the connection). The real
# joiner must still get in and the toy match be played to the end on both, and the host
# must say on standard error whom it dropped. (A client that connects and says nothing
# is in the transport's own tests.)
# Everything goes to 127.0.0.1 only; the replays stop after 15 s at most.
#
#   tests/net/crowded_host.sh PATH/TO/yorutemu_net_peer
set -u
source "$(dirname "${BASH_SOURCE[0]}")/net_lib.sh" || exit 1
peer=$1
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A connect request as the peer program sends it, caught by a socket of our own.
catch_port=$(free_port)
python3 - "$catch_port" "$work/request.bin" <<'PY' &
import socket, sys
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("127.0.0.1", int(sys.argv[1])))
s.settimeout(10)
data, _ = s.recvfrom(2048)
open(sys.argv[2], "wb").write(data)
PY
catcher=$!
pids+=("$catcher")
sleep 0.2  # the catcher binds before the peer sends; a miss fails below, it does not hang
"$peer" --join "$catch_port" >/dev/null 2>&1 &
caught=$!
pids+=("$caught")
wait "$catcher"
kill -KILL "$caught" 2>/dev/null
[ -s "$work/request.bin" ] || { echo "FAIL: no connect request was caught"; exit 1; }

port=$(free_port)
"$peer" --host "$port" --frames 600 --seed 9 >"$work/host" 2>"$work/host.err" &
host_pid=$!
pids+=("$host_pid")

# Two replaying sockets, 4 times a second each, 60 rounds (15 s) at most.
python3 - "$port" "$work/request.bin" "$work/stop" <<'PY' &
import os, socket, sys, time
port, request, stop = int(sys.argv[1]), open(sys.argv[2], "rb").read(), sys.argv[3]
sockets = [socket.socket(socket.AF_INET, socket.SOCK_DGRAM) for _ in range(2)]
for s in sockets:
    s.bind(("127.0.0.1", 0))
for _ in range(60):
    if os.path.exists(stop):
        break
    for s in sockets:
        s.sendto(request, ("127.0.0.1", port))
    time.sleep(0.25)
PY
replayer=$!
pids+=("$replayer")

# The joiner comes once the host has dropped the replays' first half-open connections
# (2 s after they came); they keep coming.
for _ in $(seq 100); do
    grep -qs "を切りました" "$work/host.err" && break
    sleep 0.1
done
grep -qs "を切りました" "$work/host.err" || fail "the host did not say whom it dropped within 10 s"
"$peer" --join "$port" --frames 600 --seed 9 >"$work/join" 2>&1
join_code=$?
wait "$host_pid"
touch "$work/stop"
sed "s/^/  [host] /" "$work/host" "$work/host.err"
sed "s/^/  [join] /" "$work/join"

# The joiner played the whole match to the state of one machine, and so did the host.
# (Which of the two leaves first is the end of a match, not this test's business: a
# host that stepped every frame may still miss the joiner's last hash.)
[ "$join_code" = 0 ] || fail "the joiner did not finish its match (status $join_code)"
final() { sed -n "s/.*final=\([0-9a-f]*\) reference=\([0-9a-f]*\).*/\1 \2/p" "$1"; }
read -r join_final reference <<<"$(final "$work/join")"
[ -n "${join_final:-}" ] && [ "$join_final" = "${reference:-}" ] ||
    fail "the joiner did not end in the state of one machine"
grep -q "^host: frames=600 " "$work/host" || fail "the host did not step the whole match"

if [ $failures -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "crowded host: the joiner got in past replayed connect requests"
