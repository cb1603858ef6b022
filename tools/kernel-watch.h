// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Which event kernels are alive, for tools and tests that check or drive the open dialog, and
// a hook for the moments the program waits for a key with none queued.
#pragma once
#include <functional>
#include <vector>

class CKernel;
class CFereastra;

namespace watch {

// Kernels still running (iDone not yet set), oldest first; the open dialog's is the last. A
// kernel whose run has ended is left out: its destructor polls while it takes the controls down.
std::vector<CKernel*> kernels();
CKernel* top();
// The window of the open dialog (its first control), or null.
CFereastra* window();
// A control of the open dialog by identifier, as a window, or null.
CFereastra* control(int id);
// Runs when getch finds no key queued (the scripted backend's key-wait hook); it may queue
// one instead of the window closing. Empty to remove.
void on_key_wait(std::function<void()> hook);

} // namespace watch
