#!/usr/bin/env bash
# Plays one input script on the headless driver from the title on, in a scratch
# directory (the pitch recording is written there), and checks fields of the last
# frame's state line, and how often sounds were played over the whole run
# (plays:FILE=N, FILE a name under data/se/).
#   sequence.sh DRIVER SOURCE_DIR SCRIPT [FIELD=VALUE | plays:FILE=N ...]
set -euo pipefail
driver=$1 source=$2 script=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$source/data" "$work/data"
cd "$work"

status=0
"$driver" --render null --script "$script" --state-log states.jsonl \
    --sound-log sounds.log --summary >summary.txt \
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
    if [[ $field == plays:* ]]; then
        file=${field#plays:}
        plays=$(grep -c " op=play .*file=data/se/$file\( \|\$\)" sounds.log || true)
        if [[ $plays == "$value" ]]; then
            echo "ok: $file played $plays times"
        else
            echo "FAIL: $file played $plays times, expected $value:" >&2
            grep " op=play .*file=data/se/$file" sounds.log >&2 || true
            failures=$((failures + 1))
        fi
    elif grep -Eq "\"$field\":$value[,}]" summary.txt; then
        echo "ok: $field=$value"
    else
        echo "FAIL: $field, expected $value, in: $(cat summary.txt)" >&2
        failures=$((failures + 1))
    fi
done
exit $((failures > 0))
