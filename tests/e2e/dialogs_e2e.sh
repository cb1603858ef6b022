#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# The three dialogs in the real gravix window: a click on empty space and "Adauga" put a new
# disc at the clicked point; "s" with a typed name writes the world file; "d" previews it
# ("Apasati orice tasta pentru a reveni..."), a key comes back, and "Deschide" opens it paused.
set -euo pipefail
BUILD=$(cd "${1:?build directory}" && pwd)
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 1600x1200x24
cwd="$E2E_TMP/cwd"
mkdir -p "$cwd"
e2e_start env -C "$cwd" "$BUILD/app/gravix"
wid=$(e2e_wait_window Gravix)

e2e_page_layout "$wid"
# Pixels that are not black in the page box.
lit() {
    local shot=$1 x0 y0 w h
    x0=$(e2e_bx "$2"); y0=$(e2e_by "$3"); w=$(($(e2e_bx "$4") - x0)); h=$(($(e2e_by "$5") - y0))
    convert "$shot" -crop "${w}x${h}+${x0}+${y0}" +repage -fill white +opaque "#000000" \
        -format "%[fx:round(mean*w*h)]" info:
}
shoot() { e2e_screenshot "$E2E_TMP/$1.png"; echo "$E2E_TMP/$1.png"; }
# Waits until a dialog has drawn its last control: its "Renuntare" button (cyan) at page (x, y).
wait_dialog() { e2e_wait_pixel "$(e2e_sx "$1")" "$(e2e_sy "$2")" 00AAAA 30; }
# Waits until the screenshot $s makes the test command true (lib.sh); fails after 60 s.
wait_until() { e2e_wait_until "$@"; }
wait_closed() { wait_until '! dialog_open "$s"' "the dialog stayed open"; }
# Waits until the page box holds more than n pixels of the colour.
wait_count() {
    local n=$1 col=$2 s="$E2E_TMP/wait_count.png"
    shift 2
    for _ in $(seq 300); do
        e2e_screenshot "$s"
        [ "$(e2e_count "$s" "$@" "$col")" -gt "$n" ] && return 0
        sleep 0.2
    done
    e2e_fail "no $col in page box $*"
}
# Keys at a typing pace. The keyboard buffer holds 15 keys, so no group typed at once is longer:
# a slow program may read them late, but it gets them all.
keys() { for k in "$@"; do e2e_key "$k"; sleep 0.08; done; }
paused() { [ "$(e2e_count "$1" 5 26 70 34 FF5555)" -gt 30 ]; }

# A dialog window: its light-grey body at page (200, 150), inside every dialog.
dialog_open() { [ "$(e2e_pixel "$1" "$(e2e_sx 200)" "$(e2e_sy 150)")" = AAAAAA ]; }

e2e_move "$(e2e_sx 150)" "$(e2e_sy 20)"
e2e_wait_pixel "$(e2e_sx 0)" "$(e2e_sy 200)" AAAAAA
# Paused, so the new body stays where it is put.
e2e_key p
wait_until 'paused "$s"' "no PAUZA ! line"
shot=$(shoot before)
[ "$(lit "$shot" 490 70 510 90)" = 0 ] || e2e_fail "something already at (500, 80)"

# Add: a click on empty space opens the add form; six Tabs reach "Adauga".
# The main loop looks at the button once a frame, so it stays down until the program has taken
# the press: the form then shows the driver's arrow while it waits for the release, white at
# (501, 88), where the program's own pointer leaves the empty world black.
e2e_move "$(e2e_sx 500)" "$(e2e_sy 80)"
xdotool mousedown 1
e2e_wait_pixel "$(e2e_sx 501)" "$(e2e_sy 88)" FFFFFF 60
xdotool mouseup 1
wait_dialog 330 252
shot=$(shoot add_form)
dialog_open "$shot" || e2e_fail "no add form after the click"
[ "$(e2e_count "$shot" 269 99 369 119 FFFFFF)" -gt 500 ] || e2e_fail "the mass field has no focus"
keys Tab Tab Tab Tab Tab Tab Return
e2e_move "$(e2e_sx 150)" "$(e2e_sy 20)"
wait_closed
# The last frame from before the form stays up until the next one is drawn.
wait_until '[ "$(lit "$s" 494 74 506 86)" -gt 40 ]' "no new disc at the clicked point"
echo "a click and \"Adauga\" put a disc at the clicked point"

# Save under a typed name.
e2e_key s
wait_dialog 330 241
shot=$(shoot save)
dialog_open "$shot" || e2e_fail "no save dialog"
# Black in the name field: its text and cursor.
name_ink() { e2e_count "$1" 264 106 374 122 000000; }
keys BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
wait_until '[ "$(name_ink "$s")" -lt 100 ]' "the name field was not emptied"
xdotool type --delay 80 lume.gvx
wait_until '[ "$(name_ink "$s")" -gt 300 ]' "the typed name does not show"
keys Tab Tab Tab Tab Return
for _ in $(seq 300); do [ -f "$cwd/lume.gvx" ] && break; sleep 0.2; done
[ -f "$cwd/lume.gvx" ] || e2e_fail "lume.gvx not written"
[ "$(head -n3 "$cwd/lume.gvx" | tr -d '\r' | tr '\n' ' ')" = "1 319 174 6 " ] ||
    e2e_fail "lume.gvx starts: $(head -n3 "$cwd/lume.gvx")"
[ "$(head -n4 "$cwd/lume.gvx" | tail -n1 | tr -d '\r')" = 1 ] || e2e_fail "the new body is not first"
echo "\"s\" wrote lume.gvx: zoom 1, origin 319 174, six bodies, the new one first"

# Running again, so that "Deschide" has something to pause. Keys typed before the dialog has
# closed are dropped with it.
wait_closed
e2e_key p
wait_until '! paused "$s"' "still paused"

# Open: preview, a key back, then "Deschide".
e2e_key d
wait_dialog 275 235
shot=$(shoot open)
dialog_open "$shot" || e2e_fail "no open dialog"
keys Tab Tab Tab Tab Tab Return
wait_count 200 FFFF55 160 14 480 26
shot=$(shoot preview)
[ "$(e2e_count "$shot" 160 14 480 26 FFFF55)" -gt 200 ] || e2e_fail "no \"Apasati orice tasta...\""
dialog_open "$shot" && e2e_fail "the dialog is still shown during the preview"
e2e_key x
wait_dialog 275 235
shot=$(shoot back)
dialog_open "$shot" || e2e_fail "a key did not return to the dialog"
echo "\"Vizualizare\" showed the preview and a key came back"
# The list holds the focus again: three Tabs reach "Deschide".
keys Tab Tab Tab Return
e2e_move "$(e2e_sx 150)" "$(e2e_sy 60)"
wait_closed
wait_until 'paused "$s"' "the opened world is not paused"
shot=$(shoot opened)
[ "$(lit "$shot" 494 74 506 86)" -gt 40 ] || e2e_fail "the opened world lacks the added disc"
echo "\"Deschide\" opened lume.gvx paused"

e2e_key Escape
e2e_wait_exit "$E2E_PID" 60
[ "$E2E_STATUS" = 0 ] || e2e_fail "gravix ended with $E2E_STATUS: $(cat "$E2E_TMP/prog.err")"
echo "PASS"
