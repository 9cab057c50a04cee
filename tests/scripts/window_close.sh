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

# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"
under_xvfb 1024x768 "$0" "$@"

# The generated data tree when the build has written it; otherwise a tree of its own
# with what a start needs when the first scene loads nothing.
mkdir "$work/run"
if [[ -f $source/data/graphic/bg.png ]]; then
    ln -s "$source/data" "$work/run/data"
else
    mkdir -p "$work/run/data/graphic"
    "$png" write "$work/run/data/graphic/bg.png" 64 48
    "$png" write "$work/run/data/graphic/icon.png" 32 32
fi

start_game game "$work/run"
window=$("$closer" "ヨルテム。" --find-only --timeout 30) || die "no window titled ヨルテム。"
# xdotool's own --name search decodes only some encodings of WM_NAME, so the window is
# found by _NET_WM_NAME above; its WM_NAME must carry the same title.
name=$(xdotool getwindowname "$window")
[[ $name == "ヨルテム。" ]] || die "WM_NAME is \"$name\""
# The window is created hidden and shown at the end of the start-up.
viewable() { xwininfo -id "$window" | grep -q "Map State: IsViewable" || ! running game; }
until_within 30 viewable || die "never shown: $(xwininfo -id "$window")"
running game || die "the game ended before showing its window"
geometry=$(xwininfo -id "$window")
grep -q "Width: 640" <<<"$geometry" || die "client width: $geometry"
grep -q "Height: 480" <<<"$geometry" || die "client height: $geometry"
icon=$(xprop -id "$window" _NET_WM_ICON)
[[ $icon == *"Icon ("* ]] || die "no window icon: $icon"

# Without a window manager nobody activates the window; give it the focus so that the
# loop leaves its wait and runs frames, and let it run a few.
focus "$window"
wait_frames game 10
running game || die "the game ended before the close request"

# close_game wants status 0 within its bound.
close_game game
((failures == 0)) || exit 1
echo "window appeared as $window, closed with status 0"
