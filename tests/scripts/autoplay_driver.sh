#!/usr/bin/env bash
# The headless driver end to end: a script runs with OpenGL offscreen, shots are
# written and show what the script held, the logs have a line a frame and repeat
# exactly, and bad scripts and options, timeouts and the game's exception end the
# driver with their statuses.
#   autoplay_driver.sh DRIVER PNG_TOOL SOURCE_DIR
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/test_lib.sh"
driver=$1 png=$2 source=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The generated data tree when the build has written it; otherwise a tree of its own
# with what a start needs when the first scene loads nothing.
if [[ -f $source/data/graphic/bg.png ]]; then
    ln -s "$source/data" "$work/data"
else
    mkdir -p "$work/data/graphic"
    "$png" write "$work/data/graphic/bg.png" 64 48
fi
cd "$work"

run() {  # run EXPECTED_STATUS ARGS...: runs the driver, keeps out/err, compares the status
    local expected=$1
    shift
    local status=0
    "$driver" "$@" >out.txt 2>err.txt || status=$?
    if [[ $status -ne $expected ]]; then
        echo "status $status, expected $expected, for: $*" >&2
        cat err.txt >&2
        return 1
    fi
}

# F1 held in frames 0..9 shows the FPS text (colour 0xFFFFF0) at (10, 435).
cat >play.txt <<'SCRIPT'
# F1 shows the frame rate
0 F1
+10          # all keys up
12 mouse 100 200
+1 wheel -1
SCRIPT
check "a script runs with gl" \
    run 0 --script play.txt --render gl --shot 5:held.png --shot=20:released.png \
    --state-log state.jsonl --sound-log sound.log --summary
check "the shots are 640x480 pictures" \
    bash -c '[[ $("$0" probe held.png 0 0 0 0 000000) == "640x480 0" ]]' "$png"
text_pixels() { "$png" probe "$1" 0 425 200 460 fffff0 | cut -d' ' -f2; }
check "the held F1 shows the FPS text" test "$(text_pixels held.png)" -gt 0
check "no FPS text once F1 is up" test "$(text_pixels released.png)" -eq 0
# The last directive is at frame 13, then 60 frames more: 0..73.
check "one state line a frame" test "$(wc -l <state.jsonl)" -eq 74
check "the summary is the last state line" test "$(cat out.txt)" = "$(tail -n 1 state.jsonl)"
check "state lines carry frame, scene and fade" \
    grep -q '^{"frame":73,"scene":"[a-z]*","fade":' out.txt
check "the sound log has its frames" grep -q '^frame=0 op=init' sound.log

cp state.jsonl first.jsonl
cp sound.log first.log
run 0 --script play.txt --state-log state.jsonl --sound-log sound.log
check "a second run (null renderer) gives the same state" cmp -s state.jsonl first.jsonl
check "and the same sound calls" cmp -s sound.log first.log

check "--frames runs exactly that many" run 0 --frames 7 --summary
check "... ending at frame 6" grep -q '^{"frame":6,' out.txt

printf '0 Z\n# fine so far\n3 Z SHIFT\n' >bad.txt
check "a bad script line gives status 2" run 2 --script bad.txt
check "... naming the line" grep -q 'bad.txt: line 3: unknown key "SHIFT"' err.txt
check "an unknown option gives status 2" run 2 --no-such-option
check "--shot without gl gives status 2" run 2 --shot 1:x.png
check "a missing script gives status 2" run 2 --script missing.txt

printf '0 Z\nuntil frame>=1000 timeout 20\n' >slow.txt
check "an until that times out gives status 3" run 3 --script slow.txt
check "... naming the line" grep -q 'line 2: until frame>=1000 did not hold within 20 frames' err.txt
printf '0 Z\nuntil frame>=15 timeout 20\n+2 X\n' >wait.txt
check "an until that holds goes on" run 0 --script wait.txt --summary
check "... to 60 frames after its last directive" grep -q '^{"frame":77,' out.txt

mkdir -p empty/data
check "the game's exception gives status 255" bash -c 'cd empty && "$0" --frames 3 >../out.txt 2>../err.txt; [[ $? -eq 255 ]]' "$driver"
check "... with its message" test "$(cat err.txt)" = $'画像の読み込み失敗\ndata/graphic/bg.png'

check "a model that cannot be read gives status 1" run 1 --load-model none.RDX
check "... with the reader's message" grep -qx 'none.RDX: モデルファイルオープンエラー' out.txt
# The generated ball, once the asset generator has written it.
ball=$source/data/model/RDX/ball.RDX
if [[ -f $ball ]]; then
    check "a model loads and is described" run 0 --load-model "$ball"
    check "... in one line" \
        grep -qE '^.*ball.RDX: objects [0-9]+, vertices [0-9]+, faces [0-9]+, bones [0-9]+$' out.txt
fi

[[ $failures -eq 0 ]]
