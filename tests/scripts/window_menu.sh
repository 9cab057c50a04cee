#!/usr/bin/env bash
# The real game under Xvfb, steered through the title's menu with the arrow keys and
# Enter alone: up to the computer match, its strength set to strong with right, Enter
# starts it; left from the pause for the title, down to batting practice, Enter opens
# its options, Enter starts it; left again, Esc asks whether to quit, left answers
# yes, Enter ends the game with status 0.
#   window_menu.sh GAME CLOSE_REQUEST SOURCE_DIR
set -euo pipefail
game=$1 closer=$2 source=$3

# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"
under_xvfb 1024x768 "$0" "$@"
# A settings file of its own: the computer starts at normal, batting second.
export XDG_CONFIG_HOME=$work/config

gone_or_frames() { gone "$1" || frame_reached game "$2"; }

# leave_match: pause, Q (the pause asks), Q again (yes), back on the title.
leave_match() {
    wait_for game loading 200 120
    press_until game Escape paused true
    press_until game q asking_to_leave true
    press_until game q scene '"title"'
}

start_game game "$source"
window=$(window_of game)
focus "$window"
wait_for game scene '"title"'
[[ -z $(field game menu) ]] || fail "a fresh title reports a menu entry: $(field game menu)"

press_until game Up menu '"vs_computer"'
press_until game Return menu_panel '"computer"'
[[ $(field game menu_row) == 0 ]] || fail "the computer's options open on row $(field game menu_row)"
press game Right
press_until game Return starting true
wait_for game scene '"match"'
[[ $(field game choice_mode) == '"vs_computer"' ]] ||
    fail "the menu's computer match is $(field game choice_mode)"
wait_for game loading 200 120
# The computer's side is the settings' default; its field names it (cpu1 or cpu2).
[[ $(field game cpu1)$(field game cpu2) == '"strong"' ]] ||
    fail "the computer is not strong: cpu1=$(field game cpu1) cpu2=$(field game cpu2)"
echo "ok: the computer match at strong reached by the arrows and Enter"
leave_match

press_until game Down menu '"batting_practice"'
press_until game Return menu_panel '"batting"'
press_until game Return starting true
wait_for game scene '"match"'
[[ $(field game choice_mode) == '"batting_practice"' ]] ||
    fail "the menu's batting practice is $(field game choice_mode)"
echo "ok: batting practice started from the menu"
leave_match

press_until game Escape menu_panel '"quit"'
[[ $(field game menu_row) == 1 ]] || fail "the quit question does not start on no"
press_until game Left menu_row 0
pid=$(game_pid game)
# Held until the game has gone or run two frames on it (press would wait for frames
# that never come).
from=$(field game frame)
xte "keydown Return"
held_key=Return
until_within 60 gone_or_frames "$pid" $((from + 2)) || die "the game ran no frames while Enter was held"
xte "keyup Return"
held_key=
until_within 30 gone "$pid" || die "still running 30 s after yes to the quit question"
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "the game ended with status $status after yes to the quit question"
[[ $(field game quit) == true ]] || fail "the last state line does not say quit: $(tail -n 1 "$work/game.log")"
echo "ok: Esc, left, Enter ended the game with status 0"
((failures == 0))
