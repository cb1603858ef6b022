// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Keyboard, clock, memory and file services of the machine the program was written for.
// Names that would clash with the C library live in namespace dos.
#pragma once
#include <cstdint>
#include <ctime>

// The PC keyboard buffer: 15 keys; an extended key is a 0 followed by its scan code.
int kbhit();
int getch();
void delay(unsigned milliseconds);
long coreleft(); // bytes still free for allocation, from the platform (cached, cheap)

// Directory search in the current directory. Regular, non-hidden files whose names match the
// pattern case-insensitively, sorted by name, names exactly as on disk. 0 on success.
struct ffblk {
    char ff_name[256];
    long ff_fsize;
    void* ff_reserved; // the search state, owned by the platform until the search ends
};
int findfirst(const char* pattern, ffblk* blk, int attrib);
int findnext(ffblk* blk);

namespace dos {
long time();                  // calendar time in whole seconds, through the platform clock
uint64_t clock_ms();          // milliseconds of a steady clock, for steady mode's pacing
int remove(const char* path); // 0 on success
void srand(unsigned seed);
int rand(); // 0..32767
constexpr int RAND_MAX_15 = 32767;
} // namespace dos
