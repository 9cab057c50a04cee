#!/usr/bin/env bash
# The real game under Xvfb: the key caps follow the keyboard map the display reports
# (US, then Japanese through setxkbmap) unless the settings force them; M mutes and
# unmutes at any time and the mute is kept in the settings file.
#   window_keys_sound.sh GAME CLOSE_REQUEST SOURCE_DIR
set -euo pipefail
game=$1 closer=$2 source=$3

# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"
under_xvfb 1024x768 "$0" "$@"
[[ -f $source/data/graphic/Helpkey_us.png ]] || die "no generated data tree in $source/data"

export XDG_CONFIG_HOME=$work/config
settings=$XDG_CONFIG_HOME/yorutemu/settings.conf
start_keys_game() {
    start_game game "$source"
    window=$(window_of game)
    focus "$window"
    wait_for game scene '"title"'
}
setting() { grep -E "^$1 = " "$settings" | cut -d' ' -f3; }

# --- 1. Xvfb's own map is US: US caps. M mutes; the mute is saved.
setxkbmap -layout us
start_keys_game
[[ $(field game key_caps) == '"us"' ]] || fail "US map: caps $(field game key_caps)"
[[ $(field game muted) == false ]] || fail "muted from the start"
press game m
wait_for game muted true
close_game game
[[ $(setting muted) == 1 ]] || fail "the mute was not saved (muted = $(setting muted))"
echo "ok: US map gives US caps; M muted and the settings file keeps it"

# --- 2. A Japanese map: JIS caps; the saved mute holds; M unmutes. Some X servers
# (Debian's Xvfb among them) keep their keymap whatever a client asks: then the caps
# cannot follow a JIS map here, and the check says it was skipped.
setxkbmap -layout jp
jis_map=false
setxkbmap -query | grep -qE '^layout: +jp' && jis_map=true
start_keys_game
if $jis_map; then
    [[ $(field game key_caps) == '"jis"' ]] || fail "JIS map: caps $(field game key_caps)"
else
    echo "skipped: this X server kept its US map; JIS caps from a JIS map not checked here"
fi
[[ $(field game muted) == true ]] || fail "the saved mute was not applied"
press game m
wait_for game muted false
close_game game
[[ $(setting muted) == 0 ]] || fail "the unmute was not saved"
echo "ok: the saved mute applied, M unmuted"

# --- 3. The setting wins over the map.
sed -i 's/^key_layout = .*/key_layout = 2/' "$settings"
start_keys_game
[[ $(field game key_caps) == '"us"' ]] || fail "key_layout = 2: caps $(field game key_caps)"
close_game game
setxkbmap -layout us
sed -i 's/^key_layout = .*/key_layout = 1/' "$settings"
start_keys_game
[[ $(field game key_caps) == '"jis"' ]] || fail "key_layout = 1 on a US map: caps $(field game key_caps)"
close_game game
echo "ok: key_layout forces US and JIS whatever the map"

((failures == 0))
