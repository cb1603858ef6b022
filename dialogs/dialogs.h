// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The three modal dialogs the main loop opens.
#pragma once

class CAplicatie;
class CCorp;

// iAdauga 1: add a new body at the pointer (pCorp null); 0: modify, delete or follow pCorp.
void FerAdauga(CAplicatie* pApl, int iAdauga, CCorp* pCorp);
void FerSalveaza(CAplicatie* pApl);
void FerDeschide(CAplicatie* pApl);
