#!/usr/bin/env bash
# The real game under a window manager: Alt+Enter switches between the window and
# fullscreen and nothing else. Its Enter stays the window's while it is held, so on the
# title it starts no match (no siren), and the title goes on; a plain Enter still starts.
#   window_alt_enter.sh GAME CLOSE_REQUEST SOURCE_DIR
set -euo pipefail
game=$1 closer=$2 source=$3

# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"
under_xvfb 1280x960 "$0" "$@"
[[ -f $source/data/graphic/bg.png ]] || die "no generated data tree in $source/data"

export XDG_CONFIG_HOME=$work/config
start_window_manager
start_game game "$source"
window=$(window_of game)
focus "$window"
wait_for game scene '"title"'
wait_window_size game "$window" 640x480

# alt_enter: Alt goes down, Enter is held over two of the game's frames, both go up.
alt_enter() {
    xte "keydown Alt_L"
    held_key=Alt_L
    press game Return
    xte "keyup Alt_L"
    held_key=
}
# The title stayed the title, not starting (the siren plays when it starts), for 30
# frames after the keys went up.
still_title() {
    local before=$failures
    wait_frames game 30
    [[ $(field game scene) == '"title"' ]] || fail "$1: the scene is $(field game scene)"
    [[ $(field game starting) == false ]] || fail "$1: the title started a match"
    ((failures == before))
}

alt_enter
wait_window_size game "$window" 1280x960
still_title "Alt+Enter into fullscreen" && echo "ok: Alt+Enter went fullscreen and the title stayed"

alt_enter
wait_window_size game "$window" 640x480
still_title "Alt+Enter back to the window" &&
    echo "ok: Alt+Enter went back to the window and the title stayed"

# The same Enter alone is the game's: it starts the match.
press_until game Return starting true
echo "ok: Enter alone starts the match"
end_game game
((failures == 0))
