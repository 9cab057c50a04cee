#!/usr/bin/env bash
# Two real games play over ENet on 127.0.0.1; the host steps one match frame with the
# peer's keys turned over (YORUTEMU_TEST_FORGE_FRAME, a forged input). Both stop with
# the desync line, both write a report (one found it, the other was told), and both
# are back on the title.
#   window_net_desync.sh GAME SOURCE_DIR
set -euo pipefail
game=$(realpath "$1") source=$2

# shellcheck source=../net/net_lib.sh
source "$(dirname "$0")/../net/net_lib.sh"
# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"
under_xvfb 1300x520 "$0" "$@"
cd "$source"
[[ -d data ]] || die "no data/ in $source (build the assets)"
port=$(free_port)
XDG_CONFIG_HOME=$work/host.config XDG_DATA_HOME=$work/host.data YORUTEMU_TEST_FORGE_FRAME=100 \
    start_game host . --host "$port"
wait_for host net_phase '"meeting"'
XDG_CONFIG_HOME=$work/join.config XDG_DATA_HOME=$work/join.data start_game join . \
    --join "127.0.0.1:$port"
wait_for host net_phase '"playing"' 120
wait_for join net_phase '"playing"' 120
wait_for host net_phase '"over"' 120
wait_for join net_phase '"over"' 120
for who in host join; do
    [[ $(field "$who" net_message) == *"対戦の状態が食い違いました。記録："* ]] ||
        fail "$who did not report the desync: $(field "$who" net_message)"
    reports=("$work/$who.data"/yorutemu/desync-*.txt)
    [[ -f ${reports[0]} ]] || { fail "$who wrote no report"; continue; }
    grep -q '^desync_frame [0-9]' "${reports[0]}" || fail "$who: the report names no frame"
    sed -n 's/^found_by /'"$who"': found by /p' "${reports[0]}"
done
# One found it, the other was told, and they name the same frame.
found=$(cat "$work"/{host,join}.data/yorutemu/desync-*.txt 2>/dev/null | grep -c '^found_by this_machine' || true)
told=$(cat "$work"/{host,join}.data/yorutemu/desync-*.txt 2>/dev/null | grep -c '^found_by peer' || true)
((found >= 1)) || fail "neither machine found the desync itself"
((found + told == 2)) || fail "reports: $found found, $told told"
frames=$(cat "$work"/{host,join}.data/yorutemu/desync-*.txt 2>/dev/null | grep '^desync_frame' | sort -u | wc -l)
((frames == 1)) || fail "the reports name different frames"
# Network play over, a game runs only while its window has the focus.
focus "$(window_of host)"
wait_for host scene '"title"'
focus "$(window_of join)"
wait_for join scene '"title"'
echo "ok: a forged input on the host: both stopped with the desync line and wrote a report"
end_game host
end_game join
((failures == 0))
