// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "util/vizitatori.h"

CContextVizitare* pContextApl = nullptr;
