// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "worldfile/numar.h"

namespace {

std::string G(float v, int p) {
    char buf[kNumarMax];
    int n = FormatGeneral(buf, v, p);
    return std::string(buf, size_t(n));
}

std::string F(float v, int p) {
    char buf[kNumarMax];
    int n = FormatFix(buf, v, p);
    return std::string(buf, size_t(n));
}

} // namespace

TEST(Numar, General) {
    struct Case {
        float v;
        int p;
        const char* text;
    };
    const Case cases[] = {
        // The format's own examples.
        {15.811388f, 5, "15.81139"},
        {1.5707963f, 5, "1.5708"},
        {10000, 5, "10000"},
        {123456, 5, "123456"},
        {1234567, 5, "1.23457e+06"},
        {0.000012345f, 5, "1.2345e-05"},
        {-12.9f, 5, "-12.9"},
        {0, 5, "0"},
        {1.1f, 6, "1.1"},
        {float(1 / 1.1), 6, "0.909091"},
        // Exact ties round up, where printf would round to even.
        {0.015625f, 5, "0.01563"},
        {-0.015625f, 5, "-0.01563"},
        {123456.703125f, 5, "123456.70313"},
        {1234565, 5, "1.23457e+06"},
        // Carries across a power of ten; the notation was chosen before rounding.
        {9.999996f, 5, "10"},
        {9999996, 5, "1e+07"},
        {0.0001f, 5, "1e-04"}, // the float lies just below 1e-4
        {0.00012345f, 5, "0.00012"},
        {1000000, 6, "1000000"},
        {10000000, 6, "1e+07"},
        {1.21f, 6, "1.21"},
        // The float range's ends.
        {FLT_MAX, 5, "3.40282e+38"},
        {-FLT_MAX, 5, "-3.40282e+38"},
        {FLT_MIN, 5, "1.17549e-38"},
        {std::ldexp(1.0f, -149), 5, "1.4013e-45"},
        {1e-30f, 5, "1e-30"},
        // Zeros and non-finite values as the standard streams write them.
        {-0.0f, 5, "-0"},
        {INFINITY, 5, "inf"},
        {-INFINITY, 5, "-inf"},
        {NAN, 5, "nan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G(c.v, c.p), c.text) << c.v << " p=" << c.p;
}

TEST(Numar, Fix) {
    struct Case {
        float v;
        int p;
        const char* text;
    };
    const Case cases[] = {
        {1, 3, "1.000"},         {0, 3, "0.000"},
        {-12.9f, 3, "-12.900"},  {2.0625f, 3, "2.063"},
        {0.0005f, 3, "0.001"},   {0.99951f, 3, "1.000"},
        {-0.0001f, 3, "-0.000"}, {1e20f, 3, "100000002004087734272.000"},
        {3.5f, 0, "4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(F(c.v, c.p), c.text) << c.v << " p=" << c.p;
}
