// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The program's recording table, in every build (a browser build made without giflib has no
// recorder).
#include "platform/core/record.h"

namespace {
record::Table g_table = nullptr;
}

namespace record {
void set_table(Table t) {
    g_table = t;
}
} // namespace record

namespace gx::rec {
record::Table table() {
    return g_table;
}
} // namespace gx::rec
