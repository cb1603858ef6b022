// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The fault matrix's system calls: a signal in the middle of a write, on demand. The program's
// pwrite and fsync come here (the executable's own definitions come first), and go on to the
// system's unless a row asked for the signal.
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>

// A signal to raise half way through the next pwrite of more than 64 bytes, once; 0: none.
volatile int gSemnalLaScriere = 0;
// SIGKILL at the next fsync: the process dies before a save's file takes its name.
volatile bool gUcideLaFsync = false;

extern "C" ssize_t pwrite(int fd, const void* buf, size_t n, off_t poz) {
    const int s = gSemnalLaScriere;
    if (s && n > 64) {
        gSemnalLaScriere = 0;
        const ssize_t k = syscall(SYS_pwrite64, fd, buf, n / 2, poz);
        raise(s);
        return k;
    }
    return syscall(SYS_pwrite64, fd, buf, n, poz);
}

extern "C" int fsync(int fd) {
    if (gUcideLaFsync) raise(SIGKILL);
    return int(syscall(SYS_fsync, fd));
}
