// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// What the three dialogs share: the waits around a dialog, closing it, retitling it, and the
// world files they read and write.
#pragma once

class CAplicatie;
class CFereastra;
class CMouse;

namespace dialog {

// Waits while the left button is down, then drops the keys waiting in the buffer, so that the
// press or key that opened or closed a dialog never acts twice.
void AsteaptaEliberarea(CMouse& m);
// Drops the waiting keys: at most what a full buffer holds, so that a closed window (a key
// forever) cannot keep the dialog here.
void GolesteTastatura();

// Ends the kernel run of the dialog that owns this window.
void Inchide(CFereastra* f);
// A new title for the dialog window, and the whole dialog drawn again over it.
void Retitleaza(CFereastra* f, const char* sTitlu);

// The world under this name in the current directory; false when nothing (or not all of it)
// could be written, the name included: a name holding a control character is refused.
bool SalveazaLumea(const char* sNume, CAplicatie& a);
// The world of this file in place of the application's; false when the file is refused, and
// the application is then exactly as it was.
bool DeschideLumea(const char* sNume, CAplicatie& a);

} // namespace dialog
