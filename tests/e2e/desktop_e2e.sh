#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# The window on a 1366 x 768 screen. Without a window manager F11 cannot make the window full
# screen, and the page goes on filling the window as it is, after a second F11 too. With a
# window manager (openbox, started and stopped here) the whole window, title bar and frame
# included, lies inside the screen at the largest size of the page's shape; --fullscreen covers
# the screen and F11 brings the window back; --window WxH gives that size.
set -euo pipefail
BUILD=$(cd "${1:?build directory}" && pwd)
source "$(dirname "$0")/lib.sh"
SW=1366 SH=768
# Under a window manager xdotool reports the frame's place; xwininfo tells the window's own.
e2e_geometry() {
    local info
    info=$(xwininfo -id "$1" 2>/dev/null) || e2e_fail "window $1 is gone"
    WIN_X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    WIN_Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIN_W=$(sed -n 's/.*Width: *//p' <<<"$info")
    WIN_H=$(sed -n 's/.*Height: *//p' <<<"$info")
}
LAST_BOX=""
e2e_start_xvfb ${SW}x${SH}x24

# The page, framed by its light-grey border, where the window's layout puts it: the lit pixels
# of the window span the layout's rectangle, within the blend of the scaling's edge pixels.
page_fills_window() {
    local shot="$E2E_TMP/fill.png" box bw bh bx by
    e2e_page_layout "$1"
    e2e_screenshot "$shot"
    box=$(convert "$shot" -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage -colorspace gray \
        -threshold 15% -bordercolor black -border 1 -format "%@" info:)
    IFS='x+' read -r bw bh bx by <<<"$box"
    near() { [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]; }
    near $((bx - 1)) "$lx" && near $((by - 1)) "$ly" && near "$bw" "$lw" && near "$bh" "$lh" || {
        LAST_BOX="lit ${bw}x${bh}+$((bx - 1))+$((by - 1)), layout ${lw}x${lh}+${lx}+${ly}"
        return 1
    }
}
# The help lines' first line ("Esc - Iesire", yellow) is shown, or not.
help_shown() {
    local shot="$E2E_TMP/help.png"
    e2e_page_layout "$1"
    e2e_screenshot "$shot"
    [ "$(e2e_count "$shot" 5 17 100 25 FFFF55)" -gt 30 ]
}
not() { ! "$@"; }
until_true() { # SECS COMMAND...: until the command succeeds
    local secs=$1
    shift
    for _ in $(seq $((secs * 5))); do "$@" && return 0; sleep 0.2; done
    return 1
}

# --- No window manager. The keys after F11 come after it, so once "m" shows, F11 was handled.
e2e_start "$BUILD/app/gravix"
wid=$(e2e_wait_window Gravix)
e2e_geometry "$wid"
before="$WIN_X $WIN_Y ${WIN_W}x$WIN_H"
echo "no window manager: window at $before"
e2e_page_layout "$wid"
e2e_move "$(e2e_sx 320)" "$(e2e_sy 100)"
until_true 20 page_fills_window "$wid" || e2e_fail "the page does not fill the window at start: $LAST_BOX"
e2e_key F11 m
until_true 20 help_shown "$wid" || e2e_fail "no help lines after F11 m"
e2e_geometry "$wid"
[ "$WIN_X $WIN_Y ${WIN_W}x$WIN_H" = "$before" ] || echo "F11 changed the window: $WIN_W x $WIN_H"
page_fills_window "$wid" || e2e_fail "after F11 the page no longer fills the window: $LAST_BOX"
e2e_key F11 m
until_true 20 not help_shown "$wid" ||
    e2e_fail "the help lines stay after F11 m"
page_fills_window "$wid" || e2e_fail "after a second F11 the page no longer fills the window: $LAST_BOX"
e2e_key Escape
e2e_wait_exit "$E2E_PID" 20
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"

# --- openbox.
openbox --config-file /dev/null >"$E2E_TMP/openbox.log" 2>&1 &
OPENBOX=$!
E2E_PIDS+=("$OPENBOX")
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
until_true 20 wm_ready || e2e_fail "openbox did not start: $(cat "$E2E_TMP/openbox.log")"

# The client window's place and the frame around it: X Y W H and left right top bottom.
framed() {
    local info ext
    info=$(xwininfo -id "$1") || return 1
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    W=$(sed -n 's/.*Width: *//p' <<<"$info")
    H=$(sed -n 's/.*Height: *//p' <<<"$info")
    ext=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$ext" ] || return 1
    IFS=, read -r FL FR FT FB <<<"$ext"
}
inside() {
    framed "$1" && [ $((X - FL)) -ge 0 ] && [ $((Y - FT)) -ge 0 ] &&
        [ $((X + W + FR)) -le $SW ] && [ $((Y + H + FB)) -le $SH ]
}
e2e_start "$BUILD/app/gravix"
wid=$(e2e_wait_window Gravix)
until_true 20 inside "$wid" || { framed "$wid" || true; e2e_fail \
    "the window ${W}x$H at $X,$Y with frame $FL,$FR,$FT,$FB is not inside ${SW}x$SH"; }
echo "openbox: client ${W}x$H at $X,$Y, frame left $FL right $FR top $FT bottom $FB"
# The largest of the page's shape (height / width = 350 / 496) in what the frame leaves.
aw=$((SW - FL - FR)) ah=$((SH - FT - FB))
[ "$W" = "$aw" ] || [ "$H" = "$ah" ] || e2e_fail "${W}x$H fills neither ${aw} nor ${ah}"
[ $((W * 350 - H * 496)) -le 496 ] && [ $((H * 496 - W * 350)) -le 350 ] ||
    e2e_fail "${W}x$H is not of the page's shape"
until_true 20 page_fills_window "$wid" || e2e_fail "the page does not fill the framed window: $LAST_BOX"
e2e_key Escape
e2e_wait_exit "$E2E_PID" 20
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"

# --fullscreen: the whole screen; F11: back to a window inside the screen.
e2e_start "$BUILD/app/gravix" --fullscreen
wid=$(e2e_wait_window Gravix)
full() { e2e_geometry "$1"; [ "$WIN_X $WIN_Y $WIN_W $WIN_H" = "0 0 $SW $SH" ]; }
until_true 20 full "$wid" || e2e_fail "--fullscreen gave ${WIN_W}x$WIN_H at $WIN_X,$WIN_Y"
until_true 20 page_fills_window "$wid" || e2e_fail "the page is not laid out for the full screen: $LAST_BOX"
e2e_key F11
until_true 20 not full "$wid" || e2e_fail "F11 kept the full screen"
until_true 20 inside "$wid" || e2e_fail "after F11 the window is not inside the screen"
until_true 20 page_fills_window "$wid" || e2e_fail "after F11 the page does not fill the window: $LAST_BOX"
e2e_key Escape
e2e_wait_exit "$E2E_PID" 20

# --window WxH: that size, centred in what the frame leaves.
e2e_start "$BUILD/app/gravix" --window 800x600
wid=$(e2e_wait_window Gravix)
sized() { inside "$1" && [ "${W}x$H" = 800x600 ]; }
until_true 20 sized "$wid" || e2e_fail "--window 800x600 gave ${W}x$H"
until_true 20 page_fills_window "$wid" || e2e_fail "the page is not letterboxed in 800x600: $LAST_BOX"
e2e_key Escape
e2e_wait_exit "$E2E_PID" 20

kill "$OPENBOX"
wait "$OPENBOX" 2>/dev/null || true
echo "desktop ok"
