# Sourced by the end-to-end scripts: `check DESCRIPTION COMMAND...` runs the command,
# prints "ok: DESCRIPTION" or "FAIL: DESCRIPTION" and counts the failures in
# $failures, so a script runs all its checks and decides at its end.
# shellcheck shell=bash
failures=0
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
