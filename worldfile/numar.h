// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The program's one number formatter: the world file's general format and the fixed format of
// the edit fields, both from the float's exact decimal value, rounded half up.
#pragma once

// Room for any float in either format with a precision up to kPrecizieMax, terminator included.
constexpr int kNumarMax = 64;
constexpr int kPrecizieMax = 9;

// General format with precision p. X is the decimal exponent of the first significant digit
// (0 for zero). For -4 <= X <= p: fixed notation with p digits after the point; otherwise one
// digit, the point, p digits, 'e', the exponent's sign and at least two exponent digits. Digits
// are rounded half up, then trailing zeros and a trailing point are removed. The notation is
// chosen on the unrounded value, so the float nearest 0.00009999999 (9.99999902e-05) gives
// "1e-04", not "0.0001", and 999999.9 (the float 999999.875) gives "999999.875". Zero gives
// "0" and negative zero "-0", as the standard streams write them; non-finite values give "nan",
// "inf" or "-inf", as the standard streams write them.
// Writes at most kNumarMax bytes into buf and returns the length.
int FormatGeneral(char* buf, float v, int p);

// Fixed notation with exactly p digits after the point (none and no point for p = 0), rounded
// half up, nothing removed: 1 gives "1.000" at p = 3.
int FormatFix(char* buf, float v, int p);
