#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# Failures at start as a desktop user meets them: started as the desktop entry starts Gravix
# (--user-worlds --error-box), a home that cannot be written and a broken world opened from the
# file manager each show their line in a message box, and the program ends with status 1 once
# it is closed. A window destroyed by another client ends the program with status 0; with no
# XDG_RUNTIME_DIR the first line on standard error is Gravix's own. GRAVIX_SHOTS=DIR keeps the
# screenshots of the boxes there.
set -euo pipefail
BUILD=$(cd "${1:?build directory}" && pwd)
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/lib.sh"
# Its messages are checked in English.
export LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8
G="$BUILD/app/gravix"
shots=${GRAVIX_SHOTS:-$E2E_TMP}

# SDL's box sets its name as UTF-8 only, which xdotool's search does not read: the id of the
# mapped window named Gravix (framed or not), from the server's tree.
box_window() {
    local id
    for _ in $(seq 600); do
        id=$(xwininfo -root -tree 2>/dev/null | awk '$2 == "\"Gravix\":" { print $1; exit }')
        if [ -n "$id" ] && xwininfo -id "$id" | grep -q "IsViewable"; then
            echo "$id"
            return 0
        fi
        kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "ended without a box: $(cat "$E2E_TMP/prog.err")"
        sleep 0.1
    done
    e2e_fail "no message box after 60 s: $(cat "$E2E_TMP/prog.err")"
}

e2e_start_xvfb 1024x768x24
# The home: read only for the user. Root writes anywhere, so root runs Gravix as nobody then.
home="$E2E_TMP/home"
mkdir -p "$home"
chmod 555 "$home"
as_user=()
if [ "$(id -u)" = 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chmod 755 "$E2E_TMP"
fi
printf 'not a world\n' >"$E2E_TMP/rupt.gvx"
chmod 644 "$E2E_TMP/rupt.gvx"

# Each case: name | the file argument | the line on standard error and in the box.
cases=(
    "no-writable-home||gravix: cannot use the worlds directory: cannot make '$home/.local/share/gravix/worlds': Permission denied"
    "broken-world|$E2E_TMP/rupt.gvx|gravix: cannot open world '$E2E_TMP/rupt.gvx': not a world file"
)
# The box window's part of a screenshot has its text and button: more than its background.
drawn() {
    local g
    g=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { printf "%dx%d+%d+%d", w, h, x, y }')
    local k
    k=$(convert "$2" -crop "$g" +repage -format %k info:)
    echo "box $1 at $g: $k colours" >>"$E2E_TMP/drawn.log"
    [ "$k" -gt 2 ]
}
# A window manager, so the box has its title bar as on a desktop.
echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$E2E_TMP/rc.xml"
openbox --config-file "$E2E_TMP/rc.xml" >"$E2E_TMP/openbox.log" 2>&1 &
E2E_PIDS+=("$!")
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    e2e_fail "openbox did not start: $(cat "$E2E_TMP/openbox.log")"
for c in "${cases[@]}"; do
    IFS='|' read -r name file want <<<"$c"
    e2e_start env -C / HOME="$home" XDG_DATA_HOME= "${as_user[@]}" "$G" --user-worlds --error-box $file
    box=$(box_window)
    # The shot once the box has drawn its text and button.
    e2e_wait_shot "$shots/message-box-$name.png" 30 drawn "$box" "$shots/message-box-$name.png" ||
        e2e_fail "$name: the box drew nothing: $(tail -n3 "$E2E_TMP/drawn.log")"
    [ "$(head -n1 "$E2E_TMP/prog.err")" = "$want" ] ||
        e2e_fail "$name: standard error says '$(cat "$E2E_TMP/prog.err")'"
    # Return presses the box's one button; the program ends once it is closed.
    xdotool key --window "$box" Return
    e2e_wait_exit "$E2E_PID" 30
    printf '%-18s status %s: %s\n' "$name" "$E2E_STATUS" "$want"
    [ "$E2E_STATUS" = 1 ] || e2e_fail "$name: exit status $E2E_STATUS after the box"
done

# --no-error-box: the line on standard error only, and the program ends at once.
e2e_start env -C / "$G" --no-error-box "$E2E_TMP/rupt.gvx"
e2e_wait_exit "$E2E_PID" 30
[ "$E2E_STATUS" = 1 ] || e2e_fail "--no-error-box: status $E2E_STATUS (a box waited?)"

# Another client destroys the window: a normal end.
mkdir -p "$E2E_TMP/w"
e2e_start env -C "$E2E_TMP/w" "$G"
wid=$(e2e_wait_window Gravix)
xdotool windowclose "$wid"
e2e_wait_exit "$E2E_PID" 30
echo "window destroyed by another client: status $E2E_STATUS"
[ "$E2E_STATUS" = 0 ] || e2e_fail "a destroyed window: exit status $E2E_STATUS, $(cat "$E2E_TMP/prog.err")"
! grep -q "X Error" "$E2E_TMP/prog.err" || e2e_fail "a destroyed window: $(cat "$E2E_TMP/prog.err")"

# No XDG_RUNTIME_DIR and no display: Gravix's line first, no library's warning before it.
env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$G" --no-error-box \
    >/dev/null 2>"$E2E_TMP/err" || true
echo "no XDG_RUNTIME_DIR: $(head -n1 "$E2E_TMP/err")"
case "$(head -n1 "$E2E_TMP/err")" in
gravix:*) ;;
*) e2e_fail "no XDG_RUNTIME_DIR: the first line is '$(head -n1 "$E2E_TMP/err")'" ;;
esac
echo "startup ok"
