#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# The real gravix in a real X server speaks the language its locale or --lang asks for: the
# speed line is "Viteza: 100%" (12 characters) in Romanian and "Speed: 100%" (11) in English,
# so its twelfth character cell is lit in Romanian only. Each row: the environment, the
# arguments, the language. With GX_LANG_SHOTS=DIR the window with its help lines is kept there.
set -euo pipefail
BUILD=$(cd "${1:?build directory}" && pwd)
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 1600x1200x24
cwd="$E2E_TMP/cwd"
mkdir -p "$cwd"
rows=(
    "LANG=en_US.UTF-8||en"
    "LANG=C||ro"
    "LANG=C|--lang=en|en"
    "LANG=en_US.UTF-8|--lang=ro|ro"
    "LANG=de_DE.UTF-8||ro"
    "LANGUAGE=en LANG=fr_FR.UTF-8||en"
)
printf '%-34s %-10s %s\n' "environment" "arguments" "language"
i=0
for r in "${rows[@]}"; do
    IFS='|' read -r envs args want <<<"$r"
    i=$((i + 1))
    # Only the variables of the row: none of the machine's locale.
    e2e_start env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG -C "$cwd" $envs \
        "$BUILD/app/gravix" $args
    wid=$(e2e_wait_window Gravix)
    e2e_page_layout "$wid"
    e2e_move "$(e2e_sx 300)" "$(e2e_sy 100)"
    speed_line() { [ "$(e2e_count "$1" 5 17 90 25 5555FF)" -gt 50 ]; }
    shot="$E2E_TMP/lang-$i.png"
    e2e_wait_shot "$shot" 60 speed_line "$shot" || e2e_fail "$envs $args: no speed line"
    lit=$(e2e_count "$shot" 94 17 101 25 5555FF)
    got=en
    [ "$lit" -gt 0 ] && got=ro
    printf '%-34s %-10s %s\n' "$envs" "${args:--}" "$got"
    [ "$got" = "$want" ] || e2e_fail "$envs $args: $got, not $want"
    if [ -n "${GX_LANG_SHOTS:-}" ]; then
        e2e_key m
        help_shown() { [ "$(e2e_count "$1" 5 17 180 134 FFFF55)" -gt 600 ]; }
        e2e_wait_shot "$shot" 60 help_shown "$shot" || e2e_fail "no help lines"
        e2e_geometry "$wid"
        convert "$shot" -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage \
            "$GX_LANG_SHOTS/lang-$i-${want}.png"
    fi
    e2e_key Escape
    e2e_wait_exit "$E2E_PID" 30
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$envs $args: exit status $E2E_STATUS"
done
echo "lang ok"
