#!/usr/bin/env bash
# The real game in a real window under Xvfb: the window titled "ヨルテム。" appears with
# a 640 x 480 client area, runs once it has the focus, and a close request ends the
# game with status 0.
#
# The close request is what a window manager's close button sends: a WM_DELETE_WINDOW
# client message (x11-close-request). `xdotool windowclose` would destroy the X window
# under the game instead (XDestroyWindow), and `windowkill` kills the client; neither
# is a close request, and Xvfb has no window manager to turn one into the other.
#   window_close.sh GAME CLOSE_REQUEST PNG_TOOL SOURCE_DIR
set -euo pipefail
game=$1 closer=$2 png=$3 source=$4

if [[ -z ${APP_TEST_UNDER_XVFB:-} ]]; then
    APP_TEST_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        bash "$0" "$@"
fi

fail() {
    echo "FAIL: $*" >&2
    echo "--- game stderr:" >&2
    cat "$work/game.err" >&2 || true
    exit 1
}

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
pid=
# The generated data tree when the build has written it; otherwise a tree of its own
# with what a start needs when the first scene loads nothing.
if [[ -f $source/data/graphic/bg.png ]]; then
    ln -s "$source/data" "$work/data"
else
    mkdir -p "$work/data/graphic"
    "$png" write "$work/data/graphic/bg.png" 64 48
    "$png" write "$work/data/graphic/icon.png" 32 32
fi
cd "$work"
export SDL_AUDIODRIVER=dummy

"$game" >game.out 2>game.err &
pid=$!

window=$("$closer" "ヨルテム。" --find-only --timeout 30) || fail "no window titled ヨルテム。"
# xdotool's own --name search decodes only some encodings of WM_NAME, so the window is
# found by _NET_WM_NAME above; its WM_NAME must carry the same title.
name=$(xdotool getwindowname "$window")
[[ $name == "ヨルテム。" ]] || fail "WM_NAME is \"$name\""
# The window is created hidden and shown at the end of the start-up.
for ((i = 0; i < 300; ++i)); do
    geometry=$(xwininfo -id "$window")
    grep -q "Map State: IsViewable" <<<"$geometry" && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended before showing its window"
    sleep 0.1
done
grep -q "Map State: IsViewable" <<<"$geometry" || fail "never shown: $geometry"
grep -q "Width: 640" <<<"$geometry" || fail "client width: $geometry"
grep -q "Height: 480" <<<"$geometry" || fail "client height: $geometry"
icon=$(xprop -id "$window" _NET_WM_ICON)
[[ $icon == *"Icon ("* ]] || fail "no window icon: $icon"

# Without a window manager nobody activates the window; give it the focus so that the
# loop leaves its wait and runs frames, and let it run a little.
xdotool windowfocus --sync "$window"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the game ended before the close request"

"$closer" "ヨルテム。" --timeout 5 >/dev/null || fail "close request not sent"
for ((i = 0; i < 100; ++i)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running 10 s after the close request"
status=0
wait "$pid" || status=$?
pid=
[[ $status -eq 0 ]] || fail "exit status $status after the close request"
echo "window appeared as $window, closed with status 0"
