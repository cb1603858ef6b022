// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "util/mystring.h"

#include <cstring>

// Each constructor allocates a buffer of iDim bytes, terminator included, which the destructor
// frees; concatenation builds a new string and leaves both operands unchanged.
mystring::mystring(int) : iDim(1), pSir(new char[1]) {
    pSir[0] = 0;
}

mystring::mystring(const char* s) {
    iDim = static_cast<int16_t>(std::strlen(s) + 1);
    pSir = new char[iDim];
    std::memcpy(pSir, s, iDim);
}

mystring::mystring(const mystring& s) : iDim(s.iDim), pSir(new char[s.iDim]) {
    std::memcpy(pSir, s.pSir, iDim);
}

mystring::~mystring() {
    delete[] pSir;
}

int length(const mystring& s) {
    return s.iDim - 1;
}

char* sir(mystring& s) {
    return s.pSir;
}

const char* sir(const mystring& s) {
    return s.pSir;
}

mystring operator+(const mystring& s, const char* t) {
    size_t n = std::strlen(t);
    mystring r(0);
    delete[] r.pSir;
    // s.iDim already counts the one terminator needed: "ab" + "cd" gives 3 + 2 = 5.
    r.iDim = static_cast<int16_t>(s.iDim + n);
    r.pSir = new char[r.iDim];
    std::memcpy(r.pSir, s.pSir, s.iDim - 1);
    // Starts where the terminator of s would stand; the extra byte copied is the terminator of t.
    std::memcpy(r.pSir + s.iDim - 1, t, n + 1);
    return r;
}
