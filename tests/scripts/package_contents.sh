#!/usr/bin/env bash
# The Debian package installed with dpkg into a fresh root: its control fields and
# worked-out dependencies, every file where a Debian desktop looks for it, the
# programs answering --version, --help and a bad argument, the data tree byte for
# byte, the icons at their sizes (the vector one drawn like the pictures), the menu
# entry, the AppStream metainfo with the README's screenshot captions, the manual
# pages (clean for man and found by `man -k`), and lintian without errors.
#   package_contents.sh DEB SOURCE_DIR PNG_TOOL VERSION
set -uo pipefail
deb=$1 source=$2 png=$3 version=$4
# shellcheck source=test_lib.sh
. "$(dirname "$0")/test_lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

# --- control fields ---------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
check "Package is yorutemu" test "$(field Package)" = yorutemu
check "Version is $version" test "$(field Version)" = "$version"
check "Architecture is amd64" test "$(field Architecture)" = amd64
check "Section is games" test "$(field Section)" = games
depends=$(field Depends)
echo "Depends: $depends"
# Each library the programs link to (their NEEDED entries, found in this system's
# packages) is named, with the least version dpkg-shlibdeps found where the library
# has one.
mkdir -p "$work/unpacked"
dpkg -x "$deb" "$work/unpacked"
needed=$(for program in "$work"/unpacked/usr/libexec/yorutemu/*; do
    readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
done | sort -u)
check "the programs link to libraries" test -n "$needed"
# The packages Depends names, one a line, versions left out.
depended=$(tr ',' '\n' <<<"$depends" | sed 's/([^)]*)//g; s/^ *//; s/ *$//')
for library in $needed; do
    path=$(ldconfig -p | awk -v l="$library" '$1 == l && /x86-64/ { print $NF; exit }')
    owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n 1 | cut -d: -f1)
    [[ -z $owner ]] && owner=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1)
    check "Depends names $owner, which holds $library" grep -qxF "$owner" <<<"$depended"
done
for library in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0; do
    check "Depends names $library with a least version" \
        grep -Eq "(^|, )$library \(>= [^)]+\)" <<<"$depends"
done
check "Depends names a fixed-pitch font" grep -q "fonts-ipafont-gothic | fonts-dejavu-core" \
    <<<"$depends"
# The dependencies resolve against this machine's package lists.
check "apt can install the package here" \
    bash -c "apt-get install -s '$(readlink -f "$deb")' 2>&1 | grep -q '^Inst yorutemu '"

# --- install into a fresh root ----------------------------------------------------
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
# The root holds no libraries, so the dependencies cannot be met there.
if ! dpkg --root="$root" --force-depends -i "$deb" >"$work/dpkg.log" 2>&1; then
    cat "$work/dpkg.log" >&2
    echo "FAIL: dpkg --root -i" >&2
    exit 1
fi
check "dpkg records the package installed" \
    test "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' yorutemu)" \
    = "install ok installed"
usr=$root/usr
expected_files=(
    games/yorutemu games/yorutemu-autoplay
    libexec/yorutemu/yorutemu libexec/yorutemu/yorutemu-autoplay
    share/applications/yorutemu.desktop
    share/icons/hicolor/48x48/apps/yorutemu.png share/icons/hicolor/64x64/apps/yorutemu.png
    share/icons/hicolor/128x128/apps/yorutemu.png share/icons/hicolor/256x256/apps/yorutemu.png
    share/icons/hicolor/scalable/apps/yorutemu.svg share/pixmaps/yorutemu.png
    share/metainfo/org.yorutemu.yorutemu.metainfo.xml
    share/man/man6/yorutemu.6.gz share/man/man6/yorutemu-autoplay.6.gz
    share/doc/yorutemu/copyright share/doc/yorutemu/changelog.gz
    share/games/yorutemu/data/graphic/bg.png
)
for file in "${expected_files[@]}"; do
    check "/usr/$file installed" test -s "$usr/$file"
done
# Nothing outside /usr, and nothing in /usr that is not listed above or in the data.
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr ! -name var)
check "nothing installed outside /usr" test -z "$outside"
unexpected=$(cd "$usr" && find . -type f ! -path './share/games/yorutemu/data/*' | sed 's|^\./||' |
    sort | comm -23 - <(printf '%s\n' "${expected_files[@]}" | sort))
check "no file in /usr besides the expected ones${unexpected:+: $unexpected}" test -z "$unexpected"
check "the data tree is the generated one, byte for byte" \
    diff -r "$source/data" "$usr/share/games/yorutemu/data"
for program in yorutemu yorutemu-autoplay; do
    check "$program is a stripped executable" \
        bash -c "file -L '$usr/libexec/yorutemu/$program' | grep -q 'ELF 64-bit.*, stripped'"
    check "the $program launcher is executable" test -x "$usr/games/$program"
done

# --- the programs' command lines --------------------------------------------------
# run NAME ARGS...: sets out, err and status of the installed launcher.
run() {
    local name=$1
    shift
    status=0
    (cd "$work" && env -u DISPLAY "$usr/games/$name" "$@" >"$work/out" 2>"$work/err") ||
        status=$?
    out=$(<"$work/out") err=$(<"$work/err")
}
check "the installed yorutemu's command line" \
    bash "$(dirname "$0")/command_line.sh" "$usr/games/yorutemu" "$version"
run yorutemu-autoplay --help
check "yorutemu-autoplay --help: the usage, status 0" \
    bash -c '[[ $0 == 0 && $1 == "usage: yorutemu-autoplay"* ]]' "$status" "$out"
# The installed driver finds the installed data from anywhere.
run yorutemu-autoplay --check-assets
check "yorutemu-autoplay --check-assets from another directory: status 0" test "$status" = 0

# --- icons --------------------------------------------------------------------------
for size in 48 64 128 256; do
    measured=$("$png" probe "$usr/share/icons/hicolor/${size}x${size}/apps/yorutemu.png" 0 0 0 0 000000)
    check "the ${size}px icon is ${size}x${size}" test "${measured% *}" = "${size}x${size}"
done
check "the 64px icon is the window icon" \
    cmp -s "$source/data/graphic/icon.png" "$usr/share/icons/hicolor/64x64/apps/yorutemu.png"
check "the pixmap is the 64px icon" \
    cmp -s "$usr/share/pixmaps/yorutemu.png" "$usr/share/icons/hicolor/64x64/apps/yorutemu.png"
# The vector icon drawn at 64 and 256 px looks like the pictures: the mean difference
# of a channel stays within a few levels (edges are smoothed differently).
for size in 64 256; do
    rsvg-convert -w "$size" -h "$size" -o "$work/svg-$size.png" \
        "$usr/share/icons/hicolor/scalable/apps/yorutemu.svg"
    difference=$("$png" diff "$work/svg-$size.png" \
        "$usr/share/icons/hicolor/${size}x${size}/apps/yorutemu.png")
    echo "vector icon at $size px against the picture: mean, max channel difference $difference"
    check "the vector icon at $size px matches the picture" \
        awk -v d="${difference% *}" 'BEGIN { exit !(d < 4.0) }'
done

# --- menu entry and metainfo --------------------------------------------------------
entry=$usr/share/applications/yorutemu.desktop
report=$(desktop-file-validate "$entry" 2>&1)
check "desktop-file-validate: clean${report:+: $report}" test -z "$report"
key() { sed -n "s/^$1=//p" "$entry"; }
check "Exec is /usr/games/yorutemu" test "$(key Exec)" = /usr/games/yorutemu
check "Icon is the themed name" test "$(key Icon)" = yorutemu
metainfo=$usr/share/metainfo/org.yorutemu.yorutemu.metainfo.xml
validation=$(appstreamcli validate --no-net "$metainfo" 2>&1)
status=$?
echo "$validation"
check "appstreamcli validate: no error, warning or note" \
    bash -c '[[ $0 == 0 ]] && ! grep -Eq "^[EWI]:" <<<"$1"' "$status" "$validation"
check "the metainfo names the desktop entry" \
    grep -q '<launchable type="desktop-id">yorutemu.desktop</launchable>' "$metainfo"
check "the metainfo's release is $version" grep -q "<release version=\"$version\"" "$metainfo"
# The README's picture captions, joined onto one line, are the screenshots' captions.
readme_captions=$(tr '\n' ' ' <"$source/README.md" | grep -o '!\[[^]]*\]' |
    sed 's/^!\[//; s/\]$//; s/  */ /g')
metainfo_captions=$(grep -o '<caption>[^<]*</caption>' "$metainfo" |
    sed "s/<caption>//; s|</caption>||; s/&apos;/'/g")
check "the screenshots carry the README's captions" \
    test "$readme_captions" = "$metainfo_captions"
check "two screenshots" test "$(grep -c '<caption>' "$metainfo")" = 2

# --- manual pages -----------------------------------------------------------------
for page in yorutemu yorutemu-autoplay; do
    file=$usr/share/man/man6/$page.6.gz
    check "$page.6.gz is gzip without a name or time" \
        bash -c "gzip -t '$file' && file '$file' | grep -qv 'last modified'"
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
    check "man renders $page(6) without a warning${warnings:+: $warnings}" test -z "$warnings"
    check "$page(6) is in section 6" bash -c "zcat '$file' | grep -q '^\.TH [^ ]* 6 '"
done
check "yorutemu(6) lists the keys, the files and the options" \
    bash -c "zcat '$usr/share/man/man6/yorutemu.6.gz' | grep -q '^\.SH KEYS' &&
             zcat '$usr/share/man/man6/yorutemu.6.gz' | grep -q 'XDG_DATA_HOME/yorutemu/pitch_data.txt' &&
             zcat '$usr/share/man/man6/yorutemu.6.gz' | grep -q '^\.B \\\\-\\\\-version'"
# An index of the root's pages, as mandb makes for the system's, searched by man -k.
mandb -q -c "$usr/share/man" >"$work/mandb.log" 2>&1 || cat "$work/mandb.log"
apropos=$(MANPATH=$usr/share/man man -k yorutemu 2>&1)
echo "man -k yorutemu:"
echo "$apropos"
check "man -k finds yorutemu (6)" grep -q '^yorutemu (6) *- ' <<<"$apropos"
check "man -k finds yorutemu-autoplay (6)" grep -q '^yorutemu-autoplay (6) *- ' <<<"$apropos"
# The index is the test's, not the package's.
rm -f "$usr/share/man/index.db"

# --- lintian ----------------------------------------------------------------------
lintian_output=$(lintian --tag-display-limit 0 --display-info --pedantic "$deb" 2>/dev/null)
echo "lintian:"
echo "${lintian_output:-(nothing)}"
check "lintian reports no error" bash -c '! grep -q "^E: " <<<"$0"' "$lintian_output"

# --- removal ----------------------------------------------------------------------
dpkg --root="$root" --purge yorutemu >"$work/purge.log" 2>&1
left=$(cd "$usr" 2>/dev/null && find . -type f | head -n 5)
check "dpkg --purge leaves no file behind${left:+: $left}" test -z "$left"

[[ $failures -eq 0 ]]
