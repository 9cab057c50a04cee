# shellcheck shell=bash
# Sourced by every test script: checks counted in $failures (the script runs all its
# checks and decides at its end), a bounded wait, the end of every process a script
# started in the background, a free UDP port, and the driver's exit status.
#   source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"   (or ../scripts/test_lib.sh)

failures=0

# check DESCRIPTION COMMAND...: runs the command, prints "ok: DESCRIPTION" or
# "FAIL: DESCRIPTION" and counts the failure.
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAIL: $what" >&2
        failures=$((failures + 1))
    fi
}

# fail MESSAGE...: says it and counts it in $failures.
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# status_of ARGS...: the exit status of "$driver" ARGS..., its output in $work/out.txt
# and $work/err.txt.
status_of() {
    local status=0
    "$driver" "$@" >"$work/out.txt" 2>"$work/err.txt" || status=$?
    echo "$status"
}

# A UDP port on 127.0.0.1 that was free a moment ago (the kernel picks it).
free_port() {
    python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# now: microseconds since the epoch.
now() { echo "${EPOCHREALTIME/[,.]/}"; }

# until_within SECONDS COMMAND...: polls COMMAND until it succeeds (0) or SECONDS pass (1).
until_within() {
    local deadline
    deadline=$(($(now) + ${1%.*} * 1000000))
    shift
    until "$@"; do
        (($(now) < deadline)) || return 1
        sleep 0.02
    done
}

# descendants PID: the processes below PID, each before its parent.
descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1"); do
        descendants "$child"
        echo "$child"
    done
}
none_alive() {
    local pid
    for pid in "$@"; do kill -0 "$pid" 2>/dev/null && return 1; done
    return 0
}

# end_children: every process below this shell ended: a TERM, up to 5 s to go, then KILL.
# For the EXIT trap; a script that should also end this way on TERM or INT says
#   trap 'exit 143' TERM; trap 'exit 130' INT
end_children() {
    local pids
    pids=$(descendants $$)
    [[ -n $pids ]] || return 0
    # shellcheck disable=SC2086
    kill -TERM $pids 2>/dev/null
    # shellcheck disable=SC2086
    until_within 5 none_alive $pids || kill -KILL $pids 2>/dev/null
    wait 2>/dev/null
    return 0
}
