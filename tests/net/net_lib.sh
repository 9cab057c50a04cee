# Sourced by the network scripts: what each of them needs to start two peers.
# shellcheck shell=bash
# shellcheck source=../scripts/test_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/test_lib.sh"

# A test that fails, times out or is stopped ends the peers it started: each script
# sets its work directory and then calls this.
end_peers_on_exit() {
    trap 'end_children; rm -rf "$work"' EXIT
    trap 'exit 143' TERM
    trap 'exit 130' INT
}

# final FILE FIELD: frame, hash or rollbacks from the driver's "net final" line.
final() {
    sed -n "s/^net final frame \([0-9]*\) hash \([0-9a-f]*\) rollbacks \([0-9]*\)$/\1 \2 \3/p" "$1" |
        awk -v field="$2" '{ print field == "frame" ? $1 : field == "hash" ? $2 : $3 }'
}
