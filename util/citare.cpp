// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "util/citare.h"

#include <cstdio>

// Builds the quoted form in one pass over the bytes, opening a quoted run only when a plain byte
// needs it and closing it before anything that must stand outside the quotes.
std::string CiteazaNume(const std::string& nume) {
    std::string r;
    bool deschis = false; // inside '...'
    auto inchide = [&] {
        if (deschis) r += '\'';
        deschis = false;
    };
    // Unsigned, so that bytes from 128 up, as in UTF-8 text, are not negative and taken for
    // control characters.
    for (unsigned char c : nume) {
        if (c < 32 || c == 127) {
            inchide();
            const char* e = c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '\r' ? "\\r" : nullptr;
            char buf[8];
            if (!e) {
                std::snprintf(buf, sizeof buf, "\\%03o", c);
                e = buf;
            }
            r += "$'";
            r += e;
            r += '\'';
        } else if (c == '\'') {
            inchide();
            r += "\\'";
        } else {
            if (!deschis) r += '\'';
            deschis = true;
            r += char(c);
        }
    }
    // Only an empty name leaves r empty.
    if (r.empty()) return "''";
    inchide();
    return r;
}
