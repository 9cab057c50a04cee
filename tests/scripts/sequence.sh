#!/usr/bin/env bash
# Plays one input script on the headless driver from the title on, in a scratch
# directory (the pitch recording is written there), and checks fields of the last
# frame's state line.
#   sequence.sh DRIVER SOURCE_DIR SCRIPT [FIELD=VALUE ...]
set -euo pipefail
driver=$1 source=$2 script=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$source/data" "$work/data"
cd "$work"

status=0
"$driver" --render null --script "$script" --state-log states.jsonl --summary >summary.txt \
    2>err.txt || status=$?
if [[ $status -ne 0 ]]; then
    echo "driver status $status for $script" >&2
    cat err.txt >&2
    tail -n 3 states.jsonl >&2 || true
    exit 1
fi

failures=0
for expected in "$@"; do
    field=${expected%%=*} value=${expected#*=}
    if grep -Eq "\"$field\":$value[,}]" summary.txt; then
        echo "ok: $field=$value"
    else
        echo "FAIL: $field, expected $value, in: $(cat summary.txt)" >&2
        failures=$((failures + 1))
    fi
done
exit $((failures > 0))
