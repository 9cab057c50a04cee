#!/usr/bin/env bash
# The real game under Xvfb against the computer, with the keyboard: on the title 3
# picks the strong computer and D lets the player field first, X starts; the computer
# bats while the player pitches with the other cluster's throw key; Esc
# pauses (nothing moves), Esc goes on, Esc, Q and Q again leave for the title; the choice is
# kept in the settings file.
#   window_cpu.sh GAME CLOSE_REQUEST SOURCE_DIR
set -euo pipefail
game=$1 closer=$2 source=$3

# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"
under_xvfb 1024x768 "$0" "$@"
export XDG_CONFIG_HOME=$work/config
settings=$XDG_CONFIG_HOME/yorutemu/settings.conf
# The frame, the pause and the ball of one (the last whole) state line.
paused_ball() { last_line game | grep -o '"frame":[0-9]*\|"paused":true\|"ball_pos":[^]]*' | tr '\n' ' '; }

start_game game "$source"
window=$(window_of game)
focus "$window"
wait_for game scene '"title"'

press game 3
press game d
press_until game x starting true
wait_for game loading 200 120
[[ $(field game cpu2) == '"strong"' ]] || fail "the computer is not side 2 at strong: cpu2=$(field game cpu2)"
[[ $(field game batting) == 2 ]] || fail "the computer does not bat first: batting=$(field game batting)"
# The player fields first as side 1, and throws with side 2's cluster: "[" on this US
# map, the key side 2 throws with.
wait_for game ball 0
press_until game bracketleft ball 1
echo "ok: strong computer batting first, the player pitched with the other cluster's throw key"
wait_for game ball 0

press_until game Escape paused true
# Nothing moves in the pause: the ball stands where it was 30 frames later.
before=$(paused_ball)
wait_frames game 30
after=$(paused_ball)
[[ ${before#* } == "${after#* }" && $after == *'"paused":true'* ]] ||
    fail "the ball moved in the pause: before: $before; after: $after"
press_until game Escape paused ""
wait_for game scene '"match"'
press_until game Escape paused true
press_until game q asking_to_leave true
press_until game q scene '"title"'
echo "ok: paused, went on, paused again, asked and left for the title"

close_game game
grep -qx "cpu_level = 2" "$settings" || fail "the strength was not kept: $(grep cpu_ "$settings")"
grep -qx "cpu_side = 2" "$settings" || fail "the side was not kept: $(grep cpu_ "$settings")"
echo "ok: the choice kept in the settings file"
((failures == 0))
