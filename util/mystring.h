// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// A small owning string of 8-bit characters: created, read and destroyed, never changed.
#pragma once
#include <cstdint>

class mystring {
  public:
    int16_t iDim; // buffer size: text length + 1
    char* pSir;   // the text and its terminating zero; owned

    explicit mystring(int); // the empty string; the argument is not used
    mystring(const char* s);
    mystring(const mystring& s);
    ~mystring();
    mystring& operator=(const mystring&) = delete;
};

int length(const mystring& s);
char* sir(mystring& s); // the string's own buffer, valid while the string lives
const char* sir(const mystring& s);
mystring operator+(const mystring& s, const char* t);
