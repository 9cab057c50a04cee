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

if [[ -z ${FIT_TEST_UNDER_XVFB:-} ]]; then
    FIT_TEST_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
        bash "$0" "$@"
fi
[[ -f $source/data/graphic/bg.png ]] || { echo "no generated data tree in $source/data" >&2; exit 1; }

work=$(mktemp -d)
pid=
wm=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; [[ -n $wm ]] && kill "$wm" 2>/dev/null; rm -rf "$work"' EXIT
cd "$source"
export SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME=$work/config
settings=$XDG_CONFIG_HOME/yorutemu/settings.conf
log=$work/state.log

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
die() {
    echo "FAIL: $*" >&2
    echo "--- game stderr:" >&2
    cat "$work/game.err" >&2 || true
    echo "--- last state:" >&2
    tail -n 1 "$log" >&2 || true
    exit 1
}

# The value of a field in the last line of the state log.
field() { tail -n 1 "$log" | grep -o "\"$1\":[^,}]*" | head -n 1 | cut -d: -f2; }
# Waits until the last state line has FIELD equal to VALUE.
wait_for() {
    for ((i = 0; i < 600; ++i)); do
        [[ $(field "$1") == "$2" ]] && return 0
        kill -0 "$pid" 2>/dev/null || die "the game ended while waiting for $1=$2"
        sleep 0.05
    done
    die "$1 never became $2 (it is $(field "$1"))"
}
# Basket N's grab point in the picture, "x y", from the last state line.
grab_point() {
    tail -n 1 "$log" | grep -o '"grab_points":\[\[[^"]*\]\]' |
        sed 's/"grab_points":\[\[//; s/\]\]$//; s/\],\[/\n/g' | sed -n "$(($1 + 1))p" | tr ',' ' '
}
# A key held for a few frames: the game reads the keyboard's state once a frame.
press() { xte "keydown $1" "usleep 150000" "keyup $1"; }
# Presses KEY until the last state line has FIELD equal to VALUE: on a loaded machine a
# frame can take longer than the key is held.
press_until() {
    for ((try = 0; try < 5; ++try)); do
        press "$1"
        for ((i = 0; i < 40; ++i)); do
            [[ $(field "$2") == "$3" ]] && return 0
            sleep 0.05
        done
    done
    die "$2 never became $3 after pressing $1"
}
# The view glides to the top view: waits until the baskets stand still on the screen.
wait_stable_points() {
    local points= now
    for ((i = 0; i < 100; ++i)); do
        now=$(tail -n 1 "$log" | grep -o '"grab_points":[^"]*')
        [[ -n $now && $now == "$points" ]] && return 0
        points=$now
        sleep 0.3
    done
    die "the baskets never stood still on the screen"
}
window_origin() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        END {print x, y}'
}
client_size() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
wait_size() {
    for ((i = 0; i < 100; ++i)); do
        [[ $(client_size) == "$1" ]] && return 0
        sleep 0.05
    done
    die "the window is $(client_size), not $1"
}
# Presses the left button at window point (x, y), drags by (dx, 0) in steps, lets go.
drag() {
    local x=$1 y=$2 dx=$3 origin ox oy
    origin=$(window_origin)
    ox=${origin% *} oy=${origin#* }
    xte "mousemove $((ox + x)) $((oy + y))"
    sleep 0.2
    xte "mousedown 1"
    sleep 0.2
    for step in 1 2 3 4; do
        xte "mousemove $((ox + x + dx * step / 4)) $((oy + y))"
        sleep 0.1
    done
    sleep 0.2
    xte "mouseup 1"
    sleep 0.2
}
start_game() {
    : >"$log"
    YORUTEMU_STATE_LOG=$log "$game" >"$work/game.out" 2>"$work/game.err" &
    pid=$!
    # The finder gives up on an X error when a window it looks at goes meanwhile (the
    # window manager's own come and go): look again.
    window=
    for ((try = 0; try < 5; ++try)); do
        window=$("$closer" "ヨルテム。" --find-only --timeout 30 2>/dev/null) && break
        sleep 0.5
    done
    [[ -n $window ]] || die "no window"
    for ((i = 0; i < 300; ++i)); do
        xwininfo -id "$window" | grep -q "IsViewable" && break
        sleep 0.05
    done
    xdotool windowfocus --sync "$window"
    wait_for scene '"title"'
    # Keys pressed before the game has taken its first frames' input can be missed.
    sleep 1
}
close_game() {
    "$closer" "ヨルテム。" --timeout 5 >/dev/null || die "close request not sent"
    local status=0
    wait "$pid" || status=$?
    pid=
    [[ $status -eq 0 ]] || fail "exit status $status"
}

# Desktop fullscreen is the window manager's to grant: one runs, as on a desktop.
HOME=$work openbox --sm-disable >"$work/wm.log" 2>&1 &
wm=$!
for ((i = 0; i < 100; ++i)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done

# --- 1. Fullscreen: the picture between bars; the bars take nothing.
rm -rf "$XDG_CONFIG_HOME"
start_game
press_until z starting true
wait_for loading 200
wait_for ball 0
press_until Control_L placement true
wait_stable_points
press_until F11 fullscreen true
wait_size 1920x1080
sleep 0.5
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

close_game
grep -q '^fullscreen = 1$' "$settings" || fail "fullscreen not remembered: $(cat "$settings")"
start_game
wait_for fullscreen true
close_game
echo "ok: fullscreen remembered and read back"

# --- 2. A resized window: the basket under the cursor is the one taken.
rm -rf "$XDG_CONFIG_HOME"
start_game
xdotool windowsize --sync "$window" 1280 960
wait_size 1280x960
press_until z starting true
wait_for loading 200
wait_for ball 0
press_until Control_L placement true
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

close_game
grep -q '^fullscreen = 0$' "$settings" || fail "window mode not remembered: $(cat "$settings")"
grep -q '^window_width = 1280$' "$settings" || fail "window width not remembered"
grep -q '^window_height = 960$' "$settings" || fail "window height not remembered"

# --- 3. The remembered size is read at the next start.
start_game
wait_size 1280x960
close_game
echo "ok: window size remembered and read back"

# --- 4. Broken, out-of-range and missing settings files: defaults and a line on stderr.
for case in broken range missing; do
    mkdir -p "$(dirname "$settings")"
    case $case in
        broken) printf 'window_width = 1280\n\x01\x02 garbage\nwindow_height = lots\n' >"$settings" ;;
        range) printf 'window_width = 99999\nwindow_height = 10\nfullscreen = 7\n' >"$settings" ;;
        missing) rm -f "$settings" ;;
    esac
    start_game
    [[ $(field fullscreen) == false ]] || fail "$case: started fullscreen"
    size=$(client_size)
    if [[ $case == broken ]]; then
        [[ $size == 1280x480 ]] || fail "broken: the good line was not kept ($size)"
    else
        [[ $size == 640x480 ]] || fail "$case: window $size instead of 640x480"
    fi
    grep -q "settings.conf" "$work/game.err" || fail "$case: no line on standard error"
    close_game
    echo "ok: $case settings file: started with $size"
done

((failures == 0)) || exit 1
echo "all window fit checks passed"
