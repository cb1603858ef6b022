#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# The Debian package, looked at without installing it: cpack builds it from this build tree,
# dpkg-deb shows its metadata and contents and unpacks it into a temporary directory, and the
# unpacked program answers --version.
set -euo pipefail
BUILD=$(cd "${1:?build directory}" && pwd)
VERSION=${2:?version}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/gx-package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$BUILD" && cpack -G DEB -B "$tmp/out") >"$tmp/cpack.log" 2>&1 || {
    cat "$tmp/cpack.log"
    fail "cpack -G DEB failed"
}
deb="$tmp/out/gravix_${VERSION}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$tmp/out")"

dpkg-deb -I "$deb" >"$tmp/info"
echo "== dpkg-deb -I"
cat "$tmp/info"
field() { sed -n "s/^ $1: //p" "$tmp/info"; }
[ "$(field Package)" = gravix ] || fail "package name"
[ "$(field Version)" = "$VERSION" ] || fail "version $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "architecture"
[ "$(field Section)" = science ] || fail "section"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
grep -q "^ Description: interactive planetary-system simulator" "$tmp/info" || fail "description"
# The dependencies come from the program's shared libraries.
for lib in libc6 libsdl2 libpng16 libstdc++6; do
    field Depends | grep -q "$lib" || fail "Depends lacks $lib: $(field Depends)"
done

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' | sort >"$tmp/contents"
echo "== dpkg-deb -c (files)"
grep -v '/$' "$tmp/contents"
want=(/usr/bin/gravix /usr/share/applications/gravix.desktop /usr/share/mime/packages/gravix.xml
      /usr/share/man/man6/gravix.6.gz /usr/share/doc/gravix/README.md
      /usr/share/doc/gravix/docs/deviations.md /usr/share/icons/hicolor/48x48/apps/gravix.png
      /usr/share/icons/hicolor/256x256/apps/gravix.png /usr/share/gravix/worlds/binara.gvx
      /usr/share/gravix/worlds/sistem.gvx)
for f in "${want[@]}"; do grep -qx "$f" "$tmp/contents" || fail "the package lacks $f"; done
# Only the program: no tools, tests or benchmarks.
[ "$(grep '^/usr/bin/.' "$tmp/contents")" = /usr/bin/gravix ] || fail "more than gravix in /usr/bin"
! grep -E 'gravix-(script|soak|monkey|worlds|icon)|screen-test|_test|bench' "$tmp/contents" ||
    fail "tools or tests in the package"

dpkg-deb -x "$deb" "$tmp/root"
out=$("$tmp/root/usr/bin/gravix" --version)
echo "== unpacked gravix --version: $out"
[ "$out" = "gravix $VERSION" ] || fail "--version said '$out'"
v=$(desktop-file-validate --no-hints "$tmp/root/usr/share/applications/gravix.desktop" 2>&1) ||
    fail "desktop-file-validate: $v"
[ -z "$v" ] || fail "desktop-file-validate: $v"
# An unpacked tree finds its own sample worlds for --user-worlds.
home="$tmp/home"
mkdir -p "$home"
HOME=$home XDG_DATA_HOME= DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER= \
    "$tmp/root/usr/bin/gravix" --user-worlds 2>/dev/null && fail "ran without a display"
[ -f "$home/.local/share/gravix/worlds/binara.gvx" ] || fail "--user-worlds seeded nothing"
echo "package ok"
