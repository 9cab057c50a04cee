#!/usr/bin/env bash
# The real game under Xvfb without data/graphic/bg.png: the fatal message
# "画像の読み込み失敗\ndata/graphic/bg.png" on standard error, the box titled
# "例外による強制終了" (dismissed like a window manager's close button would), and
# exit status 255.
#   missing_background.sh GAME CLOSE_REQUEST
set -euo pipefail
game=$1 closer=$2

if [[ -z ${APP_TEST_UNDER_XVFB:-} ]]; then
    APP_TEST_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        bash "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
pid=
mkdir -p "$work/data/graphic"
cd "$work"
export SDL_AUDIODRIVER=dummy

"$game" >game.out 2>game.err &
pid=$!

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
pid=

expected=$'画像の読み込み失敗\ndata/graphic/bg.png'
if [[ $(<game.err) != *"$expected"* ]]; then
    echo "FAIL: standard error lacks the message; it was:" >&2
    cat game.err >&2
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
