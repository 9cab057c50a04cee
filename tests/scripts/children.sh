# shellcheck shell=bash
# Sourced by the test scripts that start programs in the background (games, peers, a
# window manager): a bounded wait, and the end of everything they started.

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
