// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Clock, pauses, memory, directory search, file removal and the random generator.
#include "platform/dos.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <list>
#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/core.h"
#include "platform/core/system.h"
#include "platform/ui.h"

void delay(unsigned milliseconds) {
    gx::end_mouse_read();
    gx::backend::delay(milliseconds);
}

long coreleft() {
    return gx::backend::free_memory();
}

namespace gx {

bool persist_saved_files() {
    return backend::persist_files();
}

size_t readable_file_bytes() {
    return backend::read_bound();
}

void dialog_made(bool opened) {
    static int open = 0;
    open = opened ? open + 1 : open > 0 ? open - 1 : 0;
    backend::dialog(open > 0);
}

void text_field_drawn(const void* field, bool focused, bool numeric) {
    static const void* current = nullptr;
    if (focused) {
        current = field;
        backend::text_field(numeric ? 2 : 1);
    } else if (field == current) {
        current = nullptr;
        backend::text_field(0);
    }
}

// Deviation: free-memory-figure
long read_mem_available() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kb = 0;
    while (in >> key) {
        if (key == "MemAvailable:") {
            if (!(in >> kb) || kb < 0) return 0;
            return kb > LONG_MAX / 1024 ? LONG_MAX : long(kb * 1024);
        }
        in.ignore(1 << 20, '\n');
    }
    return 0;
}

// Deviation: free-memory-figure
long system_free_memory() {
    // The program asks thousands of times a frame; the figure is read a few times a second.
    using clock = std::chrono::steady_clock;
    static clock::time_point last{};
    static long cached = 0;
    static bool have = false;
    clock::time_point now = clock::now();
    if (!have || now - last > std::chrono::milliseconds(250)) {
        cached = read_mem_available();
        last = now;
        have = true;
    }
    return cached;
}

bool wildcard_match(const char* pat, const char* name) {
    // '*' any run, '?' any one character, everything else compared without case.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pat == '*') {
            star = pat++;
            resume = name;
        } else if (*pat && (*pat == '?' || std::tolower((unsigned char)*pat) ==
                                               std::tolower((unsigned char)*name))) {
            ++pat;
            ++name;
        } else if (star) {
            pat = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pat == '*')
        ++pat;
    return *pat == 0;
}

constexpr size_t MAX_LISTED = 32767;

// Deviation: directory-search
std::vector<DirEntry> list_directory(const char* dir, const char* pattern) {
    std::vector<DirEntry> out;
    if (!pattern) return out;
    DIR* d = opendir(dir);
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.') continue; // hidden on this system
        if (std::strlen(n) >= sizeof(ffblk::ff_name)) continue;
        if (!wildcard_match(pattern, n)) continue;
        std::string path = std::string(dir) + "/" + n;
        struct stat st;
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue; // follows links
        out.push_back({n, long(st.st_size > LONG_MAX ? LONG_MAX : st.st_size)});
    }
    closedir(d);
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
        int c = strcasecmp(a.name.c_str(), b.name.c_str());
        return c != 0 ? c < 0 : a.name < b.name;
    });
    // Deviation: directory-list-cap
    // The lists that show a search count their items in 16 bits: the first 32 767 names.
    if (out.size() > MAX_LISTED) out.resize(MAX_LISTED);
    return out;
}

} // namespace gx

namespace {

// Searches the program started and has not finished. ffblk only points at its state, and a
// pointer found there is used only if it is one of these, so a stale or garbage ff_reserved
// cannot be followed. The list is bounded: an abandoned search is dropped eventually.
struct Search {
    std::vector<gx::DirEntry> names;
    size_t next = 0;
};
std::list<Search>& searches() {
    static std::list<Search>* s = new std::list<Search>();
    return *s;
}
constexpr size_t MAX_SEARCHES = 32;

Search* find_search(void* p) {
    for (Search& s : searches())
        if (&s == p) return &s;
    return nullptr;
}

void end_search(ffblk* blk) {
    std::list<Search>& all = searches();
    for (auto it = all.begin(); it != all.end(); ++it)
        if (&*it == blk->ff_reserved) {
            all.erase(it);
            break;
        }
    blk->ff_reserved = nullptr;
}

int deliver(ffblk* blk, Search* s) {
    if (s->next >= s->names.size()) {
        end_search(blk);
        return -1;
    }
    const gx::DirEntry& e = s->names[s->next++];
    std::memcpy(blk->ff_name, e.name.c_str(), e.name.size() + 1);
    blk->ff_fsize = e.size;
    return 0;
}

} // namespace

int findfirst(const char* pattern, ffblk* blk, int) {
    if (!blk) return -1;
    std::list<Search>& all = searches();
    if (all.size() >= MAX_SEARCHES) all.pop_front();
    gx::backend::refresh_files();
    all.push_back(Search{gx::list_directory(".", pattern), 0});
    blk->ff_reserved = &all.back();
    blk->ff_name[0] = 0;
    blk->ff_fsize = 0;
    return deliver(blk, &all.back());
}

// Deviation: directory-search
int findnext(ffblk* blk) {
    if (!blk) return -1;
    Search* s = find_search(blk->ff_reserved);
    if (!s) return -1;
    return deliver(blk, s);
}

namespace dos {

long time() {
    return gx::backend::time_s();
}

uint64_t clock_ms() {
    return gx::backend::clock_ms();
}

// Deviation: scratch-files-regular-only
// A file, as the DOS call removed: never a directory (an empty one would go), and never a link
// or anything else that was planted under the name.
int remove(const char* path) {
    struct stat st;
    if (!path || lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return unlink(path) == 0 ? 0 : -1;
}

// The generator of the C standard's example: reproducible everywhere, 15 bits out.
void srand(unsigned seed) {
    gx::core().rand_next = seed;
}

int rand() {
    uint32_t& next = gx::core().rand_next;
    next = next * 1103515245u + 12345u;
    return int((next / 65536u) % 32768u);
}

} // namespace dos
