#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Gravix developers
# A recording on a file system that fills up: the program says why on standard error and goes
# on; the GIF ends valid after its last complete frame, the CSV after its last complete row.
# The small file system is a tmpfs in a user namespace of its own (77: skipped without one).
set -euo pipefail
SCRIPT=$(realpath "${1:?gravix-script}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/mnt"
printf 'mouse 300 200\nframe-ms 30\nrecord\nframes 3000\n' >"$tmp/rec.gxs"
unshare -rm true 2>/dev/null || { echo "no user namespaces: skipped"; exit 77; }
unshare -rm bash -c "mount -t tmpfs -o size=96k tmpfs '$tmp/mnt' && cd '$tmp/mnt' &&
    { '$SCRIPT' '$tmp/rec.gxs' >'$tmp/out' 2>'$tmp/err'; echo \$? >'$tmp/rc'; } &&
    cp gravix-0001.gif gravix-0001.csv '$tmp/'"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(cat "$tmp/rc")" = 0 ] || fail "exit status $(cat "$tmp/rc"): $(cat "$tmp/err")"
grep -qx "gravix: inregistrarea gravix-0001.gif s-a oprit: No space left on device" "$tmp/err" ||
    fail "standard error: $(cat "$tmp/err")"
frames=$(identify "$tmp/gravix-0001.gif" 2>"$tmp/identify.err" | wc -l)
[ ! -s "$tmp/identify.err" ] || fail "the GIF does not read cleanly: $(cat "$tmp/identify.err")"
[ "$frames" -gt 10 ] && [ "$frames" -lt 3000 ] || fail "$frames frames"
[ "$(tail -c1 "$tmp/gravix-0001.gif" | od -An -c | tr -d ' ')" = ";" ] || fail "no GIF trailer"
[ "$(tail -c1 "$tmp/gravix-0001.csv" | od -An -c | tr -d ' ')" = '\n' ] || fail "CSV cut in a row"
fields=$(head -n1 "$tmp/gravix-0001.csv" | tr ',' '\n' | wc -l)
awk -F, -v n="$fields" 'NF != n { exit 1 }' "$tmp/gravix-0001.csv" || fail "a CSV row is short"
rows=$(($(wc -l <"$tmp/gravix-0001.csv") - 1))
[ "$rows" = "$frames" ] || fail "$frames frames but $rows rows"
echo "disk full after $frames frames and rows"
