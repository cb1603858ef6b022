# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# Shared helpers of the end-to-end tests: a private X server, window lookup, input through
# xdotool, screenshots and pixel reads. Source it, then call e2e_start_xvfb first.
#
#   e2e_start_xvfb [WxHxD]      own Xvfb on a free display (one of GRAVIX_E2E_DISPLAYS when
#                               set); stopped (with e2e_start'ed programs) when the script exits
#   e2e_start PROG [ARGS...]    run PROG in the background; its pid in E2E_PID. Its standard
#                               error goes to a file, so gravix shows a failure at start in a
#                               message box and waits for it: pass --no-error-box where a start
#                               is meant to fail
#   e2e_wait_window NAME [SECS] print the id of the first visible window named NAME
#   e2e_freeze_at_window NAME [SECS]  stop E2E_PID (SIGSTOP) the moment a window named NAME
#                               shows, so input can be queued before it has run more than its
#                               first frames; e2e_thaw lets it go on
#   e2e_geometry WID            set WIN_X WIN_Y WIN_W WIN_H
#   e2e_move X Y / e2e_click [BUTTON] / e2e_key KEY...   input at root coordinates
#   e2e_screenshot FILE         the whole screen as a PNG
#   e2e_pixel FILE X Y          the pixel's colour as RRGGBB
#   e2e_wait_pixel X Y RRGGBB [SECS]  until the screen shows that colour there
#   e2e_wait_shot FILE SECS CMD...  screenshots into FILE until CMD succeeds; false after SECS
#   e2e_wait_exit PID [SECS]    wait for PID to end; its exit status in E2E_STATUS (124 on
#                               timeout). Call it directly, not in $(...): only this shell
#                               can collect its child's status
#   e2e_fail MESSAGE            report and exit 1
# Nothing here assumes how fast the machine is: every wait is for a condition, with a generous
# bound (a loaded 2-core machine is many times slower than an idle one). Written to work under
# set -euo pipefail.
set -u

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/gx-e2e.XXXXXX")
E2E_PIDS=()
E2E_XVFB=""

e2e_cleanup() {
    local p
    # A stopped program takes its SIGTERM only once continued.
    for p in "${E2E_PIDS[@]}"; do kill "$p" 2>/dev/null && kill -CONT "$p" 2>/dev/null || true; done
    [ -n "$E2E_XVFB" ] && kill "$E2E_XVFB" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

e2e_fail() {
    echo "FAIL: $*" >&2
    [ -n "$E2E_XVFB" ] && e2e_x_report >&2
    exit 1
}

# What the X server looked like at a failure: alive, reachable, its socket and its last words.
e2e_x_report() {
    local alive=no reach=no n=${DISPLAY:-}; n=${n#:}
    kill -0 "$E2E_XVFB" 2>/dev/null && alive=yes
    xdotool getdisplaygeometry >/dev/null 2>&1 && reach=yes
    echo "X server: pid $E2E_XVFB alive $alive, display ${DISPLAY:-none} reachable now $reach;" \
        "socket: $(ls -l "/tmp/.X11-unix/X$n" 2>&1)"
    echo "X server log: $(tail -n5 "$E2E_TMP/xvfb.log" | tr '\n' '|')"
}

e2e_start_xvfb() {
    local screen=${1:-1600x1200x24} first last d
    # GRAVIX_E2E_DISPLAYS=FIRST-LAST (or FIRST alone, for FIRST to FIRST+99): the X display
    # numbers these tests may take, for a machine where others are reserved; each test takes the
    # first free one. Unset, Xvfb picks any free number itself.
    if [ -n "${GRAVIX_E2E_DISPLAYS:-}" ]; then
        [[ $GRAVIX_E2E_DISPLAYS =~ ^([0-9]+)(-([0-9]+))?$ ]] ||
            e2e_fail "GRAVIX_E2E_DISPLAYS='$GRAVIX_E2E_DISPLAYS': expected FIRST-LAST or FIRST"
        first=${BASH_REMATCH[1]}
        last=${BASH_REMATCH[3]:-$((first + 99))}
        for d in $(seq "$first" "$last"); do
            [ -e "/tmp/.X$d-lock" ] && continue
            # Two tests may race for the same number: the loser's server ends, it tries the next.
            e2e_xvfb_on "$screen" ":$d" && return 0
        done
        e2e_fail "no free X display in $first-$last (GRAVIX_E2E_DISPLAYS)"
    fi
    e2e_xvfb_on "$screen" || e2e_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
}

# e2e_xvfb_on SCREEN [:N]: start Xvfb (on display N, else on one it picks); false if it ended
# before it gave its number.
e2e_xvfb_on() {
    local screen=$1 fifo="$E2E_TMP/displayfd" n=""
    rm -f "$fifo"
    # Xvfb writes its display number once it accepts connections.
    # -noreset: by default the server resets whenever its last client leaves, and a client that
    # connects during the reset is refused. Every xdotool call here is a client that comes and
    # goes, so a program starting beside one would now and then find no display (seen as SDL's
    # "x11 not available" on a loaded machine).
    Xvfb ${2:-} -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo" \
        >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB=$!
    for _ in $(seq 300); do
        n=$(head -n1 "$fifo" 2>/dev/null || true)
        [ -n "$n" ] && break
        kill -0 "$E2E_XVFB" 2>/dev/null || { wait "$E2E_XVFB" 2>/dev/null; E2E_XVFB=""; return 1; }
        sleep 0.1
    done
    [ -n "$n" ] || e2e_fail "Xvfb gave no display number"
    DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 ||
        e2e_fail "Xvfb gave display :$n, which no client reaches: $(tail -n3 "$E2E_TMP/xvfb.log")"
    export DISPLAY=":$n"
    # No GL here: SDL's software renderer does the drawing.
    export SDL_VIDEODRIVER=x11
    export SDL_RENDER_DRIVER=software
}

e2e_start() {
    "$@" >"$E2E_TMP/prog.out" 2>"$E2E_TMP/prog.err" &
    E2E_PID=$!
    E2E_PIDS+=("$E2E_PID")
}

e2e_wait_window() {
    local name=$1 secs=${2:-60} id
    for _ in $(seq $((secs * 10))); do
        id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n1 || true)
        # A window that is replaced right after it appears (SDL may re-create it for its
        # renderer) does not count: the same id must still be there a moment later.
        if [ -n "$id" ]; then
            sleep 0.3
            [ "$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n1 || true)" = "$id" ] &&
                xdotool getwindowgeometry "$id" >/dev/null 2>&1 && { echo "$id"; return 0; }
        fi
        sleep 0.1
    done
    local state="has ended"
    [ -n "${E2E_PID:-}" ] && kill -0 "$E2E_PID" 2>/dev/null && state="is still running"
    e2e_fail "no window named $name after ${secs}s on $DISPLAY (the program $state); it said: $(head -c 600 "$E2E_TMP/prog.err" 2>/dev/null)"
}

e2e_freeze_at_window() {
    local name=$1 secs=${2:-60}
    for _ in $(seq $((secs * 50))); do
        if [ -n "$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n1 || true)" ]; then
            kill -STOP "$E2E_PID"
            return 0
        fi
        kill -0 "$E2E_PID" 2>/dev/null ||
            e2e_fail "the program ended before its window showed: $(head -c 600 "$E2E_TMP/prog.err")"
        sleep 0.02
    done
    e2e_fail "no window named $name after ${secs}s"
}
e2e_thaw() { kill -CONT "$E2E_PID"; }

e2e_geometry() {
    local g
    g=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || e2e_fail "window $1 is gone"
    eval "$g"
    WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
}

# The page's rectangle in window WID: aspect 640 : 350 / 0.775, centred (letterboxed). Sets
# WIN_* and the rectangle lx, ly, lw, lh; then e2e_sx/e2e_sy give the screen position of the
# centre of page pixel (px, py), e2e_bx/e2e_by that of a page pixel's top-left corner.
e2e_page_layout() {
    e2e_geometry "$1"
    lw=$WIN_W
    lh=$(((lw * 700 + 496) / 992))
    if [ "$lh" -gt "$WIN_H" ]; then lh=$WIN_H; lw=$(((lh * 992 + 350) / 700)); fi
    lx=$(((WIN_W - lw) / 2)); ly=$(((WIN_H - lh) / 2))
}
e2e_sx() { echo $((WIN_X + lx + (2 * $1 + 1) * lw / 1280)); }
e2e_sy() { echo $((WIN_Y + ly + (2 * $1 + 1) * lh / 700)); }
e2e_bx() { echo $((WIN_X + lx + $1 * lw / 640)); }
e2e_by() { echo $((WIN_Y + ly + $1 * lh / 350)); }
# Pixels of exactly the colour RRGGBB in the page box x0,y0 - x1,y1 of a screenshot.
e2e_count() {
    local shot=$1 x0 y0 w h
    x0=$(e2e_bx "$2"); y0=$(e2e_by "$3"); w=$(($(e2e_bx "$4") - x0)); h=$(($(e2e_by "$5") - y0))
    # Through a colour outside the palette, so that black and white can be counted too.
    convert "$shot" -crop "${w}x${h}+${x0}+${y0}" +repage -fill "#010203" -opaque "#$6" \
        -fill black +opaque "#010203" -fill white -opaque "#010203" \
        -format "%[fx:round(mean*w*h)]" info:
}

e2e_move() { xdotool mousemove "$1" "$2"; }
e2e_click() { xdotool click "${1:-1}"; }
e2e_key() { xdotool key "$@"; }

e2e_screenshot() { import -window root "$1"; }

e2e_pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }

e2e_wait_pixel() {
    local x=$1 y=$2 want=$3 secs=${4:-30} got="" shot="$E2E_TMP/wait.png"
    for _ in $(seq $((secs * 5))); do
        e2e_screenshot "$shot"
        got=$(e2e_pixel "$shot" "$x" "$y")
        [ "$got" = "$want" ] && return 0
        sleep 0.2
    done
    e2e_fail "pixel $x,$y is $got, expected $want after ${secs}s"
}

e2e_wait_shot() {
    local file=$1 secs=$2
    shift 2
    for _ in $(seq $((secs * 5))); do
        e2e_screenshot "$file"
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

e2e_wait_exit() {
    local pid=$1 secs=${2:-30}
    for _ in $(seq $((secs * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            E2E_STATUS=0
            wait "$pid" || E2E_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
    E2E_STATUS=124
}

# e2e_wait_until TEST MESSAGE: takes screenshots into $s until the shell test TEST (evaluated,
# so it may use "$s") is true; fails with MESSAGE after 60 s.
e2e_wait_until() {
    s="$E2E_TMP/wait_until.png"
    for _ in $(seq 300); do
        e2e_screenshot "$s"
        eval "$1" && return 0
        sleep 0.2
    done
    e2e_fail "$2"
}
