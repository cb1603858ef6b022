// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Services of the host system shared by the backends and the tests.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace gx {

struct DirEntry {
    std::string name;
    long size;
};

// The regular, non-hidden files of dir whose names match pattern ('*', '?') without regard to
// case, sorted by name without case (ties by exact name); names kept as on disk.
std::vector<DirEntry> list_directory(const char* dir, const char* pattern);
bool wildcard_match(const char* pattern, const char* name);

// After a file is saved: the backend makes it last (see backend::persist_files). False when
// it could not.
bool persist_saved_files();

// The largest file the program reads whole (the world readers refuse a larger one before
// reading it): the backend's bound (see backend::read_bound).
size_t readable_file_bytes();

// MemAvailable of /proc/meminfo in bytes, clamped to a long; 0 when unknown.
long read_mem_available();
// The same, cached for a quarter of a second.
long system_free_memory();

} // namespace gx
