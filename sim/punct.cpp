// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "sim/punct.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>

#include "platform/dos.h"
#include "platform/graphics.h"

int16_t maxx = 639, maxy = 349;
int16_t xasp = 0, yasp = 0;

CPunct CPunct::TransformaInvers(CPunct o, float z) const {
    double wx = (double(x) - o.x) / z;
    double wy = ((double(y) - o.y) / z) / xasp * yasp;
    return CPunct(float(wx), float(wy));
}

CPunct CPunct::Transforma(float a, float d) const {
    return CPunct(float(x + double(d) * std::cos(double(a))),
                  float(y + double(d) * std::sin(double(a))));
}

CPunct CPunct::Transforma(const CVector& v) const {
    return Transforma(v.fDirectie, v.fModul);
}

// Deviation: non-finite-bodies
int16_t Intreg16(float v) {
    int32_t t;
    if (std::fabs(v) < 2147483648.0f) {
        t = int32_t(v); // truncates toward zero, in range
    } else {
        if (!std::isfinite(v)) return INT16_MIN;
        // Beyond 32 bits a float is a whole number; keep its low 16 bits.
        double m = std::fmod(double(v), 65536.0);
        t = int32_t(m < 0 ? m + 65536.0 : m);
    }
    uint16_t u = uint16_t(uint32_t(t));
    return int16_t(u >= 32768 ? int32_t(u) - 65536 : int32_t(u));
}

int CPunct::IntregiEgali(CPunct p) const {
    return Intreg16(x) == Intreg16(p.x) && Intreg16(y) == Intreg16(p.y);
}

CPunct operator+(CPunct a, CPunct b) {
    return CPunct(float(double(a.x) + b.x), float(double(a.y) + b.y));
}

CPunct operator*(CPunct p, float k) {
    return CPunct(float(double(p.x) * k), float(double(p.y) * k));
}

float operator-(CPunct a, CPunct b) {
    double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return float(std::sqrt(dx * dx + dy * dy));
}

float operator%(CPunct a, CPunct b) {
    float dy = float(double(b.y) - a.y), dx = float(double(b.x) - a.x);
    if (std::fabs(dy) < 0.001 && std::fabs(dx) < 0.001) return 0;
    return float(std::atan2(double(dy), double(dx)));
}

float CVector::X() const {
    return float(fModul * std::cos(double(fDirectie)));
}

float CVector::Y() const {
    return float(fModul * std::sin(double(fDirectie)));
}

CVector operator+(const CVector& a, const CVector& b) {
    double sy = a.fModul * std::sin(double(a.fDirectie)) + b.fModul * std::sin(double(b.fDirectie));
    double sx = a.fModul * std::cos(double(a.fDirectie)) + b.fModul * std::cos(double(b.fDirectie));
    CVector r;
    if (!(std::fabs(sy) < 0.001 && std::fabs(sx) < 0.001)) r.fDirectie = float(std::atan2(sy, sx));
    // The magnitude by the law of cosines, not from sx and sy: saved trajectories depend on it.
    double am = a.fModul, bm = b.fModul;
    double radical = am * 2 * bm * std::cos(double(a.fDirectie) - b.fDirectie) + am * am + bm * bm;
    // Deviation: polar-sum-radicand
    // Nearly opposite, nearly equal vectors can round the radicand just below zero.
    r.fModul = radical < 0 ? 0.0f : float(std::sqrt(radical));
    return r;
}

CVector operator*(const CVector& v, float k) {
    CVector r = v;
    r.fModul = float(double(v.fModul) * k);
    return r;
}

int random(int n) {
    // The same as the 32-bit product for every 16-bit n, and no overflow for larger ones.
    int64_t r = dos::rand();
    return int(r * n / 32768);
}

void PunctDeseneaza(void* pPunct, ...) {
    va_list ap;
    va_start(ap, pPunct);
    CPunct* pOrigine = va_arg(ap, CPunct*);
    float* pZoom = va_arg(ap, float*);
    va_end(ap);
    static_cast<CPunct*>(pPunct)->Deseneaza(*pOrigine, *pZoom);
}
