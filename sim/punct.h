// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Points, polar vectors and the world-to-screen transform.
//
// Arithmetic rules that saved worlds and trajectories depend on: intermediates in double, every
// stored coordinate, direction and magnitude rounded to float.
#pragma once
#include <cstdint>

#include "platform/graphics.h"
#include "util/vizitatori.h"

// Largest screen column and row (639, 349 until the graphics start-up sets them) and the
// display's aspect pair (0 until then).
extern int16_t maxx, maxy;
extern int16_t xasp, yasp;

class CVector;

class CPunct {
  public:
    float x, y;

    CPunct() : x(0), y(0) {}
    CPunct(float x_, float y_) : x(x_), y(y_) {}

    void Set(float x_, float y_) {
        x = x_;
        y = y_;
    }

    // World point to screen point for a view origin (screen position of the world origin) and
    // a zoom; the vertical term is scaled by xasp / yasp.
    CPunct Transforma(CPunct cOrigine, float fZoom) const;
    CPunct TransformaInvers(CPunct cOrigine, float fZoom) const;
    // This point displaced by fDistanta in direction fUnghi.
    CPunct Transforma(float fUnghi, float fDistanta) const;
    // The same with the vector's direction and magnitude; its cAplicare is ignored.
    CPunct Transforma(const CVector& v) const;

    // One light-grey pixel at the screen position, when InsideEcran.
    void Deseneaza(CPunct cOrigine, float fZoom) const;
    // 1 when both coordinates of the two points truncate to the same 16-bit integers.
    int IntregiEgali(CPunct p) const;
    // 1 when this screen point is inside the screen widened by 100 pixels on every side.
    int InsideEcran() const;
};

CPunct operator+(CPunct a, CPunct b);
CPunct operator*(CPunct p, float k);
float operator-(CPunct a, CPunct b); // the distance
float operator%(CPunct a, CPunct b); // the direction from a towards b, 0 when nearly equal

// A vector in polar form. fModul may be negative: it then points opposite to fDirectie.
class CVector {
  public:
    CPunct cAplicare; // carried along and saved with the vector; no arithmetic reads it
    float fDirectie;  // radians from +x towards +y (clockwise on screen)
    float fModul;

    CVector() : fDirectie(0), fModul(0) {}
    CVector(float fDirectie_, float fModul_) : fDirectie(fDirectie_), fModul(fModul_) {}

    float X() const;
    float Y() const;
};

CVector operator+(const CVector& a, const CVector& b); // the polar sum
CVector operator*(const CVector& v, float k);          // magnitude scaled

// 0..n-1 from the 15-bit generator: (r * n) / 32768.
int random(int n);

// Inline, with the globals as arguments: a trail draws hundreds of points a frame through these,
// and a loop can then keep them in registers.
inline CPunct TransformaCu(CPunct p, CPunct o, float z, int16_t iXasp, int16_t iYasp) {
    double sx = o.x + double(p.x) * z;
    double sy = o.y + (iXasp * (double(p.y) * z)) / iYasp;
    return CPunct(float(sx), float(sy));
}

inline bool InsideEcranCu(CPunct s, int16_t iMaxx, int16_t iMaxy) {
    // The upper bounds are integer sums compared as floats; NaN is never inside.
    return -100.0f < s.x && s.x < float(iMaxx + 100) && -100.0f < s.y && s.y < float(iMaxy + 100);
}

inline CPunct CPunct::Transforma(CPunct o, float z) const {
    return TransformaCu(*this, o, z, xasp, yasp);
}

inline int CPunct::InsideEcran() const {
    return InsideEcranCu(*this, maxx, maxy);
}

inline void CPunct::Deseneaza(CPunct o, float z) const {
    CPunct s = Transforma(o, z);
    if (!s.InsideEcran()) return;
    // Inside means within 100 pixels of the page: gx_coord is the plain truncation there.
    putpixel(int(s.x), int(s.y), LIGHTGRAY);
}

// Float to the 16-bit integer a truncation gives, wrapped to the low 16 bits; NaN and infinities
// give INT16_MIN. Defined for every input.
int16_t Intreg16(float v);
