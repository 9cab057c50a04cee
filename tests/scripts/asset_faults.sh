#!/usr/bin/env bash
# Every file the game names, broken one at a time in a copy of the generated data
# tree, with the headless driver played from the title through the match's loading
# to one pitch judged at home plate:
#   pictures   missing, empty, cut half-way       -> "画像の読み込み失敗\n<path>", status 255
#   models     missing, empty, cut half-way,
#              object count, vertex count, end tag -> the reader's message, status 255
#   sounds     missing                             -> silent, the play goes on, status 0
# Never a signal or a sanitizer report. A cut picture keeps its header, which is all
# the null renderer reads, so those cases draw with OpenGL (offscreen) and decode.
# Sound files that exist but do not decode are the sound kit's own test (the driver's
# silent kit only asks whether a file exists). The result screen's own pictures are
# reached only after a whole match; its test builds that scene directly.
#   asset_faults.sh DRIVER SOURCE_DIR [NAME_FILTER]
set -uo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/test_lib.sh"
driver=$(readlink -f "$1") source=$2 filter=${3:-}

if [[ ! -f $source/data/graphic/bg.png ]]; then
    echo "FAIL: no generated data tree in $source/data (build the assets target)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/pristine"
cp -r "$source/data" "$work/run/data"
cp -r "$source/data" "$work/pristine/data"

# Z starts the match; once the change banner has faded in, the fielding side (side 1
# while side 2 bats first) picks speed 1 and throws with W; the ball is pitched (1)
# and back in the pitcher's hand (0) after the call.
cat >"$work/play.txt" <<'SCRIPT'
0 Z
+1
until scene=match timeout 300
until loading>=200 timeout 1200
+300 1
+2
+2 W
+2
until ball=1 timeout 600
until ball=0 timeout 600
SCRIPT

# The files the game names, from its sources. The window icon is read only by the
# real game's window, which goes without an icon when it cannot be read.
mapfile -t named < <(grep -rhoE '"data/[^"]+"' "$source"/app "$source"/graphics \
    "$source"/scenes "$source"/match "$source"/sound | tr -d '"' | sort -u)
# Reached only once a match has ended (the result screen).
winner_only=" data/graphic/winnerbg.png data/graphic/winner.png data/bgm/winner.wav "
# Loaded only when the key caps are the US layout's: their cases run with --key-caps us.
us_caps_only=" data/graphic/wait_us.png "

cases=0

# run_case FILE KIND RENDER: breaks FILE, runs the driver, puts the file back.
# Sets status and err.
run_case() {
    local file=$1 kind=$2 render=$3 target="$work/run/$1"
    case $kind in
        missing) rm -f "$target" ;;
        empty) : >"$target" ;;
        half) head -c $(($(stat -c %s "$target") / 2)) "$work/pristine/$file" >"$target" ;;
        objects)  # one object more than the file holds
            perl -0pi -e 's/(<MODEL3D[^>]*count=")(\d+)"/$1.($2+1)."\""/e' "$target" ;;
        vertices)  # the first object claims ten times its vertices
            perl -0pi -e 's/(<OBJECT[^>]*vertex=")(\d+)"/$1.($2*10+10)."\""/e' "$target" ;;
        endtag)  # the first POSITION loses its end tag's name
            perl -0pi -e 's{</POSITION>}{</POSITIOX>}' "$target" ;;
    esac
    if [[ $kind != missing && $kind != empty && $kind != half ]] &&
        cmp -s "$target" "$work/pristine/$file"; then
        fail "$file $kind: the fault could not be made"
    fi
    local caps=()
    [[ $us_caps_only != *" $file "* ]] || caps=(--key-caps us)
    status=0
    (cd "$work/run" && exec "$driver" --script ../play.txt --render "$render" "${caps[@]}" \
        --summary >"$work/out.txt" 2>"$work/err.txt") || status=$?
    err=$(<"$work/err.txt")
    cp -p "$work/pristine/$file" "$target"
    cases=$((cases + 1))
}

expect_exception() {  # expect_exception FILE KIND MESSAGE
    local file=$1 kind=$2 message=$3
    if [[ $status -ne 255 ]]; then
        fail "$file $kind: status $status, expected 255; stderr: $err"
    elif [[ $err != "$message" ]]; then
        fail "$file $kind: stderr is \"$err\", expected \"$message\""
    else
        echo "ok: $file $kind -> 255, ${message//$'\n'/ | }"
    fi
}

expect_exception_naming() {  # the reader's own rejection: some text, then the path
    local file=$1 kind=$2
    if [[ $status -ne 255 ]]; then
        fail "$file $kind: status $status, expected 255; stderr: $err"
    elif [[ $(wc -l <"$work/err.txt") -ne 2 || $(tail -n 1 "$work/err.txt") != "$file" ]]; then
        fail "$file $kind: stderr is \"$err\", expected a message and then the path"
    else
        echo "ok: $file $kind -> 255, ${err//$'\n'/ | }"
    fi
}

expect_play_goes_on() {
    local file=$1 kind=$2
    if [[ $status -ne 0 ]]; then
        fail "$file $kind: status $status, expected 0; stderr: $err"
    elif [[ -n $err ]]; then
        fail "$file $kind: stderr is \"$err\", expected nothing"
    elif ! grep -qE '"(strikes|balls)":[1-9]' "$work/out.txt"; then
        fail "$file $kind: no pitch was judged: $(<"$work/out.txt")"
    else
        echo "ok: $file $kind -> silent, the pitch was judged"
    fi
}

# The unbroken tree first: the script has to reach its end for the cases to mean anything.
status=0
(cd "$work/run" && exec "$driver" --script ../play.txt --summary >"$work/out.txt" \
    2>"$work/err.txt") || status=$?
if [[ $status -ne 0 ]] || ! grep -qE '"(strikes|balls)":[1-9]' "$work/out.txt"; then
    echo "FAIL: the intact tree does not play a pitch: status $status" >&2
    cat "$work/err.txt" "$work/out.txt" >&2
    exit 1
fi

for file in "${named[@]}"; do
    [[ -z $filter || $file == *$filter* ]] || continue
    if [[ ! -f $source/$file ]]; then
        fail "$file is named by the game but not generated"
        continue
    fi
    if [[ $file == data/graphic/icon.png || $winner_only == *" $file "* ]]; then
        echo "skip: $file (not loaded on this path)"
        continue
    fi
    case $file in
        *.png | *.jpg)
            for kind in missing empty; do
                run_case "$file" $kind null
                expect_exception "$file" $kind $'画像の読み込み失敗\n'"$file"
            done
            run_case "$file" half gl
            expect_exception "$file" half $'画像の読み込み失敗\n'"$file"
            ;;
        *.RDX)
            run_case "$file" missing null
            expect_exception "$file" missing "モデルファイルオープンエラー"
            run_case "$file" empty null
            expect_exception "$file" empty "開始タグが見つかりません"
            run_case "$file" half null
            expect_exception "$file" half "終了タグが見つかりません"
            run_case "$file" objects null
            expect_exception "$file" objects "開始タグが見つかりません"
            run_case "$file" endtag null
            expect_exception "$file" endtag "終了タグが見つかりません"
            run_case "$file" vertices null
            expect_exception_naming "$file" vertices
            ;;
        *.wav | *.mp3)
            run_case "$file" missing null
            expect_play_goes_on "$file" missing
            ;;
        *)
            fail "$file: no fault cases for this kind of file"
            ;;
    esac
done

echo "$cases cases, $failures failures"
[[ $failures -eq 0 && $cases -gt 0 ]]
