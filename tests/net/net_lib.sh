# Sourced by the network scripts: what each of them needs to start two peers.
# shellcheck shell=bash
failures=0

# fail MESSAGE...: says it and counts it in $failures (the script decides at its end).
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A UDP port on 127.0.0.1 that was free a moment ago (the kernel picks it).
free_port() {
    python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
