// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The signals that end the program: the quit signals as a closed window, and every terminating
// signal held while a file is written.
#include <pthread.h>
#include <signal.h>

#include "platform/core/core.h"
#include "platform/core/system.h"

namespace {

volatile sig_atomic_t gQuit = 0;

void on_quit(int) {
    gQuit = 1;
}

const int kQuitSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// Every signal whose default action ends the process and that another process can send; the
// faults of the thread itself are left out (holding them is undefined).
sigset_t terminating() {
    sigset_t s;
    sigemptyset(&s);
    for (int sig : {
             SIGHUP,
             SIGINT,
             SIGQUIT,
             SIGTERM,
             SIGPIPE,
             SIGALRM,
             SIGUSR1,
             SIGUSR2,
             SIGPROF,
             SIGVTALRM,
             SIGXCPU,
             SIGXFSZ,
             SIGIO,
#ifdef SIGPWR
             SIGPWR,
#endif
#ifdef SIGSTKFLT
             SIGSTKFLT,
#endif
         })
        sigaddset(&s, sig);
#if defined(SIGRTMIN) && defined(SIGRTMAX)
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; sig++)
        sigaddset(&s, sig);
#endif
    return s;
}

} // namespace

namespace gx {

// Deviation: quit-signals
void install_quit_signals() {
    for (int sig : kQuitSignals) {
        struct sigaction a {};
        a.sa_handler = on_quit;
        sigemptyset(&a.sa_mask);
        a.sa_flags = SA_RESTART;
        sigaction(sig, &a, nullptr);
    }
}

bool quit_signalled() {
    return gQuit != 0;
}

void clear_quit_signal() {
    gQuit = 0;
}

void take_quit_signal() {
    if (gQuit && !core().closed) close_window();
}

HeldSignals::HeldSignals() {
    sigset_t s = terminating();
    held_ = pthread_sigmask(SIG_BLOCK, &s, &old_) == 0;
}

HeldSignals::~HeldSignals() {
    if (held_) pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

} // namespace gx
