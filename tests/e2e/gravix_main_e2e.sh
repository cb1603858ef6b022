#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# The real gravix in a real X server: it starts with the frame border, five discs and the
# heads-up lines; "p" freezes the world and shows "PAUZA !"; "m" shows the help lines; Esc
# ends it with exit code 0, the two lines on standard output and the user's own files under the
# scratch names left as they were.
#
# The world runs off the screen within a few hundred frames, so what is counted must not depend
# on when the test gets to look: the program is stopped the moment its window shows, "p" is
# queued, and everything is judged on the paused world, near its start on any machine.
set -euo pipefail
BUILD=$(cd "${1:?build directory}" && pwd)
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 1600x1200x24
cwd="$E2E_TMP/cwd"
mkdir -p "$cwd"
echo x >"$cwd/save.tmp"
echo x >"$cwd/viz.tmp"
e2e_start env -C "$cwd" "$BUILD/app/gravix"
e2e_freeze_at_window Gravix
wid=$(e2e_wait_window Gravix)

e2e_page_layout "$wid"
# The lit pixels of the world (below the heads-up lines, inside the border) as a mask.
world_mask() {
    local x0 y0 w h
    x0=$(e2e_bx 2); y0=$(e2e_by 60); w=$(($(e2e_bx 637) - x0)); h=$(($(e2e_by 347) - y0))
    convert "$1" -crop "${w}x${h}+${x0}+${y0}" +repage -colorspace Gray -threshold 5% "$2"
}

# The pointer rests among the heads-up lines' right ends, away from the edges and the world.
e2e_move "$(e2e_sx 150)" "$(e2e_sy 20)"
# "p" waits in the window's queue until the program goes on, and is read by its first passes.
e2e_key p
e2e_thaw
# The first paused frame: the light-grey border and "PAUZA !" (light red) after the speed line.
paused_frame() {
    [ "$(e2e_pixel "$1" "$(e2e_sx 0)" "$(e2e_sy 200)")" = AAAAAA ] &&
        [ "$(e2e_count "$1" 5 26 70 34 FF5555)" -gt 30 ]
}
shot="$E2E_TMP/start.png"
e2e_wait_shot "$shot" 60 paused_frame "$shot" || e2e_fail "no paused frame with its border"
for p in "639 200" "320 349"; do
    set -- $p
    [ "$(e2e_pixel "$shot" "$(e2e_sx $1)" "$(e2e_sy $2)")" = AAAAAA ] || e2e_fail "no border at $1,$2"
done
# The heads-up lines at y = 12 + 9 i: "m   - Meniu" yellow, "Viteza: 100%" light blue,
# "PAUZA !", then "Mem:" and "FPS:" light green.
[ "$(e2e_count "$shot" 5 8 100 16 FFFF55)" -gt 50 ] || e2e_fail "no yellow menu line"
[ "$(e2e_count "$shot" 5 17 100 25 5555FF)" -gt 50 ] || e2e_fail "no light-blue speed line"
[ "$(e2e_count "$shot" 5 35 100 52 55FF55)" -gt 100 ] || e2e_fail "no light-green Mem/FPS lines"
[ "$(e2e_count "$shot" 5 44 100 60 FFFF55)" = 0 ] || e2e_fail "help lines shown at start"

# Centroids "x y" of the lit blobs of a world mask (trails and velocity lines join their disc).
blobs() {
    convert "$1" -define connected-components:verbose=true \
        -define connected-components:area-threshold=40 -connected-components 8 null: |
        awk 'NR > 1 && $NF ~ /gray\(255\)|white/ { split($3, c, ","); print c[1], c[2] }'
}
# Five discs, paused in their first frames while the bodies are still far apart.
world_mask "$shot" "$E2E_TMP/m0.png"
n=$(blobs "$E2E_TMP/m0.png" | wc -l)
[ "$n" = 5 ] || e2e_fail "$n discs in the world, not 5"

# Paused, the world stands still: two looks a second apart.
cp "$shot" "$E2E_TMP/p1.png"
sleep 1
e2e_screenshot "$E2E_TMP/p2.png"
[ "$(e2e_count "$E2E_TMP/p2.png" 5 26 70 34 FF5555)" -gt 30 ] || e2e_fail "no PAUZA ! line"
# Velocity lines take a new random colour at every frame, so a few blended edge pixels may
# flip in the mask; the bodies themselves must not move: every blob stays within a pixel.
world_mask "$E2E_TMP/p1.png" "$E2E_TMP/m1.png"
world_mask "$E2E_TMP/p2.png" "$E2E_TMP/m2.png"
moved=$( { blobs "$E2E_TMP/m1.png"; echo --; blobs "$E2E_TMP/m2.png"; } | awk '
    $1 == "--" { second = 1; next }
    !second { ax[++na] = $1; ay[na] = $2; next }
    { bx[++nb] = $1; by[nb] = $2 }
    END {
        if (na != nb || na == 0) { print "blob count " na " then " nb; exit }
        for (i = 1; i <= na; i++) {
            best = 1e9
            for (j = 1; j <= nb; j++) {
                d = (ax[i] - bx[j]) ^ 2 + (ay[i] - by[j]) ^ 2
                if (d < best) best = d
            }
            if (best > 1) { print "a blob moved by " sqrt(best) " px"; exit }
        }
    }')
[ -z "$moved" ] || e2e_fail "the paused world changed: $moved"
echo "border, heads-up lines, 5 discs; paused world unchanged over a second"

# "m": the 13 help lines in yellow below "m   - Meniu", down to y = 12 + 9 * 13.
e2e_key m
help_shown() { [ "$(e2e_count "$1" 5 17 180 134 FFFF55)" -gt 1000 ]; }
e2e_wait_shot "$E2E_TMP/m.png" 60 help_shown "$E2E_TMP/m.png" || e2e_fail "no help lines"
[ "$(e2e_count "$E2E_TMP/m.png" 5 143 70 151 FF5555)" -gt 30 ] || e2e_fail "PAUZA ! not after help"
echo "help lines shown"

e2e_key Escape
e2e_wait_exit "$E2E_PID" 60
[ "$E2E_STATUS" = 0 ] || e2e_fail "gravix ended with $E2E_STATUS: $(cat "$E2E_TMP/prog.err")"
[ "$(wc -l <"$E2E_TMP/prog.out")" = 2 ] || e2e_fail "stdout: $(cat "$E2E_TMP/prog.out")"
[ "$(head -n1 "$E2E_TMP/prog.out")" = Gravix ] || e2e_fail "first line: $(head -n1 "$E2E_TMP/prog.out")"
[ "$(cat "$cwd/save.tmp")" = x ] && [ "$(cat "$cwd/viz.tmp")" = x ] || e2e_fail "the user's save.tmp or viz.tmp touched"
echo "PASS"
