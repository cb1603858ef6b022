// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The fault matrix's allocator: memory that cannot be had, on demand. While gPragAlocare is set,
// every allocation of at least that many bytes fails as it would on a machine without the
// memory. It also keeps the largest request. In a file of its own, so that no caller sees the
// pairing of malloc and free inlined.
#include <cstddef>
#include <cstdlib>
#include <new>

size_t gPragAlocare = 0;
size_t gCeaMaiMare = 0; // the largest allocation asked for since it was last set to 0

void* operator new(size_t n) {
    if (n > gCeaMaiMare) gCeaMaiMare = n;
    if (gPragAlocare && n >= gPragAlocare) throw std::bad_alloc();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
