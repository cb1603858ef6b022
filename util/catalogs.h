// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The compiled catalogs built into the program: po/LANG.po compiled by msgfmt into a .mo file,
// whose bytes the build writes into a generated source (util/embed-catalogs.cmake).
#pragma once
#include <cstddef>

namespace gx {

struct EmbeddedCatalog {
    const char* code;        // the .po file's name: "en"
    const unsigned char* mo; // the GNU .mo file's bytes
    std::size_t size;
};

extern const EmbeddedCatalog kEmbeddedCatalogs[];
extern const std::size_t kEmbeddedCatalogCount;

} // namespace gx
