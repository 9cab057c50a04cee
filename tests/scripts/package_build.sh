#!/usr/bin/env bash
# Builds the Debian package from the build tree with CPack into OUT_DIR (emptied
# first), for the package tests that follow: one yorutemu_VERSION_amd64.deb.
#   package_build.sh CPACK BUILD_DIR OUT_DIR VERSION
set -uo pipefail
cpack=$1 build=$2 out=$3 version=$4

rm -rf "$out"
mkdir -p "$out"
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log" >&2
    echo "FAIL: cpack failed" >&2
    exit 1
fi
shopt -s nullglob
debs=("$out"/*.deb)
expected=yorutemu_${version}_amd64.deb
if [[ ${#debs[@]} -ne 1 || ${debs[0]##*/} != "$expected" ]]; then
    echo "FAIL: expected $expected alone, found: ${debs[*]##*/}" >&2
    exit 1
fi
echo "ok: built $expected ($(stat -c %s "${debs[0]}") bytes)"
