#!/usr/bin/env bash
# The driver's asset check and model preview on the generated data tree: every file
# the game names is listed and loads, a broken model, a model short of the parts the
# game reads and a missing picture each fail with their message, and a preview
# writes a picture of the model.
#   preview.sh DRIVER PNG_TOOL SOURCE_DIR
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/test_lib.sh"
driver=$1 png=$2 source=$3

if [[ ! -f $source/data/model/RDX/new_map.RDX ]]; then
    echo "no generated data tree in $source/data (the build writes it)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

run() {  # run EXPECTED_STATUS ARGS...: runs the driver, keeps out/err, compares the status
    local expected=$1
    shift
    local status=0
    "$driver" "$@" >out.txt 2>err.txt || status=$?
    if [[ $status -ne $expected ]]; then
        echo "status $status, expected $expected, for: $*" >&2
        cat out.txt err.txt >&2
        return 1
    fi
}

# Every picture and model path the game's sources name.
(cd "$source" && grep -rhoE '"data/(graphic|model)/[^"]+"' base app graphics scenes geometry match sound) |
    tr -d '"' | sort -u >named.txt
check "the sources name pictures and models" test "$(wc -l <named.txt)" -gt 20

ln -s "$source/data" data
for render in null gl; do
    check "the generated tree passes ($render)" run 0 --check-assets --render $render
    check "... one line a file ($render)" test "$(wc -l <out.txt)" -eq "$(wc -l <named.txt)"
    cut -d: -f1 out.txt | sort >listed.txt
    check "... and every file the sources name is checked ($render)" \
        bash -c 'comm -23 named.txt listed.txt | sed "s/^/not checked: /" >&2; [[ -z $(comm -23 named.txt listed.txt) ]]'
    check "... each line a size or a model ($render)" bash -c \
        '! grep -vE "^data/graphic/[^:]+: size [0-9]+x[0-9]+$|^data/model/RDX/[^:]+: objects [0-9]+, vertices [0-9]+, faces [0-9]+, bones [0-9]+$" out.txt'
done
check "the board has 5 objects and 11 bones" \
    grep -qE '^data/model/RDX/new_map.RDX: objects 5, vertices [0-9]+, faces [0-9]+, bones 11$' out.txt

# Broken copies: one file spoilt, the rest as generated.
spoil() {  # spoil NAME COMMAND...: a copy of the tree in NAME/data with COMMAND run inside it
    local name=$1
    shift
    mkdir -p "$name"
    # -L: a tree that is a link is copied, never spoilt in place.
    cp -rL "$source/data" "$name/data"
    (cd "$name/data" && "$@")
}
spoil truncated bash -c 'head -c 2000 model/RDX/ball.RDX >cut && mv cut model/RDX/ball.RDX'
spoil short bash -c 'sed -i "/name=\"area10\"/d; s/<BONE_LIST count=\"11\"/<BONE_LIST count=\"10\"/" model/RDX/new_map.RDX'
spoil missing rm graphic/bg.png
# name | render | the failing line
while IFS='|' read -r name render line; do
    check "$name ($render): status 1" bash -c 'cd "$0" && "$1" --check-assets --render "$2" >../out.txt 2>../err.txt; [[ $? -eq 1 ]]' \
        "$name" "$driver" "$render"
    check "$name ($render): the message" grep -qxF "$line" out.txt
    check "$name ($render): the other files still load" \
        test "$(grep -cE ': (size|objects) ' out.txt)" -eq $(($(wc -l <named.txt) - 1))
done <<'CASES'
truncated|null|data/model/RDX/ball.RDX: 終了タグが見つかりません
short|null|data/model/RDX/new_map.RDX: フィールドのモデルが足りません: data/model/RDX/new_map.RDX: ボーンが11個必要です(10個)
missing|null|data/graphic/bg.png: 画像の読み込み失敗 data/graphic/bg.png
missing|gl|data/graphic/bg.png: 画像の読み込み失敗 data/graphic/bg.png
CASES

check "a preview is written" run 0 --preview data/model/RDX/ball.RDX \
    --texture data/graphic/ball.png --shot ball.png
background=404858
check "... 640x480 with some background" bash -c '[[ $("$0" probe ball.png 0 0 640 480 $1) =~ ^640x480\ [1-9] ]]' \
    "$png" $background
check "... and not all of it" bash -c '[[ $("$0" probe ball.png 0 0 640 480 $1) =~ ^640x480\ [0-9]+$ &&
    $("$0" probe ball.png 0 0 640 480 $1) != "640x480 307200" ]]' \
    "$png" $background
check "... the ball fills the middle" \
    bash -c '[[ $("$0" probe ball.png 280 200 360 280 $1) == "640x480 0" ]]' "$png" $background
# The basket as the game places it, its contact boxes outlined over it, from above:
# the back box (red) round the back block, the pocket box (green) in front of it.
check "a basket preview with its boxes is written" run 0 --preview data/model/RDX/basket.RDX \
    --texture data/graphic/basket.png --basket-boxes 5.5 --view top --shot boxes.png
check "... the back box outlined in red" \
    bash -c '[[ $("$0" probe boxes.png 0 0 640 480 ff3030) =~ ^640x480\ ([0-9]+)$ && ${BASH_REMATCH[1]} -gt 300 ]]' "$png"
check "... the pocket box in green" \
    bash -c '[[ $("$0" probe boxes.png 0 0 640 480 30e030) =~ ^640x480\ ([0-9]+)$ && ${BASH_REMATCH[1]} -gt 100 ]]' "$png"
check "... and the wings' boxes in yellow" \
    bash -c '[[ $("$0" probe boxes.png 0 0 640 480 ffe020) =~ ^640x480\ ([0-9]+)$ && ${BASH_REMATCH[1]} -gt 100 ]]' "$png"
check "boxes of a model without the basket's bones give status 255" \
    run 255 --preview data/model/RDX/ball.RDX --basket-boxes 4 --shot none.png
check "... naming the file" grep -qF 'data/model/RDX/ball.RDX' err.txt
while read -r args; do
    # shellcheck disable=SC2086
    check "status 2 for: $args" run 2 $args
done <<'CASES'
--preview data/model/RDX/basket.RDX --basket-boxes 0 --shot x.png
--preview data/model/RDX/basket.RDX --basket-boxes big --shot x.png
--preview data/model/RDX/basket.RDX --view side --shot x.png
--basket-boxes 4 --frames 1
--view top --frames 1
CASES
check "a preview of a missing model gives status 255" \
    run 255 --preview none.RDX --shot none.png
check "... with the reader's message" grep -qx 'モデルファイルオープンエラー' err.txt
check "a preview with --render null gives status 2" \
    run 2 --preview data/model/RDX/ball.RDX --render null --shot x.png
check "a preview without --shot gives status 2" run 2 --preview data/model/RDX/ball.RDX

[[ $failures -eq 0 ]]
