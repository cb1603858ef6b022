// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "app/cmdline.h"

int main(int argc, char** argv) {
    return cmdline::run(argc, argv);
}
