#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# F9 in a real X server: the title says "Gravix - inregistrare" (in Romanian) until F9 again; the world's
# directory then holds gravix-0001.gif, a valid 640 x 350 animation whose first frame is the
# page F12 took just before (the world paused; but for the velocity lines, whose colours are
# drawn at random each frame), and gravix-0001.csv with a header and a row per frame. The
# seconds recorded come from RECORD_SECONDS (default 3).
set -euo pipefail
BUILD=$(cd "${1:?build directory}" && pwd)
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/lib.sh"
SECONDS_RECORDED=${RECORD_SECONDS:-3}

e2e_start_xvfb 1600x1200x24
w="$E2E_TMP/w"
mkdir -p "$w"
cp "$ROOT/worlds/implicit.gvx" "$w/"
e2e_start env -C "$w" "$BUILD/app/gravix" implicit.gvx
wid=$(e2e_wait_window Gravix)
e2e_page_layout "$wid"
e2e_move "$(e2e_sx 300)" "$(e2e_sy 200)"
wait_file() {
    for _ in $(seq 600); do [ -s "$1" ] && return 0; sleep 0.1; done
    e2e_fail "no $1 after 60s: $(cat "$E2E_TMP/prog.err")"
}
wait_title() {
    for _ in $(seq 300); do [ "$(xdotool getwindowname "$wid")" = "$1" ] && return 0; sleep 0.1; done
    e2e_fail "the title is \"$(xdotool getwindowname "$wid")\", not \"$1\""
}
sleep 1 # the pointer drawn where it was moved
e2e_key F12
wait_file "$w/gravix-0001.png"
e2e_key F9
wait_title "Gravix - inregistrare"
e2e_key p
sleep "$SECONDS_RECORDED"
e2e_key F9
wait_title Gravix
e2e_key Escape
e2e_wait_exit "$E2E_PID" 20
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
gif="$w/gravix-0001.gif"
csv="$w/gravix-0001.csv"
[ -s "$gif" ] && [ -s "$csv" ] || e2e_fail "the directory holds: $(ls "$w")"
frames=$(identify "$gif" 2>"$E2E_TMP/id.err" | wc -l)
[ ! -s "$E2E_TMP/id.err" ] || e2e_fail "the GIF does not read cleanly: $(cat "$E2E_TMP/id.err")"
[ "$(identify -format '%W x %H\n' "$gif" | head -n1)" = "640 x 350" ] || e2e_fail "not 640 x 350"
rows=$(($(wc -l <"$csv") - 1))
[ "$rows" = "$frames" ] || e2e_fail "$frames frames but $rows rows"
# At most 30 frames a second, and the recording was not starved.
[ "$frames" -le $((30 * (SECONDS_RECORDED + 2))) ] || e2e_fail "$frames frames in ${SECONDS_RECORDED}s"
[ "$frames" -ge $((5 * SECONDS_RECORDED)) ] || e2e_fail "only $frames frames in ${SECONDS_RECORDED}s"
convert "$gif[0]" -alpha off -colorspace sRGB -type TrueColor "$E2E_TMP/first.png"
convert "$w/gravix-0001.png" -alpha off -colorspace sRGB -type TrueColor "$E2E_TMP/shot.png"
diff=$(compare -metric AE "$E2E_TMP/first.png" "$E2E_TMP/shot.png" null: 2>&1 || true)
# The velocity lines (five short lines) and the "Mem:" figure may differ.
[ "$diff" -lt 600 ] || e2e_fail "the first frame differs from F12's page in $diff pixels"
echo "F9: ${SECONDS_RECORDED}s, $frames frames, $(stat -c %s "$gif") bytes of GIF," \
    "$(stat -c %s "$csv") of CSV; first frame against F12: $diff pixels differ"
if [ -n "${RECORD_KEEP:-}" ]; then cp "$gif" "$csv" "$w/gravix-0001.png" "$RECORD_KEEP/"; fi
echo "record ok"
