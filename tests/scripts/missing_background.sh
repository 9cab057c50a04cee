#!/usr/bin/env bash
# The real game under Xvfb without data/graphic/bg.png: the fatal message
# "画像の読み込み失敗\ndata/graphic/bg.png" on standard error, the box titled
# "例外による強制終了" (dismissed like a window manager's close button would), and
# exit status 255.
#   missing_background.sh GAME CLOSE_REQUEST
set -euo pipefail
game=$1 closer=$2

# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"
under_xvfb 1024x768 "$0" "$@"
mkdir -p "$work/run/data/graphic"
start_game game "$work/run"
pid=$pid_game

# SDL draws its message box with core X fonts (xfonts-base); without them it cannot
# show one, and standard error is the only report.
boxes=0
while kill -0 "$pid" 2>/dev/null; do
    if "$closer" "例外による強制終了" --timeout 0.5 >/dev/null 2>&1; then
        boxes=$((boxes + 1))
    fi
done
status=0
wait "$pid" || status=$?

expected=$'画像の読み込み失敗\ndata/graphic/bg.png'
if [[ $(<"$work/game.err") != *"$expected"* ]]; then
    echo "FAIL: standard error lacks the message; it was:" >&2
    cat "$work/game.err" >&2
    exit 1
fi
if [[ $status -ne 255 ]]; then
    echo "FAIL: exit status $status, expected 255" >&2
    exit 1
fi
if dpkg -s xfonts-base >/dev/null 2>&1 && [[ $boxes -ne 1 ]]; then
    echo "FAIL: $boxes message boxes seen, expected 1" >&2
    exit 1
fi
echo "message on standard error, $boxes message box(es), status 255"
