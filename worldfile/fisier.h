// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Whole-file reads and writes with every failure reported: the program's one way of writing a
// file. No open waits: a pipe or a device is seen for what it is before anything is read or
// written.
#pragma once
#include <cstddef>
#include <string>

enum class TipFisier {
    // A file the user keeps, under the name the user gave.
    Pastrat,
    // A scratch file of the program's own ("save.tmp", "viz.tmp"): used only while it is a
    // regular file of one name; a symbolic link, a hard link or anything else under its name is
    // left alone and the call fails.
    Scratch,
};

// Writes text to the named file; false on any failure.
//
// Pastrat: a regular file or a new name is replaced atomically through a hidden temporary file
// in the same directory (written, flushed to disk, renamed over the target) that takes the old
// file's permissions and, where the system allows, its owner and group. A symbolic link is
// followed to the file it names. A file with more than one name, or one in a directory that
// allows no new file, is written in place with its old content kept in memory: on any failure
// the old content is written back and checked, so the file ends wholly new or wholly as it was.
// Refused: a file the user may not write, a directory, a pipe or a socket. A device is written
// to as it is. On every failure the temporary file is removed.
//
// Scratch: written in place, created when absent.
bool ScrieFisier(const char* nume, const std::string& text, TipFisier tip);

// The whole content of a regular file of at most nMax bytes (a Scratch file also not through a
// link). False, with text empty, when it cannot be opened, is anything but a regular file, is
// larger than nMax, changes size while it is read, or its memory cannot be had.
bool CitesteFisier(const char* nume, std::string& text, size_t nMax, TipFisier tip);
