// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/scripted.h"
#include "sim/punct.h"
#include "tests/unit/cazuri.h"

// Found by argument lookup, so outside the anonymous namespace.
std::ostream& operator<<(std::ostream& o, CPunct p) {
    return o << '(' << p.x << ", " << p.y << ')';
}

namespace {

// Rounded to float, so it is not exactly pi; results built on it are compared with EXPECT_NEAR
// rather than for equality.
const float kPi = float(M_PI);
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// SetUp writes the screen globals again before each test, so a test may change them, as
// InsideEcran and Deseneaza do, without disturbing the next one.
class Punct : public ::testing::Test {
  protected:
    void SetUp() override {
        maxx = 639;
        maxy = 349;
        // The ratio xasp / yasp is 0.775, the factor by which ScreenTransform expects y to shrink.
        xasp = 7750;
        yasp = 10000;
    }
};

} // namespace

TEST_F(Punct, DistanceAndDirection) {
    struct Case {
        CPunct a, b;
        float fDistanta, fDirectie;
    };
    // Directions run from a to b: from (10, 10) to the origin both offsets are -10, which gives -3
    // * pi / 4. When both offsets are below 0.001 the direction is 0 although the distance is
    // still measured: 0.0009 and -0.0008 give about 0.0012.
    const Case cases[] = {
        {{0, 0}, {0, 0}, 0, 0},
        {{5, 5}, {5.0009f, 4.9992f}, 0.0012f, 0}, // both offsets below 0.001
        {{0, 0}, {3, 4}, 5, std::atan2(4.0f, 3.0f)},
        {{0, 0}, {-1, 0}, 1, kPi},
        {{0, 0}, {0, -2}, 2, -kPi / 2},
        {{0, 0}, {0, 0.0011f}, 0.0011f, kPi / 2}, // one offset above the threshold is enough
        {{10, 10}, {0, 0}, std::sqrt(200.0f), -3 * kPi / 4},
    };
    for (const Case& k : cases) {
        EXPECT_NEAR(k.a - k.b, k.fDistanta, 1e-5) << k.a << " - " << k.b;
        EXPECT_NEAR(k.a % k.b, k.fDirectie, 1e-6) << k.a << " % " << k.b;
    }
}

TEST_F(Punct, SumAndScale) {
    CPunct s = CPunct(1.5f, -2) + CPunct(0.25f, 4);
    EXPECT_EQ(s.x, 1.75f);
    EXPECT_EQ(s.y, 2.0f);
    CPunct m = CPunct(3, -4) * -1.0f;
    EXPECT_EQ(m.x, -3.0f);
    EXPECT_EQ(m.y, 4.0f);
    // A move by direction and length: 2 units along pi / 2 add 2 to y only, so (1, 1) becomes (1,
    // 3).
    CPunct d = CPunct(1, 1).Transforma(kPi / 2, 2);
    EXPECT_NEAR(d.x, 1, 1e-6);
    EXPECT_NEAR(d.y, 3, 1e-6);
    CVector v(kPi, 2);
    v.cAplicare.Set(100, 100); // ignored
    CPunct dv = CPunct(1, 1).Transforma(v);
    EXPECT_NEAR(dv.x, -1, 1e-6);
    EXPECT_NEAR(dv.y, 1, 1e-6);
}

TEST_F(Punct, PolarSum) {
    struct Case {
        const char* name;
        CVector a, b;
        float fDirectie, fModul;
    };
    // Every expected magnitude is zero or positive: a sum turns a negative input round, so -2
    // along 0 comes out as 2 along pi.
    const Case cases[] = {
        {"opposite, equal", {0, 5}, {kPi, 5}, 0, 0},
        {"negative magnitude flips", {0, -2}, {0, 0}, kPi, 2},
        {"right angle", {0, 3}, {kPi / 2, 4}, std::atan2(4.0f, 3.0f), 5},
        {"same direction", {1, 2}, {1, 3}, 1, 5},
        {"below threshold: direction 0, magnitude kept", {1.2f, 0.0004f}, {0, 0}, 0, 0.0004f},
        {"negative plus negative", {kPi / 2, -1}, {kPi / 2, -1}, -kPi / 2, 2},
    };
    for (const Case& k : cases) {
        CVector s = k.a + k.b;
        EXPECT_NEAR(s.fDirectie, k.fDirectie, 1e-6) << k.name;
        EXPECT_NEAR(s.fModul, k.fModul, 1e-5) << k.name;
        EXPECT_EQ(s.cAplicare.x, 0.0f) << k.name;
        EXPECT_EQ(s.cAplicare.y, 0.0f) << k.name;
    }
    // Nearly opposite vectors of nearly equal size: the radicand of the law of cosines sits at
    // zero and must never give a NaN or negative magnitude.
    for (float m : {1.0f, 7.3f, 1234.5f, 3.0e18f}) {
        // The largest size, 3e18, squares to about 9e36, which still fits in a float (maximum
        // about 3.4e38).
        for (float dir : {0.0f, 0.1f, 1.0f, 2.5f, -3.0f}) {
            for (int ulp = 0; ulp < 3; ulp++) {
                float m2 = m;
                for (int i = 0; i < ulp; i++)
                    m2 = std::nextafter(m2, 2 * m2);
                // The addition is done in double and then rounded to float, so the two directions
                // are only nearly opposite and the sum need not be exactly zero.
                float opus = float(dir + M_PI);
                // The same opposite vector written two ways: turned by pi with a positive size, or
                // in the same direction with a negative one.
                for (CVector b : {CVector(opus, m2), CVector(dir, -m2)}) {
                    CVector s = CVector(dir, m) + b;
                    // Written as a plain comparison because NaN >= 0 is false, so a NaN fails here
                    // too.
                    EXPECT_TRUE(s.fModul >= 0) << m << " at " << dir << ", ulp " << ulp;
                    // The bound grows with m because rounding does: a relative error near 1e-7
                    // under the square root becomes about 3e-4 of m after it.
                    EXPECT_LE(s.fModul, m * 1e-3f) << m << " at " << dir << ", ulp " << ulp;
                }
            }
        }
    }
    CVector v(0.5f, -3);
    v.cAplicare.Set(7, 8);
    // Scaling, unlike a sum, keeps the sign in the magnitude, the direction and the point of
    // application: -3 times 2 stays along 0.5 as -6.
    CVector w = v * 2;
    EXPECT_EQ(w.fModul, -6.0f);
    EXPECT_EQ(w.fDirectie, 0.5f);
    EXPECT_EQ(w.cAplicare.x, 7.0f);
    // The sign carries into the components: -2 * cos(pi / 3) and -2 * sin(pi / 6) are both -1.
    EXPECT_NEAR(CVector(kPi / 3, -2).X(), -1, 1e-6);
    EXPECT_NEAR(CVector(kPi / 6, -2).Y(), -1, 1e-6);
}

TEST_F(Punct, InsideEcran) {
    // The accepted area reaches 100 beyond the screen on each side, with the limits themselves
    // outside: x between -100 and 639 + 100 = 739, y between -100 and 349 + 100 = 449. NaN and the
    // infinities count as outside.
    const Caz<CPunct, int> kCazuri[] = {
        {{-100, 0}, 0}, {{-99.9f, 0}, 1}, {{739, 0}, 0},    {{738.9f, 0}, 1},
        {{0, -100}, 0}, {{0, 449}, 0},    {{0, 448.9f}, 1}, {{320, 175}, 1},
        {{kNaN, 0}, 0}, {{0, kNaN}, 0},   {{kInf, 0}, 0},   {{-kInf, 0}, 0},
    };
    Cazuri(kCazuri, [](CPunct p, int asteptat) { EXPECT_EQ(p.InsideEcran(), asteptat); });
    maxx = 99; // the bounds follow the globals
    EXPECT_EQ(CPunct(198.9f, 0).InsideEcran(), 1);
    EXPECT_EQ(CPunct(199, 0).InsideEcran(), 0);
}

TEST_F(Punct, IntregiEgali) {
    using Doua = std::pair<CPunct, CPunct>;
    // Two points match when each coordinate, truncated toward zero and cut to 16 bits, is the
    // same. So 65536.5 becomes 65536, whose low 16 bits are 0, and matches 0.2; 3e9 leaves 24064
    // and -3e9 leaves 41472, so they differ.
    const Caz<Doua, int> kCazuri[] = {
        {{{0.9f, 5.2f}, {-0.9f, 5.7f}}, 1}, // the cell of 0 spans (-1, 1)
        {{{1.0f, 5.2f}, {0.99f, 5.2f}}, 0},
        {{{-1.5f, 3}, {-1.2f, 3}}, 1},
        {{{-1.0f, 3}, {-0.99f, 3}}, 0},
        {{{3, 7.99f}, {3, 8}}, 0},
        {{{65536.5f, 2}, {0.2f, 2}}, 1}, // only the low 16 bits count
        {{{32768, 0}, {-32768, 0}}, 1},
        {{{1e30f, 0}, {0.5f, 0}}, 1}, // 1e30 is a multiple of 65536
        {{{3e9f, 0}, {-3e9f, 0}}, 0},
        {{{2147483520.0f, 0}, {-128.5f, 0}}, 1}, // the largest float below 2^31
        {{{2147483648.0f, 0}, {0.5f, 0}}, 1},
        {{{-2147483648.0f, 0}, {-0.5f, 0}}, 1},
        {{{kNaN, 0}, {kNaN, 0}}, 1}, // non-finite values all share one cell
        {{{kNaN, 0}, {0, 0}}, 0},
        {{{kInf, 0}, {-kInf, 0}}, 1},
    };
    Cazuri(kCazuri, [](const Doua& p, int asteptat) {
        EXPECT_EQ(p.first.IntregiEgali(p.second), asteptat);
        EXPECT_EQ(p.second.IntregiEgali(p.first), asteptat) << "the other way round";
    });
}

TEST_F(Punct, ScreenTransform) {
    // Origin at the screen centre, zoom 2: x doubles, y doubles and shrinks by 0.775.
    CPunct s = CPunct(10, 20).Transforma(CPunct(319, 174), 2);
    // x is 319 + 10 * 2 = 339; y is 174 + 20 * 2 * 0.775 = 205.
    EXPECT_NEAR(s.x, 339, 1e-4);
    EXPECT_NEAR(s.y, 205, 1e-4);

    struct Case {
        CPunct p, o;
        float z;
    };
    const Case cases[] = {
        {{0, 0}, {319, 174}, 1},
        {{-123.25f, 77.5f}, {319, 174}, 0.5f},
        {{1e4f, -3e3f}, {0, 0}, 0.01f},
        {{0.001f, 1e-3f}, {-50, 700}, 3.7f},
    };
    for (const Case& k : cases) {
        CPunct w = k.p.Transforma(k.o, k.z).TransformaInvers(k.o, k.z);
        // Going back to the world divides by the zoom, so rounding made at screen scale grows by 1
        // / z. At zoom 0.01 the third row is allowed about 13 units, and at zoom 3.7 far less.
        float tol =
            1e-5f *
            (1 + std::fabs(k.p.x) + std::fabs(k.p.y) + std::fabs(k.o.x) + std::fabs(k.o.y)) / k.z;
        EXPECT_NEAR(w.x, k.p.x, tol) << k.p << " origin " << k.o << " zoom " << k.z;
        EXPECT_NEAR(w.y, k.p.y, tol) << k.p << " origin " << k.o << " zoom " << k.z;
    }
}

TEST_F(Punct, Random) {
    dos::srand(7);
    for (int i = 0; i < 2000; i++) {
        EXPECT_EQ(random(1), 0);
        int c = random(6) + 10;
        ASSERT_GE(c, 10);
        ASSERT_LE(c, 15);
    }
    // The formula itself: (r * n) / 32768 on the generator's next value.
    for (int n : {6, 10, 32767, 32768, -5, 0}) {
        // Seeding twice with the same value makes the generator repeat itself, so r is the very
        // number that random(n) consumes below.
        dos::srand(11);
        int r = dos::rand();
        dos::srand(11);
        // The division truncates toward zero, so a negative n gives zero or a negative result, and
        // n = 0 gives 0 without dividing by it.
        EXPECT_EQ(random(n), r * n / 32768) << "n = " << n;
    }
    dos::srand(3);
    // One counter per possible value; an index outside 0 to 5 would write past the array, so this
    // relies on the range checked at the start of the test.
    int seen[6] = {};
    for (int i = 0; i < 600; i++)
        seen[random(6)]++;
    for (int c = 0; c < 6; c++)
        EXPECT_GT(seen[c], 0) << c;
}

TEST_F(Punct, Deseneaza) {
    script::reset();
    // With equal aspect values, the origin at (0, 0) and zoom 1, world coordinates are pixel
    // coordinates and the expected pixels can be read off the points.
    xasp = yasp = 1;
    struct Case {
        CPunct p;
        int x, y; // the pixel expected light grey, or -1 for no pixel at all
    };
    const Case cases[] = {
        {{10.7f, 20.2f}, 10, 20},     {{-0.5f, 3}, 0, 3},   // truncated toward zero, not floored
        {{639.9f, 349.9f}, 639, 349}, {{-50, -50}, -1, -1}, // inside the margin but off the page
        {{800, 10}, -1, -1},          {{kNaN, 10}, -1, -1}, {{10, kInf}, -1, -1},
    };
    for (const Case& k : cases) {
        // The page is chosen before it is cleared because clearviewport acts on the active page;
        // without the clearing, the pixel of an earlier case would be counted again.
        setactivepage(0);
        clearviewport();
        k.p.Deseneaza(CPunct(0, 0), 1);
        int n = 0;
        for (int y = 0; y < 350; y++)
            for (int x = 0; x < 640; x++)
                if (script::pixel(0, x, y)) n++;
        // Counting over the whole page also catches a pixel drawn in the wrong place; a negative
        // k.x marks the cases that must draw nothing.
        EXPECT_EQ(n, k.x < 0 ? 0 : 1) << k.p;
        if (k.x >= 0) {
            EXPECT_EQ(script::pixel(0, k.x, k.y), LIGHTGRAY) << k.p;
        }
    }
}
