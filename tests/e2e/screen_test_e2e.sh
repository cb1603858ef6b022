#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# tools/screen-test in a real window: the palette swatches appear where the window's scaling
# puts them, with the palette's RGB; the drawn pointer follows xdotool's pointer; "m" toggles
# the driver arrow indicator; keys arrive with their PC codes; a resized window letterboxes;
# Esc ends the program with exit code 0.
set -euo pipefail
BUILD=${1:?build directory}
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 1600x1200x24
e2e_start "$BUILD/tools/screen-test"
wid=$(e2e_wait_window Gravix)
e2e_geometry "$wid"
[ "$WIN_W" = 1280 ] && [ "$WIN_H" = 903 ] || e2e_fail "window is ${WIN_W}x${WIN_H}, not 1280x903"

layout() { e2e_page_layout "$wid"; }
layout

palette=(000000 0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA
         555555 5555FF 55FF55 55FFFF FF5555 FF55FF FFFF55 FFFFFF)

# Pointer to page pixel (200, 120): the program's white arrow covers (206, 125) of the blue bar.
e2e_move "$(e2e_sx 200)" "$(e2e_sy 120)"
e2e_wait_pixel "$(e2e_sx 206)" "$(e2e_sy 125)" FFFFFF
shot="$E2E_TMP/shot.png"
check_swatches() {
    e2e_screenshot "$shot"
    local i got
    for i in $(seq 0 15); do
        got=$(e2e_pixel "$shot" "$(e2e_sx $((40 * i + 20)))" "$(e2e_sy 20)")
        [ "$got" = "${palette[$i]}" ] ||
            e2e_fail "swatch $i at $(e2e_sx $((40 * i + 20))),$(e2e_sy 20) is $got, not ${palette[$i]}"
    done
}
check_swatches
echo "16 swatches at the predicted places"
[ "$(e2e_pixel "$shot" "$(e2e_sx 190)" "$(e2e_sy 125)")" = 0000AA ] || e2e_fail "blue bar not where expected"

# The pointer moves on: the arrow leaves, the bar shows again.
e2e_move "$(e2e_sx 560)" "$(e2e_sy 60)"
e2e_wait_pixel "$(e2e_sx 206)" "$(e2e_sy 125)" 0000AA

# "m" shows the driver's arrow: the indicator turns from light red to light green.
[ "$(e2e_pixel "$shot" "$(e2e_sx 617)" "$(e2e_sy 317)")" = FF5555 ] || e2e_fail "indicator not red at start"
e2e_key m
e2e_wait_pixel "$(e2e_sx 617)" "$(e2e_sy 317)" 55FF55

# Keys through the real keyboard path: the last key's code shows as ten bit boxes.
expect_key() {
    local keys=$1 code=$2 b want
    e2e_key "$keys"
    for b in $(seq 0 9); do
        want=555555
        [ $(( code >> b & 1 )) = 1 ] && want=FFFFFF
        e2e_wait_pixel "$(e2e_sx $(( 405 + 14 * (9 - b) )))" "$(e2e_sy 305)" "$want" 30 ||
            e2e_fail "key $keys"
    done
    echo "key $keys gives $code"
}
expect_key a 97
expect_key Up $((256 + 72))
expect_key ctrl+b 2
expect_key shift+Tab $((256 + 15))
expect_key Return 13
expect_key BackSpace 8
expect_key Next $((256 + 81))
expect_key F1 $((256 + 59))
expect_key Delete $((256 + 83))

# A wider window: the page keeps its shape, centred between black bars.
xdotool windowsize "$wid" 1600 903
for _ in $(seq 300); do layout; [ "$WIN_W" = 1600 ] && break; sleep 0.1; done
[ "$lx" = 160 ] || e2e_fail "letterbox origin $lx, not 160, in a ${WIN_W}x${WIN_H} window"
e2e_wait_pixel "$(e2e_sx 20)" "$(e2e_sy 20)" 000000
e2e_wait_pixel "$(e2e_sx 60)" "$(e2e_sy 20)" 0000AA
check_swatches
[ "$(e2e_pixel "$shot" $((WIN_X + 80)) $((WIN_Y + 400)))" = 000000 ] || e2e_fail "no black bar"
echo "16 swatches where the letterboxed layout puts them"

e2e_key Escape
e2e_wait_exit "$E2E_PID" 60
[ "$E2E_STATUS" = 0 ] || e2e_fail "screen-test ended with $E2E_STATUS: $(cat "$E2E_TMP/prog.err")"
echo "PASS"
