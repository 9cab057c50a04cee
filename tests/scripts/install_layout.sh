#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the game and the driver, the whole data tree,
# the launchers, the menu entry and the icons are where a desktop looks for them; the
# entry validates; and the game started through the entry's Exec line from another
# directory runs in its data's directory, shows its window under Xvfb and closes with
# status 0.
#   install_layout.sh CMAKE BUILD_DIR SOURCE_DIR CLOSE_REQUEST
set -uo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/test_lib.sh"
cmake=$1 build=$2 source=$3 closer=$4

if [[ -z ${INSTALL_TEST_UNDER_XVFB:-} ]]; then
    INSTALL_TEST_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        bash "$0" "$@"
fi

work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
prefix=$work/prefix


if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install failed" >&2
    exit 1
fi

for file in games/yorutemu libexec/yorutemu/yorutemu games/yorutemu-autoplay \
    libexec/yorutemu/yorutemu-autoplay; do
    [[ -f $prefix/$file && -x $prefix/$file ]] || fail "$file missing or not executable"
done
for file in share/applications/yorutemu.desktop share/icons/hicolor/64x64/apps/yorutemu.png \
    share/icons/hicolor/48x48/apps/yorutemu.png share/icons/hicolor/128x128/apps/yorutemu.png \
    share/icons/hicolor/256x256/apps/yorutemu.png share/icons/hicolor/scalable/apps/yorutemu.svg \
    share/pixmaps/yorutemu.png; do
    [[ -s $prefix/$file ]] || fail "$file missing"
done
cmp -s "$source/data/graphic/icon.png" "$prefix/share/icons/hicolor/64x64/apps/yorutemu.png" ||
    fail "the themed icon is not the game's icon"
# Every generated file, byte for byte.
if ! diff -r "$source/data" "$prefix/share/games/yorutemu/data" >"$work/data.diff"; then
    fail "the installed data tree differs: $(head -n 5 "$work/data.diff")"
fi

entry=$prefix/share/applications/yorutemu.desktop
if command -v desktop-file-validate >/dev/null; then
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
    [[ -z $report ]] || fail "desktop-file-validate: $report"
else
    echo "note: desktop-file-validate not installed; checking the keys only"
    [[ $(head -n 1 "$entry") == "[Desktop Entry]" ]] || fail "no [Desktop Entry] group"
    grep -qx "Type=Application" "$entry" || fail "Type is not Application"
fi
key() { sed -n "s/^$1=//p" "$entry"; }
[[ $(key Name) == "ヨルテム。" ]] || fail "Name is \"$(key Name)\""
[[ $(key Categories) == "Game;SportsGame;" ]] || fail "Categories is \"$(key Categories)\""
[[ $(key Exec) == "$prefix/games/yorutemu" ]] || fail "Exec is \"$(key Exec)\""
[[ $(key Icon) == "$prefix/share/icons/hicolor/64x64/apps/yorutemu.png" && -s $(key Icon) ]] ||
    fail "Icon is \"$(key Icon)\""

# Started the way a menu would, from a directory that has no data/.
export SDL_AUDIODRIVER=dummy
(cd / && exec "$(key Exec)") >"$work/game.out" 2>"$work/game.err" &
pid=$!
if ! "$closer" "ヨルテム。" --find-only --timeout 30 >/dev/null; then
    fail "no window titled ヨルテム。; stderr: $(<"$work/game.err")"
else
    cwd=$(readlink "/proc/$pid/cwd")
    exe=$(readlink "/proc/$pid/exe")
    [[ $cwd == "$prefix/share/games/yorutemu" ]] || fail "the game runs in $cwd"
    [[ $exe == "$prefix/libexec/yorutemu/yorutemu" ]] || fail "the running program is $exe"
    "$closer" "ヨルテム。" --timeout 5 >/dev/null || fail "close request not sent"
fi
for ((i = 0; i < 100; ++i)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    fail "the game still runs 10 s after the close request"
else
    status=0
    wait "$pid" || status=$?
    pid=
    [[ $status -eq 0 ]] || fail "the game ended with status $status; stderr: $(<"$work/game.err")"
fi

[[ $failures -eq 0 ]] && echo "installed into a fresh prefix: layout, entry and start all right"
[[ $failures -eq 0 ]]
