#!/usr/bin/env bash
# The real game under Xvfb: the key caps follow the keyboard map the display reports
# (US, then Japanese through setxkbmap) unless the settings force them; M mutes and
# unmutes at any time and the mute is kept in the settings file.
#   window_keys_sound.sh GAME CLOSE_REQUEST SOURCE_DIR
set -euo pipefail
game=$1 closer=$2 source=$3

if [[ -z ${KEYS_TEST_UNDER_XVFB:-} ]]; then
    KEYS_TEST_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        bash "$0" "$@"
fi
[[ -f $source/data/graphic/Helpkey_us.png ]] || { echo "no generated data tree in $source/data" >&2; exit 1; }

work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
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
    cat "$work/game.err" >&2 || true
    tail -n 1 "$log" >&2 || true
    exit 1
}
field() { tail -n 1 "$log" | grep -o "\"$1\":[^,}]*" | head -n 1 | cut -d: -f2; }
wait_for() {
    for ((i = 0; i < 600; ++i)); do
        [[ $(field "$1") == "$2" ]] && return 0
        kill -0 "$pid" 2>/dev/null || die "the game ended while waiting for $1=$2"
        sleep 0.05
    done
    die "$1 never became $2 (it is $(field "$1"))"
}
press() { xte "keydown $1" "usleep 150000" "keyup $1"; }
start_game() {
    : >"$log"
    YORUTEMU_STATE_LOG=$log "$game" >"$work/game.out" 2>"$work/game.err" &
    pid=$!
    local window=
    for ((try = 0; try < 5; ++try)); do
        window=$("$closer" "ヨルテム。" --find-only --timeout 30 2>/dev/null) && break
        sleep 0.5
    done
    [[ -n $window ]] || die "no window"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    wait_for scene '"title"'
    sleep 1
}
close_game() {
    "$closer" "ヨルテム。" --timeout 5 >/dev/null || die "close request not sent"
    local status=0
    wait "$pid" || status=$?
    pid=
    [[ $status -eq 0 ]] || fail "exit status $status"
}
setting() { grep -E "^$1 = " "$settings" | cut -d' ' -f3; }

# --- 1. Xvfb's own map is US: US caps. M mutes; the mute is saved.
setxkbmap -layout us
start_game
[[ $(field key_caps) == '"us"' ]] || fail "US map: caps $(field key_caps)"
[[ $(field muted) == false ]] || fail "muted from the start"
press m
wait_for muted true
close_game
[[ $(setting muted) == 1 ]] || fail "the mute was not saved (muted = $(setting muted))"
echo "ok: US map gives US caps; M muted and the settings file keeps it"

# --- 2. A Japanese map: JIS caps; the saved mute holds; M unmutes. Some X servers
# (Debian's Xvfb among them) keep their keymap whatever a client asks: then the caps
# cannot follow a JIS map here, and the check says it was skipped.
setxkbmap -layout jp
jis_map=false
setxkbmap -query | grep -qE '^layout: +jp' && jis_map=true
start_game
if $jis_map; then
    [[ $(field key_caps) == '"jis"' ]] || fail "JIS map: caps $(field key_caps)"
else
    echo "skipped: this X server kept its US map; JIS caps from a JIS map not checked here"
fi
[[ $(field muted) == true ]] || fail "the saved mute was not applied"
press m
wait_for muted false
close_game
[[ $(setting muted) == 0 ]] || fail "the unmute was not saved"
echo "ok: the saved mute applied, M unmuted"

# --- 3. The setting wins over the map.
sed -i 's/^key_layout = .*/key_layout = 2/' "$settings"
start_game
[[ $(field key_caps) == '"us"' ]] || fail "key_layout = 2: caps $(field key_caps)"
close_game
setxkbmap -layout us
sed -i 's/^key_layout = .*/key_layout = 1/' "$settings"
start_game
[[ $(field key_caps) == '"jis"' ]] || fail "key_layout = 1 on a US map: caps $(field key_caps)"
close_game
echo "ok: key_layout forces US and JIS whatever the map"

((failures == 0))
