#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# The real gravix's command line, the answers that need no window: exit status and first line
# of output for each case, printed as a table. Without a display it says so and ends at once.
set -euo pipefail
BUILD=$(cd "${1:?build directory}" && pwd)
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/lib.sh"
G="$BUILD/app/gravix"
VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$BUILD/CMakeCache.txt")

d="$E2E_TMP/cli"
mkdir -p "$d"
printf 'not a world\r\n' >"$d/note.gvx"
# Each case: arguments | exit status | first line of stdout, else of stderr.
cases=(
    "--help|0|Usage: gravix [OPTION]... [FILE.gvx]"
    "--version|0|gravix $VERSION"
    "missing.gvx|1|gravix: cannot open world 'missing.gvx': No such file or directory"
    "note.gvx|1|gravix: cannot open world 'note.gvx': not a world file"
    ".|1|gravix: cannot open world '.': Is a directory"
    "--frob|2|gravix: unrecognized option '--frob'"
    "--window 12x|2|gravix: invalid window size '12x': expected WxH, as 1280x903"
    "--window 320x200|2|gravix: invalid window size '320x200': from 640x452 to 16384x16384"
    "--window|2|gravix: option '--window' needs a size, WxH"
    "a.gvx b.gvx|2|gravix: one world file at most ('a.gvx', then 'b.gvx')"
    "--share note.gvx|1|gravix: cannot share 'note.gvx': not a world file"
    "--share|2|gravix: option '--share' needs a world file"
)
printf '%-22s %-6s %s\n' "arguments" "status" "first line"
for c in "${cases[@]}"; do
    IFS='|' read -r args want_status want_line <<<"$c"
    status=0
    # No display at all: none of these may try to open a window.
    (cd "$d" && env -u DISPLAY -u WAYLAND_DISPLAY $G $args) >"$E2E_TMP/out" 2>"$E2E_TMP/err" ||
        status=$?
    line=$(head -n1 "$E2E_TMP/out")
    [ -n "$line" ] || line=$(head -n1 "$E2E_TMP/err")
    printf '%-22s %-6s %s\n' "$args" "$status" "$line"
    [ "$status" = "$want_status" ] || e2e_fail "gravix $args: exit status $status, not $want_status"
    [ "$line" = "$want_line" ] || e2e_fail "gravix $args: '$line', not '$want_line'"
    # A mistake tells how to get help; an answer goes to stdout only.
    if [ "$want_status" = 2 ]; then
        grep -qx "Try 'gravix --help'." "$E2E_TMP/err" || e2e_fail "gravix $args: no hint"
    fi
    if [ "$want_status" = 0 ]; then [ ! -s "$E2E_TMP/err" ] || e2e_fail "gravix $args: stderr"; fi
done
[ "$(ls -A "$d")" = note.gvx ] || e2e_fail "the command line left files behind: $(ls -A "$d")"

# No display: the message and exit status 1, at once, leaving the directory alone (the bound
# below is generous; the time taken is printed).
cp "$ROOT/worlds/binara.gvx" "$d/"
start=$(date +%s%N)
(cd "$d" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$G" binara.gvx) \
    >"$E2E_TMP/out" 2>"$E2E_TMP/err" &
e2e_wait_exit $! 20
ms=$((($(date +%s%N) - start) / 1000000))
echo "no display: exit status $E2E_STATUS after $ms ms: $(grep '^gravix:' "$E2E_TMP/err" || true)"
[ "$E2E_STATUS" = 1 ] || e2e_fail "without a display: exit status $E2E_STATUS"
grep -q "^gravix: cannot open a window: no display" "$E2E_TMP/err" ||
    e2e_fail "without a display: $(cat "$E2E_TMP/err")"
[ ! -s "$E2E_TMP/out" ] || e2e_fail "without a display, stdout: $(cat "$E2E_TMP/out")"
# SDL_VIDEODRIVER asking for the off-screen driver is obeyed: that runs, unseen, as asked.
(cd "$d" && env -u DISPLAY SDL_VIDEODRIVER=offscreen "$G" binara.gvx) >/dev/null 2>&1 &
pid=$!
E2E_PIDS+=("$pid")
sleep 1
kill -0 "$pid" 2>/dev/null || e2e_fail "SDL_VIDEODRIVER=offscreen was refused"
kill "$pid"
echo "cli ok"
