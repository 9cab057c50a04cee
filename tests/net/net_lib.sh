# Sourced by the network scripts: what each of them needs to start two peers.
# shellcheck shell=bash
# shellcheck source=../scripts/children.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/children.sh"
failures=0

# A test that fails, times out or is stopped ends the peers it started: each script
# sets its work directory and then calls this.
end_peers_on_exit() {
    trap 'end_children; rm -rf "$work"' EXIT
    trap 'exit 143' TERM
    trap 'exit 130' INT
}

# fail MESSAGE...: says it and counts it in $failures (the script decides at its end).
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A UDP port on 127.0.0.1 that was free a moment ago (the kernel picks it).
free_port() {
    python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
