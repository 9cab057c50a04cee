#!/usr/bin/env bash
# The real game in a real window under Xvfb (a 1920 x 1080 screen), driven with xte:
# - the window resized to 1280 x 960: in placement mode a press where a basket's back
#   box shows (at twice its 640 x 480 point) takes that basket, and a drag moves it
#   with the cursor;
# - F11: desktop fullscreen, the 4:3 picture centred between black bars; a press on a
#   bar takes nothing, a press on the basket's fitted point takes it;
# - text input stays off from the start through the scene changes;
# - the window's size and mode are written to the settings file and read back at the
#   next start; a broken, an out-of-range and a missing settings file start the game
#   with the defaults and a line on standard error.
# The game's own state log ($YORUTEMU_STATE_LOG) tells what it did.
#   window_fit.sh GAME CLOSE_REQUEST PNG_TOOL SOURCE_DIR
set -euo pipefail
game=$1 closer=$2 png=$3 source=$4

# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"
under_xvfb 1920x1080 "$0" "$@"
[[ -f $source/data/graphic/bg.png ]] || die "no generated data tree in $source/data"

export XDG_CONFIG_HOME=$work/config
settings=$XDG_CONFIG_HOME/yorutemu/settings.conf
log=$work/game.log

# Basket N's grab point in the picture, "x y", from the last state line.
grab_point() {
    tail -n 1 "$log" | grep -o '"grab_points":\[\[[^"]*\]\]' |
        sed 's/"grab_points":\[\[//; s/\]\]$//; s/\],\[/\n/g' | sed -n "$(($1 + 1))p" | tr ',' ' '
}
grab_points() { tail -n 1 "$log" | grep -o '"grab_points":[^"]*' || true; }
# The view glides to the top view: waits until the baskets stand still on the screen
# (the same points ten frames apart).
wait_stable_points() {
    local points= now
    for ((i = 0; i < 100; ++i)); do
        now=$(grab_points)
        [[ -n $now && $now == "$points" ]] && return 0
        points=$now
        wait_frames game 10
    done
    die "the baskets never stood still on the screen"
}
window_origin() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        END {print x, y}'
}
# Presses the left button at window point (x, y), drags by (dx, 0) in steps, lets go;
# each move and button change is given two frames, so the game's per-frame read sees it.
drag() {
    local x=$1 y=$2 dx=$3 origin ox oy
    origin=$(window_origin)
    ox=${origin% *} oy=${origin#* }
    xte "mousemove $((ox + x)) $((oy + y))"
    wait_frames game 2
    xte "mousedown 1"
    wait_frames game 2
    for step in 1 2 3 4; do
        xte "mousemove $((ox + x + dx * step / 4)) $((oy + y))"
        wait_frames game 2
    done
    xte "mouseup 1"
    wait_frames game 2
}
start_fit_game() {
    start_game game "$source"
    window=$(window_of game)
    focus "$window"
    wait_for game scene '"title"'
}

# Desktop fullscreen is the window manager's to grant: one runs, as on a desktop.
start_window_manager

# --- 1. Fullscreen: the picture between bars; the bars take nothing.
rm -rf "$XDG_CONFIG_HOME"
start_fit_game
press_until game z starting true
wait_for game loading 200 120
wait_for game ball 0
press_until game Control_L placement true
wait_stable_points
press_until game F11 fullscreen true
wait_window_size game "$window" 1920x1080
# A frame drawn at the new size is on the screen.
wait_frames game 3
xwd -root -silent >"$work/screen.xwd"
"$png" xwd "$work/screen.xwd" "$work/fullscreen.png" || die "screen dump not converted"
cp "$work/fullscreen.png" "${FIT_SHOT:-/dev/null}" 2>/dev/null || true
# 1920 x 1080 holds a 1440 x 1080 picture with bars of 240 pixels at the sides.
read -r size left < <("$png" probe "$work/fullscreen.png" 0 0 240 1080 000000)
read -r _ right < <("$png" probe "$work/fullscreen.png" 1680 0 1920 1080 000000)
read -r _ inside < <("$png" probe "$work/fullscreen.png" 240 0 1680 1080 000000)
[[ $size == 1920x1080 ]] || fail "screen dump is $size"
((left == 240 * 1080)) || fail "left bar: $left of $((240 * 1080)) pixels black"
((right == 240 * 1080)) || fail "right bar: $right of $((240 * 1080)) pixels black"
((inside < 1440 * 1080 / 2)) || fail "the picture is mostly black ($inside pixels)"
echo "ok: fullscreen 1920 x 1080, black bars of 240 pixels, picture between them"

grabs_before=$(grep -c '"grabbing":true' "$log" || true)
drag 100 540 60
[[ $(grep -c '"grabbing":true' "$log" || true) == "$grabs_before" ]] || fail "a press on the bar took a basket"
read -r px py < <(grab_point 2)
fx=$(printf '%.0f' "$(echo "240 + $px * 2.25" | bc -l)")
fy=$(printf '%.0f' "$(echo "$py * 2.25" | bc -l)")
drag "$fx" "$fy" 90
read -r qx _ < <(grab_point 2)
moved=$(echo "$qx - $px" | bc -l)
if (($(echo "$moved < 36 || $moved > 44" | bc -l))); then
    fail "fullscreen: basket 2 moved $moved picture pixels for a 40-pixel drag"
else
    echo "ok: fullscreen, basket 2 taken at its fitted point and moved $moved picture pixels"
fi

# Text input was off in every frame: title, loading, match, placement, fullscreen.
# Counted in one snapshot: the game goes on writing meanwhile.
cp "$log" "$work/snapshot.log"
on=$(grep -c '"text_input":true' "$work/snapshot.log" || true)
off=$(grep -c '"text_input":false' "$work/snapshot.log" || true)
grep -q '"scene":"match"' "$work/snapshot.log" || fail "never reached the match"
if ((off > 0 && on == 0)); then
    echo "ok: text input off in all $off frames"
else
    fail "text input on in $on of $((on + off)) frames"
fi

close_game game
grep -q '^fullscreen = 1$' "$settings" || fail "fullscreen not remembered: $(cat "$settings")"
start_fit_game
wait_for game fullscreen true
close_game game
echo "ok: fullscreen remembered and read back"

# --- 2. A resized window: the basket under the cursor is the one taken.
rm -rf "$XDG_CONFIG_HOME"
start_fit_game
xdotool windowsize --sync "$window" 1280 960
wait_window_size game "$window" 1280x960
press_until game z starting true
wait_for game loading 200 120
wait_for game ball 0
press_until game Control_L placement true
wait_stable_points
read -r px py < <(grab_point 1)
[[ -n $px ]] || die "no grab points in placement mode"
before=$(tail -n 1 "$log" | grep -o '"baskets":\[\[[^"]*\]\]')
# At twice the picture point in the window twice the size; 80 window pixels to the right.
drag "$(printf '%.0f' "$(echo "$px * 2" | bc -l)")" "$(printf '%.0f' "$(echo "$py * 2" | bc -l)")" 80
grep -q '"grabbing":true' "$log" || fail "a press on basket 1's back box at 1280 x 960 took nothing"
read -r qx qy < <(grab_point 1)
moved=$(echo "$qx - $px" | bc -l)
# The cursor went 40 picture pixels to the right; the basket's back box follows it.
if (($(echo "$moved < 36 || $moved > 44" | bc -l))); then
    fail "basket 1 moved $moved picture pixels for a 40-pixel drag (from $px,$py to $qx,$qy)"
else
    echo "ok: resized window, basket 1 taken at ($px, $py) x 2 and moved $moved picture pixels"
fi
after=$(tail -n 1 "$log" | grep -o '"baskets":\[\[[^"]*\]\]')
# Only basket 1 moved.
diff <(echo "$before" | sed 's/\],\[/\n/g' | sed '2d') <(echo "$after" | sed 's/\],\[/\n/g' | sed '2d') \
    >/dev/null || fail "other baskets moved: $before -> $after"

close_game game
grep -q '^fullscreen = 0$' "$settings" || fail "window mode not remembered: $(cat "$settings")"
grep -q '^window_width = 1280$' "$settings" || fail "window width not remembered"
grep -q '^window_height = 960$' "$settings" || fail "window height not remembered"

# --- 3. The remembered size is read at the next start.
start_fit_game
wait_window_size game "$window" 1280x960
close_game game
echo "ok: window size remembered and read back"

# --- 4. Broken, out-of-range and missing settings files: defaults and a line on stderr.
for case in broken range missing; do
    mkdir -p "$(dirname "$settings")"
    case $case in
        broken) printf 'window_width = 1280\n\x01\x02 garbage\nwindow_height = lots\n' >"$settings" ;;
        range) printf 'window_width = 99999\nwindow_height = 10\nfullscreen = 7\n' >"$settings" ;;
        missing) rm -f "$settings" ;;
    esac
    start_fit_game
    [[ $(field game fullscreen) == false ]] || fail "$case: started fullscreen"
    size=$(client_size "$window")
    if [[ $case == broken ]]; then
        [[ $size == 1280x480 ]] || fail "broken: the good line was not kept ($size)"
    else
        [[ $size == 640x480 ]] || fail "$case: window $size instead of 640x480"
    fi
    grep -q "settings.conf" "$work/game.err" || fail "$case: no line on standard error"
    close_game game
    echo "ok: $case settings file: started with $size"
done

((failures == 0)) || exit 1
echo "all window fit checks passed"
