// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Services of the host system shared by the backends and the tests.
#pragma once
#include <signal.h>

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

// Deviation: quit-signals
// SIGHUP, SIGINT, SIGQUIT and SIGTERM end the program as closing its window does: the handler
// only notes the signal, and the next poll of the keyboard or mouse closes the window. Installed
// by initgraph.
void install_quit_signals();
// A quit signal has arrived.
bool quit_signalled();
// Closes the window once a quit signal has arrived (the core's polls call it).
void take_quit_signal();
// Forgets a quit signal (a fresh core: core_reset).
void clear_quit_signal();

// While one lives, every catchable signal whose default ends the process is held on the calling
// thread (the faults of the thread itself, SIGSEGV and the like, are not held); a signal that
// arrives meanwhile is delivered when it goes. Threads started while one lives hold them for
// good: the signals then always reach the program's own thread.
class HeldSignals {
  public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

  private:
    sigset_t old_;
    bool held_;
};

} // namespace gx
