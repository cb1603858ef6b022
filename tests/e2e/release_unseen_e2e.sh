#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# A release the window never saw: a press on empty space opens the add form, which waits for
# the release; the window is unmapped, the button released, the window mapped again. The form
# must come up all the same (the backend asks the X server for the buttons again), Esc closes
# it and a second Esc ends the program with status 0.
set -euo pipefail
BUILD=$(cd "${1:?build directory}" && pwd)
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 1600x1200x24
cwd="$E2E_TMP/cwd"
mkdir -p "$cwd"
e2e_start env -C "$cwd" "$BUILD/app/gravix"
wid=$(e2e_wait_window Gravix)
e2e_page_layout "$wid"

# A dialog window: its light-grey body at page (200, 150); the add form's "Renuntare" button
# (cyan) at page (330, 252) is the last control it draws.
dialog_open() { [ "$(e2e_pixel "$1" "$(e2e_sx 200)" "$(e2e_sy 150)")" = AAAAAA ]; }

e2e_move "$(e2e_sx 150)" "$(e2e_sy 20)"
e2e_wait_pixel "$(e2e_sx 0)" "$(e2e_sy 200)" AAAAAA
e2e_key p
e2e_move "$(e2e_sx 500)" "$(e2e_sy 80)"
xdotool mousedown 1
# The form has taken the press: it shows the driver's arrow while it waits for the release.
e2e_wait_pixel "$(e2e_sx 501)" "$(e2e_sy 88)" FFFFFF 60
xdotool windowunmap --sync "$wid"
xdotool mouseup 1
sleep 0.5
xdotool windowmap --sync "$wid"
# Without a window manager nobody gives the mapped window the keyboard back.
xdotool windowfocus --sync "$wid"
e2e_wait_pixel "$(e2e_sx 330)" "$(e2e_sy 252)" 00AAAA 30 ||
    e2e_fail "the add form still waits for a release that already happened"
e2e_screenshot "$E2E_TMP/form.png"
dialog_open "$E2E_TMP/form.png" || e2e_fail "no add form after the window came back"
echo "the form came up after the unseen release"

e2e_key Escape
sleep 0.5
e2e_key Escape
e2e_wait_exit "$E2E_PID" 60
[ "$E2E_STATUS" = 0 ] || e2e_fail "gravix ended with $E2E_STATUS: $(cat "$E2E_TMP/prog.err")"
echo "PASS"
