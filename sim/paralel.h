// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The acceleration pass of a step on several threads.
//
// Each body's acceleration is a chain of polar sums over the other bodies in list order, from
// the positions at the start of the step, and no chain depends on another. The pass hands whole
// bodies to the threads: every chain runs complete on one thread in exactly the serial order,
// so the results are the same bits as CLista::ForAll(CorpCalculeazaAcceleratia) gives.
//
// The threads are a persistent pool started at the first pass that needs it; between passes they
// sleep, each on a condition variable of its own, so a paused simulation or an open dialog costs
// them nothing. Only one thread may run passes.
#pragma once

#include "util/lista.h"

// Threads a pass may use, the calling one included: GRAVIX_THREADS from the environment when it
// is a whole number from 1 up (at most kFireMaxime), else the machine's cores. 1 is the serial
// pass. A build without threads always says 1.
int FireAcceleratie();

// Lists shorter than this stay on the calling thread: below it, waking threads costs more than
// they save, the more so on a machine busy with other work (figures in docs/performance.md).
constexpr int kPragParalel = 32;
// A pass wakes one more thread for every this many bodies, up to the thread count.
constexpr int kCorpuriPeFir = 6;
constexpr int kFireMaxime = 256;

// Chooses the thread count and the threshold in place of the environment and kPragParalel (tests
// and benchmarks); iFire 0 goes back to the environment. The pool restarts at the next pass.
void SeteazaFireAcceleratie(int iFire, int iPrag = kPragParalel);

// Deviation: quit-mid-frame
// A check the pass makes on the calling thread before it starts and every few milliseconds
// while it runs (null: none). When it answers true, the pass takes no further body and
// AcceleratiaIntrerupta() is true until the next pass begins: the bodies whose acceleration was
// not computed keep the old one, so the caller must not move the bodies after such a pass. A
// list of 32 767 bodies takes seconds a pass; the main loop stops on the user's quit.
void SeteazaVerificareOprire(bool (*f)());
bool AcceleratiaIntrerupta();

// Runs f(pContext, i) for every i from 0 to n - 1 on the pool, each call whole on one thread, in
// no set order; returns when all are done. False, having done nothing, when the calling thread is
// to do them itself: n below the threshold, or a single thread. Other sums over the bodies (the
// energy panel's pairs) use it, so that they never start threads of their own.
bool RuleazaPeFire(int n, void (*f)(void*, int), void* pContext);

// The pass itself, as CLista::ForAllParalel calls it (declared in util/vizitatori.h):
//   bool CorpuriCalculeazaAcceleratiaParalel(CLista<CCorp>* pCorpuri);
// It returns false, having done nothing, when the serial pass of CLista::ForAll is to run
// instead: for lists below the threshold. A list above it on one thread runs here, serially
// and in list order, with the check.
