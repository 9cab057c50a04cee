#!/usr/bin/env bash
# Without a display SDL falls back to drawing into memory; the game must say so and
# end with status 255 instead of running where nobody sees it.
#   no_display.sh GAME
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

failures=0
for driver in offscreen dummy ""; do
    status=0
    # No X or Wayland display either, so that no message box can be waited on.
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy ${driver:+SDL_VIDEODRIVER=$driver} \
        XDG_RUNTIME_DIR="$work" "$game" >out.txt 2>err.txt || status=$?
    message=$(<err.txt)
    if [[ $status -ne 255 || $message != *"ウィンドウ作成失敗"* ]]; then
        echo "FAIL: video driver '${driver:-default}': status $status, standard error:" >&2
        cat err.txt >&2
        failures=$((failures + 1))
    else
        echo "ok: video driver '${driver:-default}': $(tr '\n' ' ' <err.txt)"
    fi
done
[[ $failures -eq 0 ]]
