#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# Share links with the real gravix in a real X server: `gravix --share` prints the link of the
# default world, the figure eight and the 100-body ring, `gravix LINK` starts with it, paused
# ("PAUZA !"), and "s" saves the file's exact bytes; a link that holds no world starts the default world with "Fisier invalid!",
# running, with a line on standard error, and ends normally.
set -euo pipefail
BUILD=$(cd "${1:?build directory}" && pwd)
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 1600x1200x24
cwd="$E2E_TMP/cwd"
mkdir -p "$cwd"
# "s", a name, Enter: the save dialog writes the world. Keys at a typing pace, each group
# shorter than the 15-key buffer, and each step waited for on screen.
keys() { for k in "$@"; do e2e_key "$k"; sleep 0.08; done; }
name_ink() { e2e_count "$1" 264 106 374 122 000000; }
paused() { [ "$(e2e_count "$1" 5 26 70 34 FF5555)" -gt 30 ]; }

for world in implicit.gvx opt.gvx inel.gvx; do
    link=$("$BUILD/app/gravix" --share "$ROOT/worlds/$world")
    rm -f "$cwd/din-link.gvx"
    e2e_start env -C "$cwd" "$BUILD/app/gravix" "$link"
    wid=$(e2e_wait_window Gravix)
    e2e_page_layout "$wid"
    e2e_move "$(e2e_sx 150)" "$(e2e_sy 20)"
    e2e_wait_shot "$E2E_TMP/p.png" 60 paused "$E2E_TMP/p.png" || e2e_fail "$world: the link's world is not paused"
    e2e_key s
    e2e_wait_pixel "$(e2e_sx 330)" "$(e2e_sy 241)" 00AAAA 30
    keys BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
    e2e_wait_until '[ "$(name_ink "$s")" -lt 100 ]' "the name field was not emptied"
    xdotool type --delay 80 din-link.gvx
    e2e_wait_until '[ "$(name_ink "$s")" -gt 300 ]' "the typed name does not show"
    keys Tab Tab Tab Tab Return
    for _ in $(seq 300); do [ -s "$cwd/din-link.gvx" ] && break; sleep 0.2; done
    cmp "$cwd/din-link.gvx" "$ROOT/worlds/$world" || e2e_fail "the world saved from the link is not $world"
    echo "$world: a link of ${#link} characters, opened and saved: $(wc -c <"$cwd/din-link.gvx") bytes, the file's"
    e2e_key Escape
    e2e_wait_exit "$E2E_PID" 60
    [ "$E2E_STATUS" = 0 ] || e2e_fail "gravix ended with $E2E_STATUS: $(cat "$E2E_TMP/prog.err")"
done

# A link cut short: the default world runs, "Fisier invalid!" in light red.
e2e_start env -C "$cwd" "$BUILD/app/gravix" "${link:0:40}"
wid=$(e2e_wait_window Gravix)
e2e_page_layout "$wid"
e2e_move "$(e2e_sx 150)" "$(e2e_sy 20)"
invalid() { [ "$(e2e_count "$1" 5 26 130 34 FF5555)" -gt 60 ]; }
e2e_wait_shot "$E2E_TMP/bad.png" 60 invalid "$E2E_TMP/bad.png" || e2e_fail "no \"Fisier invalid!\""
e2e_key Escape
e2e_wait_exit "$E2E_PID" 60
[ "$E2E_STATUS" = 0 ] || e2e_fail "gravix ended with $E2E_STATUS after a bad link"
grep -q "^gravix: the link holds no world: " "$E2E_TMP/prog.err" ||
    e2e_fail "no word on standard error: $(cat "$E2E_TMP/prog.err")"
echo "a link cut short: $(head -n1 "$E2E_TMP/prog.err")"
echo "PASS"
