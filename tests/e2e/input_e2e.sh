#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# Input in the real gravix window under a window manager (openbox, started and stopped here):
# ten clicks with no time between press and release each open the add form; paused, a pointer
# taken 200 px right of the window leaves the world where it is for 2 s; a pointer resting on
# the window's right edge pixel pans the view. Every wait is for a condition, with a generous
# bound.
set -euo pipefail
BUILD=$(cd "${1:?build directory}" && pwd)
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 2400x1400x24
# A loaded machine can refuse the window manager its first connection: try it a few times.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
for _ in 1 2 3; do
    openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    wm=$!
    for _ in $(seq 300); do
        wm_up && break
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
    done
    wm_up && break
    kill "$wm" 2>/dev/null || true
    sleep 0.5
done
E2E_PIDS+=("$wm")
wm_up || e2e_fail "openbox did not start: $(cat "$E2E_TMP/openbox.log")"

cwd="$E2E_TMP/cwd"
mkdir -p "$cwd"
e2e_start env -C "$cwd" "$BUILD/app/gravix"
wid=$(e2e_wait_window Gravix)
e2e_page_layout "$wid"
# Under a window manager xdotool's position is off by the frame; the X server's is exact.
WIN_X=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { print $NF }')
WIN_Y=$(xwininfo -id "$wid" | awk '/Absolute upper-left Y/ { print $NF }')
[ $((WIN_X + WIN_W + 210)) -lt 2400 ] || e2e_fail "no room right of the window ($WIN_X + $WIN_W)"

# The lit pixels of the world (below the heads-up lines, inside the border) as a mask, and the
# centroids "x y" of its blobs (a disc with its trail and velocity line).
world_mask() {
    local x0 y0 w h
    x0=$(e2e_bx 2); y0=$(e2e_by 60); w=$(($(e2e_bx 637) - x0)); h=$(($(e2e_by 347) - y0))
    convert "$1" -crop "${w}x${h}+${x0}+${y0}" +repage -colorspace Gray -threshold 5% "$2"
}
blobs() {
    convert "$1" -define connected-components:verbose=true \
        -define connected-components:area-threshold=40 -connected-components 8 null: |
        awk 'NR > 1 && $NF ~ /gray\(255\)|white/ { split($3, c, ","); print c[1], c[2], $4 }'
}
# The x shift of the largest blob (the heavy central body) between two screenshots.
pan() {
    world_mask "$1" "$E2E_TMP/ma.png"
    world_mask "$2" "$E2E_TMP/mb.png"
    local xa xb
    xa=$(blobs "$E2E_TMP/ma.png" | sort -k3,3n | tail -n1 | cut -d' ' -f1)
    xb=$(blobs "$E2E_TMP/mb.png" | sort -k3,3n | tail -n1 | cut -d' ' -f1)
    awk -v a="$xa" -v b="$xb" 'BEGIN { printf "%.1f\n", b - a }'
}
# How far the world moved between two screenshots, in screen pixels: "n max dx" (blob count,
# the largest distance from a blob to its nearest blob in the second shot, their mean x shift).
moved() {
    world_mask "$1" "$E2E_TMP/ma.png"
    world_mask "$2" "$E2E_TMP/mb.png"
    { blobs "$E2E_TMP/ma.png"; echo --; blobs "$E2E_TMP/mb.png"; } | awk '
        $1 == "--" { second = 1; next }
        !second { ax[++na] = $1; ay[na] = $2; next }
        { bx[++nb] = $1; by[nb] = $2 }
        END {
            if (na == 0 || na != nb) { print na, 1e9, 0; exit }
            worst = 0; sx = 0
            for (i = 1; i <= na; i++) {
                best = 1e18
                for (j = 1; j <= nb; j++) {
                    d = (ax[i] - bx[j]) ^ 2 + (ay[i] - by[j]) ^ 2
                    if (d < best) { best = d; dx = bx[j] - ax[i] }
                }
                if (best > worst) worst = best
                sx += dx
            }
            printf "%d %.1f %.1f\n", na, sqrt(worst), sx / na
        }'
}
shot() { e2e_screenshot "$E2E_TMP/$1.png"; echo "$E2E_TMP/$1.png"; }
# A dialog window: its light-grey body at page (200, 150).
dialog_open() { [ "$(e2e_pixel "$1" "$(e2e_sx 200)" "$(e2e_sy 150)")" = AAAAAA ]; }
# Up to $2 seconds for the dialog to be open ($1 = yes) or closed ($1 = no).
wait_dialog() {
    local want=$1 secs=$2 s
    for _ in $(seq $((secs * 5))); do
        s=$(shot dlg)
        if dialog_open "$s"; then [ "$want" = yes ] && return 0; else [ "$want" = no ] && return 0; fi
        sleep 0.2
    done
    return 1
}

e2e_move "$(e2e_sx 150)" "$(e2e_sy 20)"
e2e_wait_pixel "$(e2e_sx 0)" "$(e2e_sy 200)" AAAAAA
# Paused: the bodies stand still, and what moves the world now is the view alone.
e2e_key p
paused() { [ "$(e2e_count "$1" 5 26 70 34 FF5555)" -gt 30 ]; }
e2e_wait_shot "$E2E_TMP/pause.png" 60 paused "$E2E_TMP/pause.png" || e2e_fail "no PAUZA ! line"
# The main loop's own pointer, drawn with every frame: white at (x + 6, y + 5) for its tip at
# page (x, y).
pointer_drawn() { [ "$(e2e_pixel "$1" "$(e2e_sx $(($2 + 6)))" "$(e2e_sy $(($3 + 5)))")" = FFFFFF ]; }

# Ten clicks on empty space, press and release sent back to back.
opened=0
for i in $(seq 10); do
    # A closing form still waits for the release of the button after the screen shows it gone,
    # and would take the click for that: the main loop must have drawn its pointer at a new
    # place first.
    e2e_move "$(e2e_sx 560)" "$(e2e_sy 320)"
    e2e_wait_shot "$E2E_TMP/ptr.png" 60 pointer_drawn "$E2E_TMP/ptr.png" 560 320 ||
        e2e_fail "the main loop did not come back (click $i)"
    e2e_move "$(e2e_sx 600)" "$(e2e_sy 320)"
    xdotool mousedown 1 mouseup 1
    # Esc only for an open form: in the main loop it would end the program.
    wait_dialog yes 30 || continue
    opened=$((opened + 1))
    e2e_key Escape
    wait_dialog no 30 || e2e_fail "the add form stayed open after Esc (click $i)"
done
echo "clicks: $opened/10 opened the add form"
[ "$opened" = 10 ] || e2e_fail "only $opened of 10 clicks opened the add form"

# Out of the window over its right edge: the pointer passes the edge pixel and goes 200 px on.
e2e_move "$(e2e_sx 320)" "$(e2e_sy 200)"
sleep 0.3
xdotool mousemove $((WIN_X + WIN_W - 1)) "$(e2e_sy 200)" mousemove $((WIN_X + WIN_W + 200)) "$(e2e_sy 200)"
sleep 0.5
a=$(shot out1)
sleep 2
b=$(shot out2)
read -r n worst dx < <(moved "$a" "$b")
echo "pointer 200 px outside for 2 s: $n blobs, largest move $worst px (mean x shift $dx)"
[ "$n" -gt 0 ] && awk -v w="$worst" 'BEGIN { exit !(w <= 1) }' ||
    e2e_fail "the world moved with the pointer outside: $n blobs, $worst px"

# On the right edge pixel, inside the window: the view pans (the world slides left).
# However fast the frames come, the world slides at least 5 px within a generous bound.
e2e_move $((WIN_X + WIN_W - 1)) "$(e2e_sy 200)"
a=$(shot edge1)
panned() { dx=$(pan "$a" "$1"); awk -v d="$dx" 'BEGIN { exit !(d <= -5) }'; }
e2e_wait_shot "$E2E_TMP/edge2.png" 60 panned "$E2E_TMP/edge2.png" ||
    e2e_fail "no pan on the edge pixel: $dx px"
echo "pointer on the right edge pixel: the world moved $dx px across (screen pixels)"

e2e_move "$(e2e_sx 320)" "$(e2e_sy 200)"
e2e_key Escape
e2e_wait_exit "$E2E_PID" 60
[ "$E2E_STATUS" = 0 ] || e2e_fail "gravix ended with $E2E_STATUS: $(cat "$E2E_TMP/prog.err")"
echo "PASS"
