#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# gravix WORLD.gvx in a real X server: it works in the world's directory and shows the world
# paused; F12 writes there the first free gravix-NNNN.png, holding exactly the page that the
# scripted backend shows for the same world with the pointer at the same place (but for the
# "Mem:" and "FPS:" figures and the velocity lines, whose colours are drawn at random each
# frame); with the directory gone F12 says why on standard error and the program goes on.
set -euo pipefail
BUILD=$(cd "${1:?build directory}" && pwd)
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 1600x1200x24
w="$E2E_TMP/w"
mkdir -p "$w"
cp "$ROOT/worlds/binara.gvx" "$w/"
echo taken >"$w/gravix-0001.png" # a name in use is skipped, not overwritten
e2e_start env -C "$E2E_TMP" "$BUILD/app/gravix" w/binara.gvx
wid=$(e2e_wait_window Gravix)
e2e_page_layout "$wid"
e2e_move "$(e2e_sx 300)" "$(e2e_sy 200)"

# The same world on the scripted backend, pointer at the same page pixel, several frames.
ref="$E2E_TMP/ref"
mkdir -p "$ref"
{
    echo "mouse 300 200"
    echo "frames 2"
    for i in 1 2 3 4 5; do echo "frames 1"; echo "shot $ref/s$i.png"; done
} >"$ref/scenario"
(cd "$ref" && "$BUILD/tools/gravix-script" --world "$ROOT/worlds/binara.gvx" scenario) >/dev/null
# What may differ: the pixels the scripted frames do not agree on (the velocity lines) and the
# "Mem:" and "FPS:" lines (heads-up lines 4 and 5 while paused: y = 12 + 9 i -4 .. +3).
convert "$ref/s1.png" -fill black -colorize 100 "$ref/mask.png"
for i in 2 3 4 5; do
    convert "$ref/s1.png" "$ref/s$i.png" -compose difference -composite -colorspace gray \
        -threshold 0 "$ref/d.png"
    convert "$ref/mask.png" "$ref/d.png" -compose lighten -composite "$ref/mask.png"
done
convert "$ref/mask.png" -fill white -draw "rectangle 1,35 638,51" "$ref/mask.png"
masked=$(convert "$ref/mask.png" -format "%[fx:round(mean*w*h)]" info:)
[ "$masked" -lt 12000 ] || e2e_fail "the reference frames differ in $masked pixels"
# Pixels of a page image (640 x 350) that differ from the reference outside the mask.
differing() {
    convert "$1" -alpha off -colorspace sRGB -type TrueColor "$ref/a.png"
    convert "$ref/a.png" \( "$ref/mask.png" -negate \) -compose multiply -composite "$ref/a.png"
    convert "$ref/s1.png" -alpha off -colorspace sRGB -type TrueColor \( "$ref/mask.png" -negate \) \
        -compose multiply -composite "$ref/b.png"
    compare -metric AE "$ref/a.png" "$ref/b.png" null: 2>&1 || true
}
# A screenshot appears under its name only once it is complete.
wait_file() {
    for _ in $(seq 600); do [ -s "$1" ] && return 0; sleep 0.1; done
    e2e_fail "no $1 after 60s: $(cat "$E2E_TMP/prog.err")"
}

# F12 until the shot shows the pointer where it was moved (it follows within a frame or two).
n=1
diff=""
for _ in $(seq 10); do
    n=$((n + 1))
    shot=$(printf '%s/gravix-%04d.png' "$w" "$n")
    e2e_key F12
    wait_file "$shot"
    [ "$(identify -format %wx%h "$shot")" = 640x350 ] || e2e_fail "$shot is not 640 x 350"
    diff=$(differing "$shot")
    [ "$diff" = 0 ] && break
done
[ "$diff" = 0 ] || e2e_fail "F12's page differs from the scripted one in $diff pixels"
[ "$(cat "$w/gravix-0001.png")" = taken ] || e2e_fail "gravix-0001.png was overwritten"
echo "F12: $(ls "$w" | grep -c '^gravix-') files, the last equal to the scripted page"
# Paused: a second later the page is still the same.
sleep 1
n=$((n + 1))
shot=$(printf '%s/gravix-%04d.png' "$w" "$n")
e2e_key F12
wait_file "$shot"
diff=$(differing "$shot")
[ "$diff" = 0 ] || e2e_fail "a second later the page changed in $diff pixels: not paused"
# "p" runs it: the bodies move away from the paused picture.
e2e_key p
for _ in $(seq 50); do
    n=$((n + 1))
    shot=$(printf '%s/gravix-%04d.png' "$w" "$n")
    e2e_key F12
    wait_file "$shot"
    diff=$(differing "$shot")
    [ "$diff" -gt 50 ] && break
done
[ "$diff" -gt 50 ] || e2e_fail "after p the world still stands"
# Only the world and the screenshots, numbered without a gap, no hidden file left behind.
want=$(printf 'binara.gvx\n'; seq -f 'gravix-%04g.png' 1 "$n")
[ "$(ls -A "$w")" = "$want" ] || e2e_fail "the world's directory holds: $(ls -A "$w")"

# The directory gone: nothing written, the reason on stderr, the program still answers.
rm -rf "$w"
e2e_key F12
for _ in $(seq 600); do grep -q "^gravix: nu se poate scrie o captura" "$E2E_TMP/prog.err" && break; sleep 0.1; done
grep -qx "gravix: nu se poate scrie o captura: No such file or directory" "$E2E_TMP/prog.err" ||
    e2e_fail "F12 failure: $(cat "$E2E_TMP/prog.err")"
kill -0 "$E2E_PID" || e2e_fail "gravix ended after a failed screenshot"
# The title says it too, for a user who never sees standard error, then goes back.
title=$(xdotool getwindowname "$wid")
echo "title after the failed F12: $title"
[ "$title" = "Gravix - Captura de ecran nereusita: No such file or directory" ] ||
    e2e_fail "title after a failed F12: '$title'"
for _ in $(seq 300); do [ "$(xdotool getwindowname "$wid")" = Gravix ] && break; sleep 0.1; done
[ "$(xdotool getwindowname "$wid")" = Gravix ] || e2e_fail "the title kept its note"
e2e_key Escape
e2e_wait_exit "$E2E_PID" 20
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "screenshot ok"
