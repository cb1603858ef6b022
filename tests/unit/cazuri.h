// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Tables of cases. A row is a Caz: what goes in, what is expected, and optionally a name; one
// Cazuri loop checks every row, each inside a trace that names it, so a failure says which row
// it was. A row without a name is named by its input as GoogleTest prints it.
//
//   const Caz<const char*, int> kCazuri[] = {{"KeyA", HID_A}, {"F13", 0, "past F12"}};
//   Cazuri(kCazuri, [](const char* cod, int hid) { EXPECT_EQ(hid_of_dom_code(cod), hid); });
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>

template <class Intrare, class Asteptat> struct Caz {
    Intrare intrare;
    Asteptat asteptat;
    const char* nume = nullptr; // printed with every failure of the row; default: the input
};

// The input as a failure names it: text as itself, anything else as GoogleTest prints it.
template <class T> std::string NumeIntrare(const T& v) {
    if constexpr (std::is_same_v<std::decay_t<T>, const char*> ||
                  std::is_same_v<std::decay_t<T>, char*>)
        return v ? '"' + std::string(v) + '"' : "(null)";
    else if constexpr (std::is_same_v<T, std::string>)
        return '"' + v + '"';
    else
        return testing::PrintToString(v);
}

template <class Intrare, class Asteptat, size_t N, class Verifica>
void Cazuri(const Caz<Intrare, Asteptat> (&cazuri)[N], Verifica verifica) {
    for (const Caz<Intrare, Asteptat>& c : cazuri) {
        SCOPED_TRACE(c.nume ? std::string(c.nume) : NumeIntrare(c.intrare));
        verifica(c.intrare, c.asteptat);
    }
}
