#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# The README's install, from a build without the test and benchmark packages (configuring fails
# if it so much as looks for GoogleTest or Google Benchmark), into ~/.local of a scratch home,
# twice: worlds the user edited or deleted between the two stay edited or deleted, and a sample
# that arrives with the second install reaches the user's folder. Prints the table.
#   install_test.sh SOURCE
set -euo pipefail
ROOT=$(cd "${1:?source directory}" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/gx-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
cmake -S "$ROOT" -B "$tmp/build" -DCMAKE_BUILD_TYPE=Release -DGRAVIX_TESTS=OFF -DGRAVIX_BENCH=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    >"$tmp/configure.log" 2>&1 || {
    cat "$tmp/configure.log"
    fail "configuring without GoogleTest and Google Benchmark"
}
cmake --build "$tmp/build" -j 2 >"$tmp/build.log" 2>&1 || {
    tail -30 "$tmp/build.log"
    fail "building"
}
export HOME="$tmp/home" XDG_DATA_HOME=
mkdir -p "$HOME"
worlds="$HOME/.local/share/gravix/worlds"
install() {
    cmake --install "$tmp/build" --prefix "$HOME/.local" >"$tmp/install.log" 2>&1 || {
        cat "$tmp/install.log"
        fail "cmake --install"
    }
    ! grep -q "gravix/worlds" "$tmp/build/install_manifest.txt" ||
        fail "the install writes into a worlds folder: $(grep gravix/worlds "$tmp/build/install_manifest.txt")"
}
# Seeding happens before the window: without a display the start ends there, with status 1.
start() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$HOME/.local/bin/gravix" --user-worlds \
        --no-error-box --lang=en >/dev/null 2>"$tmp/err" && fail "started without a display"
    grep -q "cannot open a window" "$tmp/err" || fail "$(cat "$tmp/err")"
}

install
start
[ -f "$worlds/sistem.gvx" ] && [ -f "$worlds/cometa.gvx" ] || fail "the first start seeded nothing"
sum_sistem=$(md5sum <"$HOME/.local/share/gravix/samples/sistem.gvx")
printf '# edited by the user\n' >>"$worlds/sistem.gvx"
edited=$(md5sum <"$worlds/sistem.gvx")
rm "$worlds/cometa.gvx"
untouched=$(md5sum <"$worlds/binara.gvx")
install
# A later version brings a sample more.
cp "$ROOT/worlds/binara.gvx" "$HOME/.local/share/gravix/samples/noua.gvx"
start

printf '%-12s %-22s %-28s %s\n' file "before the 2nd install" "after it and a start" ok
row() {
    local ok=yes
    [ "$3" = "$4" ] || ok=NO
    printf '%-12s %-22s %-28s %s\n' "$1" "$2" "$3" "$ok"
    [ "$ok" = yes ] || fail "$1: $3, not $4"
}
state() {
    if [ ! -e "$worlds/$1" ]; then
        echo absent
    elif [ "$(md5sum <"$worlds/$1")" = "$edited" ]; then
        echo "the user's edit"
    elif [ "$(md5sum <"$worlds/$1")" = "$sum_sistem" ]; then
        echo "the sample"
    elif [ "$(md5sum <"$worlds/$1")" = "$untouched" ]; then
        echo "as it was"
    else
        echo "changed"
    fi
}
row sistem.gvx edited "$(state sistem.gvx)" "the user's edit"
row cometa.gvx deleted "$(state cometa.gvx)" absent
row binara.gvx untouched "$(state binara.gvx)" "as it was"
row noua.gvx "a new sample" "$([ -f "$worlds/noua.gvx" ] && echo copied || echo absent)" copied
echo "install twice ok"
