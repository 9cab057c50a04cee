#!/usr/bin/env bash
# The pitch recording where it cannot be written: one pitch thrown through the headless
# driver reaches the judge box, the play goes on (status 0), nothing is written and
# nothing is said.
#   1. A writable directory first: the same script does write pitch_data.txt, so the
#      pitch really reached the judge box.
#   2. A read-only working directory. Root writes into any directory whatever its
#      mode, so under root the driver runs as nobody (setpriv), for whom mode 0555 of a
#      root-owned directory holds.
#   3. pitch_data.txt is a directory: even root cannot put a file in its place.
#   pitch_record_readonly.sh DRIVER SOURCE_DIR
set -uo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/test_lib.sh"
driver=$(readlink -f "$1") source=$2

if [[ ! -f $source/data/graphic/bg.png ]]; then
    echo "FAIL: no generated data tree in $source/data (build the assets target)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"

# Z starts the match; once the change banner has faded in, the fielding side (side 1
# while side 2 bats first) picks speed 1 and throws with W; the ball is pitched (1)
# and back in the pitcher's hand (0) after the call.
cat >"$work/play.txt" <<'SCRIPT'
0 Z
+1
until scene=match timeout 300
until loading>=200 timeout 1200
+300 1
+2
+2 W
+2
until ball=1 timeout 600
until ball=0 timeout 600
SCRIPT


# play DIR [RUNNER...]: runs the script in DIR; sets status, err.
play() {
    local dir=$1
    shift
    status=0
    (cd "$dir" && exec "$@" "$driver" --script "$work/play.txt" --summary \
        >"$work/out.txt" 2>"$work/err.txt") || status=$?
    err=$(<"$work/err.txt")
}

# listing DIR: what the run could have written, data/ aside.
listing() { (cd "$1" && find . -path ./data -prune -o -print | sort); }

# 1. Writable.
mkdir "$work/writable"
cp -r "$source/data" "$work/writable/data"
play "$work/writable"
if [[ $status -ne 0 || -n $err ]]; then
    fail "writable: status $status, stderr: $err"
elif [[ ! -s $work/writable/pitch_data.txt ]]; then
    fail "writable: no pitch_data.txt written; the pitch did not reach the judge box"
else
    echo "ok: writable directory: pitch_data.txt written ($(wc -c <"$work/writable/pitch_data.txt") bytes)"
fi

# 2. Read-only.
mkdir "$work/readonly"
cp -r "$source/data" "$work/readonly/data"
chmod -R a+rX "$work/readonly"
chmod 555 "$work/readonly"
runner=()
if [[ $(id -u) -eq 0 ]]; then
    runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
before=$(listing "$work/readonly")
if "${runner[@]}" touch "$work/readonly/probe" 2>/dev/null; then
    fail "read-only: the directory is writable for the runner; the case proves nothing"
    rm -f "$work/readonly/probe"
fi
play "$work/readonly" "${runner[@]}"
after=$(listing "$work/readonly")
if [[ $status -ne 0 ]]; then
    fail "read-only: status $status, expected 0; stderr: $err"
elif [[ -n $err ]]; then
    fail "read-only: stderr \"$err\", expected nothing"
elif [[ $before != "$after" ]]; then
    fail "read-only: the directory changed: $after"
elif ! grep -qE '"(strikes|balls)":[1-9]' "$work/out.txt"; then
    fail "read-only: no pitch judged: $(<"$work/out.txt")"
else
    echo "ok: read-only directory: status 0, no message, nothing written"
fi

# 3. pitch_data.txt is a directory.
mkdir -p "$work/blocked/pitch_data.txt"
: >"$work/blocked/pitch_data.txt/keep"
cp -r "$source/data" "$work/blocked/data"
before=$(listing "$work/blocked")
play "$work/blocked"
after=$(listing "$work/blocked")
if [[ $status -ne 0 ]]; then
    fail "blocked: status $status, expected 0; stderr: $err"
elif [[ -n $err ]]; then
    fail "blocked: stderr \"$err\", expected nothing"
elif [[ $before != "$after" || -s $work/blocked/pitch_data.txt/keep ]]; then
    fail "blocked: the directory changed: $after"
elif ! grep -qE '"(strikes|balls)":[1-9]' "$work/out.txt"; then
    fail "blocked: no pitch judged: $(<"$work/out.txt")"
else
    echo "ok: pitch_data.txt a directory: status 0, no message, nothing written"
fi

[[ $failures -eq 0 ]]
