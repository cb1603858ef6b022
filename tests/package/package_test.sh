#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# The Debian package as Debian would take it: scripts/package builds it twice through
# dpkg-buildpackage (the two .deb files must be byte-identical), lintian --pedantic finds no
# error or warning, the metadata and contents are as they should be, AppStream's validator
# passes, and the package's own autopkgtest commands pass on the unpacked package.
#   package_test.sh SOURCE VERSION
set -euo pipefail
ROOT=$(cd "${1:?source directory}" && pwd)
VERSION=${2:?version}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/gx-package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Two builds of the same tree, in different folders, on the changelog's SOURCE_DATE_EPOCH.
for b in one two; do
    JOBS=2 "$ROOT/scripts/package" "$tmp/$b" >"$tmp/$b.log" 2>&1 || {
        tail -40 "$tmp/$b.log"
        fail "scripts/package failed"
    }
done
deb="$tmp/one/gravix_${VERSION}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$tmp/one")"
[ -f "$tmp/one/gravix-dbgsym_${VERSION}_amd64.deb" ] || fail "no -dbgsym package"
echo "== reproducible (sha256)"
(cd "$tmp" && sha256sum one/*.deb two/*.deb)
for f in "$tmp"/one/*.deb; do
    cmp -s "$f" "$tmp/two/$(basename "$f")" || fail "$(basename "$f") differs between two builds"
done

echo "== lintian --pedantic"
lintian --pedantic -I -E "$tmp/one/gravix_${VERSION}_amd64.changes" "$deb" >"$tmp/lintian" 2>&1 ||
    true
grep -v '^running with root privileges' "$tmp/lintian" || true
! grep -E '^[EW]: ' "$tmp/lintian" || fail "lintian reports errors or warnings"

dpkg-deb -I "$deb" >"$tmp/info"
echo "== dpkg-deb -I"
cat "$tmp/info"
field() { sed -n "s/^ $1: //p" "$tmp/info"; }
[ "$(field Package)" = gravix ] || fail "package name"
[ "$(field Version)" = "$VERSION" ] || fail "version $(field Version)"
[ "$(field Section)" = science ] || fail "section"
grep -q "^ Description: interactive planetary-system simulator" "$tmp/info" || fail "description"
# The dependencies come from the program's shared libraries.
for lib in libc6 libsdl2 libpng16 libstdc++6; do
    field Depends | grep -q "$lib" || fail "Depends lacks $lib: $(field Depends)"
done

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' | sort >"$tmp/contents"
id=org.example.gravix
want=(/usr/bin/gravix /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml
      /usr/share/mime/packages/gravix.xml /usr/share/man/man1/gravix.1.gz
      /usr/share/doc/gravix/README /usr/share/doc/gravix/copyright
      /usr/share/doc/gravix/changelog.gz /usr/share/icons/hicolor/48x48/apps/$id.png
      /usr/share/icons/hicolor/256x256/apps/$id.png /usr/share/icons/hicolor/scalable/apps/$id.svg
      /usr/share/icons/hicolor/scalable/mimetypes/application-x-gravix-world.svg
      /usr/share/gravix/samples/binara.gvx /usr/share/gravix/samples/sistem.gvx)
for f in "${want[@]}"; do grep -qx "$f" "$tmp/contents" || fail "the package lacks $f"; done
# Only the program: no tools, tests or benchmarks; nothing in a user's folder.
[ "$(grep '^/usr/bin/.' "$tmp/contents")" = /usr/bin/gravix ] || fail "more than gravix in /usr/bin"
! grep -E 'gravix-(script|soak|monkey|worlds|icon)|screen-test|_test|bench|/worlds/' \
    "$tmp/contents" || fail "tools, tests or a worlds folder in the package"

dpkg-deb -x "$deb" "$tmp/root"
r="$tmp/root/usr"
echo "== appstreamcli validate --pedantic"
appstreamcli validate --pedantic --no-net "$r/share/metainfo/$id.metainfo.xml" ||
    fail "AppStream metadata"
grep -q "<release version=\"$VERSION\"" "$r/share/metainfo/$id.metainfo.xml" ||
    fail "the metadata's release is not $VERSION"
v=$(desktop-file-validate --no-hints "$r/share/applications/$id.desktop" 2>&1) || fail "$v"
[ -z "$v" ] || fail "desktop-file-validate: $v"

# The scalable icon is the PNG icon's picture: rendered at 256 pixels, few pixels differ.
convert -background black "$r/share/icons/hicolor/scalable/apps/$id.svg" -flatten "$tmp/svg.png"
convert "$r/share/icons/hicolor/256x256/apps/$id.png" -background black -flatten "$tmp/png.png"
differ=$(compare -metric AE -fuzz 20% "$tmp/svg.png" "$tmp/png.png" null: 2>&1) || true
echo "== scalable icon against the 256-pixel one: $differ of 65536 pixels differ"
[ "${differ%%.*}" -lt 3000 ] || fail "the SVG icon does not match the PNG icons"

# One list of options: each of --help's options is in the manual page's OPTIONS, and the
# other way round.
help_opts=$("$r/bin/gravix" --help | grep -oE '(^|[ ,])--[a-z-]*' | tr -d ' ,' | sort -u)
man_opts=$(zcat "$r/share/man/man1/gravix.1.gz" | sed -n '/^\.SH OPTIONS/,/^\.SH /p' |
    grep -oE '\\-\\-[a-z\\-]*' | sed 's/\\//g' | sort -u)
[ "$help_opts" = "$man_opts" ] || fail "--help and the manual page list different options:
$(diff <(echo "$help_opts") <(echo "$man_opts"))"
man --warnings -l "$r/share/man/man1/gravix.1.gz" 2>"$tmp/man.err" >/dev/null
[ ! -s "$tmp/man.err" ] || fail "man: $(cat "$tmp/man.err")"

echo "== autopkgtest's commands on the unpacked package"
out=$(PATH="$r/bin:$PATH" gravix --version)
echo "gravix --version: $out"
[ "$out" = "gravix $VERSION" ] || fail "--version said '$out'"
PATH="$r/bin:$PATH" AUTOPKGTEST_TMP="$tmp" sh "$ROOT/debian/tests/open-samples" ||
    fail "open-samples"

# An unpacked tree seeds a new worlds folder from its own samples.
home="$tmp/home"
mkdir -p "$home"
HOME=$home XDG_DATA_HOME= DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER= \
    "$r/bin/gravix" --user-worlds 2>/dev/null && fail "ran without a display"
[ -f "$home/.local/share/gravix/worlds/binara.gvx" ] || fail "--user-worlds seeded nothing"
echo "package ok"
