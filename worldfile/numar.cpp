// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "worldfile/numar.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

typedef unsigned __int128 u128;

// The exact decimal digits of a non-negative finite float, integer part first: d[0..nIntregi)
// is the integer part without leading zeros (empty for values below 1), the rest the fraction,
// truncated after enough digits for any rounding the formats do. Digits past n are zeros.
struct Cifre {
    char d[200];
    int n;
    int nIntregi;

    char At(int i) const { return i < n ? d[i] : '0'; }
};

template <class U> void Intregi(U v, Cifre& c) {
    char tmp[48];
    int k = 0;
    while (v) {
        tmp[k++] = char('0' + int(v % 10));
        v /= 10;
    }
    for (int i = 0; i < k; i++)
        c.d[i] = tmp[k - 1 - i];
    c.n = c.nIntregi = k;
}

void Intregi128(u128 v, Cifre& c) {
    if (v >> 64)
        Intregi(v, c);
    else
        Intregi(uint64_t(v), c); // much cheaper, and the usual case
}

// Appends fraction digits of r / 2^k (r < 2^k) until the wanted count is reached or the rest is
// zero; U must hold r * 10.
template <class U> void Fractie(U r, int k, int p, Cifre& c) {
    const U masca = (U(1) << k) - 1;
    int nFractie = 0, primaSemnificativa = -1;
    int vrea = p + 1;
    while (r && c.n < int(sizeof c.d)) {
        if (c.nIntregi == 0 && primaSemnificativa < 0) vrea = nFractie + p + 2;
        if (nFractie >= vrea) break;
        r *= 10;
        char cifra = char('0' + int(r >> k));
        r &= masca;
        if (cifra != '0' && primaSemnificativa < 0) primaSemnificativa = nFractie;
        c.d[c.n++] = cifra;
        nFractie++;
    }
}

// Fraction digits wanted: p + 1 for the fixed form, and for values below 1 enough to reach the
// first significant digit and p + 1 more for the scientific form.
void Descompune(double a, int p, Cifre& c) {
    int e;
    double m = std::frexp(a, &e);
    uint64_t M = uint64_t(std::ldexp(m, 24)); // a = M * 2^q exactly: a float has 24 bits
    int q = e - 24;
    if (q >= 0) { // an integer; the largest float still fits in 128 bits
        Intregi128(u128(M) << q, c);
        return;
    }
    int k = -q;
    if (k > 120) {
        // Below about 1e-29 the fraction outgrows 128 bits; printf's exact expansion does it.
        char buf[200];
        std::snprintf(buf, sizeof buf, "%.160f", a);
        const char* f = std::strchr(buf, '.') + 1;
        c.nIntregi = 0;
        c.n = 0;
        while (*f && c.n < int(sizeof c.d))
            c.d[c.n++] = *f++;
        return;
    }
    Intregi128(u128(M) >> k, c);
    if (k <= 60)
        Fractie(M & ((uint64_t(1) << k) - 1), k, p, c);
    else
        Fractie(u128(M) & ((u128(1) << k) - 1), k, p, c);
}

// Rounds the digits d[0..end) half up on digit end; returns 1 when a carry ran out of the top,
// leaving d[0..end) all zeros.
int Rotunjeste(Cifre& c, int end) {
    if (c.At(end) < '5') return 0;
    for (int i = end - 1; i >= 0; i--) {
        if (c.d[i] != '9') {
            c.d[i]++;
            return 0;
        }
        c.d[i] = '0';
    }
    return 1;
}

// Deviation: non-finite-numbers
int Nefinit(char* buf, float v) {
    if (std::isnan(v)) return std::snprintf(buf, kNumarMax, "nan");
    return std::snprintf(buf, kNumarMax, v < 0 ? "-inf" : "inf");
}

// Writes the fixed form of the digits, with p digits after the point, optionally trimmed.
int Fix(char* buf, Cifre& c, bool negativ, int p, bool taie) {
    // Make sure every digit up to the rounding digit exists, so carries have room to land.
    while (c.n < c.nIntregi + p)
        c.d[c.n++] = '0';
    int carry = Rotunjeste(c, c.nIntregi + p);
    char* o = buf;
    if (negativ) *o++ = '-';
    if (carry) *o++ = '1';
    if (c.nIntregi == 0 && !carry) *o++ = '0';
    for (int i = 0; i < c.nIntregi; i++)
        *o++ = c.d[i];
    int nf = p;
    if (taie)
        while (nf > 0 && c.d[c.nIntregi + nf - 1] == '0')
            nf--;
    if (nf > 0) {
        *o++ = '.';
        for (int i = 0; i < nf; i++)
            *o++ = c.d[c.nIntregi + i];
    }
    *o = 0;
    return int(o - buf);
}

int Precizie(int p) {
    return p < 0 ? 0 : (p > kPrecizieMax ? kPrecizieMax : p);
}

// The fixed form straight from the float's bits, for the values worlds are made of: 1e-4 <= |v|
// < 1e7 and p <= 6. |v| = M * 2^-k exactly, so |v| * 10^p rounded half up is
// (M * 10^p + 2^(k-1)) >> k, all in 64 bits. Returns -1 for values it does not cover.
int FixRapid(char* buf, float v, int p, bool taie) {
    static const uint64_t kZece[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const float a = std::fabs(v);
    if (p > 6 || !(a >= 1e-4f && a < 1e7f)) return -1;
    uint32_t biti;
    std::memcpy(&biti, &a, sizeof biti);
    const uint64_t M = (biti & 0x7fffff) | 0x800000; // normal: the range above ensures it
    const int k = 150 - int(biti >> 23);             // 127 + 23 - the biased exponent
    const uint64_t N = M * kZece[p];
    uint64_t R = k <= 0 ? N << -k : (N + (uint64_t(1) << (k - 1))) >> k;
    // Digits from the right, two at a time: p fraction digits, then the integer part.
    static const char kPerechi[] = "00010203040506070809101112131415161718192021222324252627282930"
                                   "31323334353637383940414243444546474849505152535455565758596061"
                                   "62636465666768697071727374757677787980818283848586878889909192"
                                   "93949596979899";
    char tmp[32];
    char* d = tmp + sizeof tmp;
    uint64_t I, F;
    if (p == 5) { // the file's two precisions: constant divisors become multiplications
        I = R / 100000, F = R % 100000;
    } else if (p == 6) {
        I = R / 1000000, F = R % 1000000;
    } else {
        I = R / kZece[p], F = R % kZece[p];
    }
    int nf = p;
    if (taie)
        for (; nf > 0 && F % 10 == 0; nf--)
            F /= 10;
    char* sfarsit = d;
    for (int r = nf; r >= 2; r -= 2, F /= 100)
        std::memcpy(d -= 2, kPerechi + 2 * (F % 100), 2);
    if (nf & 1) *--d = char('0' + int(F));
    if (nf > 0) *--d = '.';
    for (; I >= 100; I /= 100)
        std::memcpy(d -= 2, kPerechi + 2 * (I % 100), 2);
    if (I >= 10)
        std::memcpy(d -= 2, kPerechi + 2 * I, 2);
    else
        *--d = char('0' + int(I));
    char* o = buf;
    if (std::signbit(v)) *o++ = '-';
    std::memcpy(o, d, size_t(sfarsit - d));
    o += sfarsit - d;
    *o = 0;
    return int(o - buf);
}

} // namespace

int FormatGeneral(char* buf, float v, int p) {
    if (!std::isfinite(v)) return Nefinit(buf, v);
    p = Precizie(p);
    bool negativ = std::signbit(v);
    double a = std::fabs(double(v));
    if (a == 0) return std::snprintf(buf, kNumarMax, negativ ? "-0" : "0");
    // Fixed notation covers -4 <= X <= p, that is 1e-4 <= a < 10^(p+1); float values cannot
    // fall between a power of ten and its nearest double, so comparing doubles decides it.
    if (p <= 6 && a >= 1e-4 && a < (p == 6 ? 1e7 : 1e6)) {
        int n = FixRapid(buf, v, p, true);
        if (n >= 0) return n;
    }
    Cifre c;
    Descompune(a, p, c);
    int j = 0; // the first significant digit
    if (c.nIntregi == 0)
        while (c.At(j) == '0')
            j++;
    int X = c.nIntregi > 0 ? c.nIntregi - 1 : -(j + 1);
    if (X >= -4 && X <= p) return Fix(buf, c, negativ, p, true);

    // Scientific: d[j] is the leading digit, p digits follow it.
    Cifre s;
    s.n = p + 2;
    s.nIntregi = 0;
    for (int i = 0; i < s.n; i++)
        s.d[i] = c.At(j + i);
    if (Rotunjeste(s, p + 1)) {
        s.d[0] = '1'; // 9.99999... became 10.0000...
        X++;
    }
    int nf = p;
    while (nf > 0 && s.d[nf] == '0')
        nf--;
    char* o = buf;
    if (negativ) *o++ = '-';
    *o++ = s.d[0];
    if (nf > 0) {
        *o++ = '.';
        for (int i = 1; i <= nf; i++)
            *o++ = s.d[i];
    }
    o += std::snprintf(o, 8, "e%c%02d", X < 0 ? '-' : '+', X < 0 ? -X : X);
    return int(o - buf);
}

int FormatFix(char* buf, float v, int p) {
    if (!std::isfinite(v)) return Nefinit(buf, v);
    p = Precizie(p);
    bool negativ = std::signbit(v);
    double a = std::fabs(double(v));
    if (p <= 6) {
        int n = FixRapid(buf, v, p, false);
        if (n >= 0) return n;
    }
    Cifre c;
    c.n = c.nIntregi = 0;
    if (a != 0) Descompune(a, p, c);
    return Fix(buf, c, negativ, p, false);
}
