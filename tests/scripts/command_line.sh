#!/usr/bin/env bash
# The game's command line, without a display: --version and --help print to standard
# output with status 0; anything else gives a one-line reason and a hint on standard
# error, nothing on standard output, and status 2 - and no window is attempted.
#   command_line.sh GAME VERSION
set -uo pipefail
game=$(readlink -f "$1") version=$2
# shellcheck source=test_lib.sh
. "$(dirname "$0")/test_lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# run ARGS...: sets out, err and status; started in an empty directory.
run() {
    status=0
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY "$game" "$@" </dev/null >"$work/out" 2>"$work/err") ||
        status=$?
    out=$(<"$work/out") err=$(<"$work/err")
}

run --version
check "--version: \"yorutemu $version\", status 0" test "$status:$out:$err" = "0:yorutemu $version:"
run --help
check "--help: the usage on standard output, status 0" \
    bash -c '[[ $0 == 0 && $1 == "usage: yorutemu "* && $1 == *--version* && -z $2 ]]' \
    "$status" "$out" "$err"
# Each refused line and the reason given for it.
while IFS='|' read -r arguments reason; do
    read -ra words <<<"$arguments"
    run "${words[@]}"
    expected="yorutemu: $reason
Try \"yorutemu --help\" for the options."
    check "$arguments: \"$reason\", status 2" test "$status:$out:$err" = "2::$expected"
done <<'CASES'
--bogus|unknown option "--bogus"
-x|unknown option "-x"
save.txt|unexpected argument "save.txt"
--help=1|--help takes no value
--version --fullscreen|unknown option "--fullscreen"
--host 0|--host: "0" is not a port (1 to 65535)
--join|--join needs a value
--host --join pc|--host excludes --join
CASES
check "nothing written into the working directory" test "$(ls -A "$work")" = "err
out"

[[ $failures -eq 0 ]]
