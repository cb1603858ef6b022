// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The file service: every host file operation the program makes on its worlds and scratch
// files, each with every failure reported. No open waits: a pipe or a device is seen for what it
// is before anything is read or written. While a file is being written, every catchable
// terminating signal is held (gx::HeldSignals), so that whatever signal comes, the file holds
// either its old bytes or the new ones.
#pragma once
#include <cstddef>
#include <string>

namespace gx::files {

enum class Kind {
    // A file the user keeps, under the name the user gave.
    Kept,
    // A scratch file of the program's own (kScratchNames) in the working directory. Only a file
    // that this run created under the name, and that nobody has changed since this run last
    // wrote it, is written, read or removed; anything else under the name (the user's own file,
    // a link, a hard link, a pipe, a directory) is left alone and the call fails.
    Scratch,
};

// The scratch files of the working directory: the trail's pass of the body writer and the
// world parked during a preview.
constexpr const char* kScratchNames[] = {"save.tmp", "viz.tmp"};

// Writes text to the named file; false on any failure.
//
// Kept: a regular file or a new name is replaced atomically: the text goes to an unnamed file in
// the target's directory (where the file system has them; else to a hidden ".gravix-XXXXXX" file
// locked while it is written), is flushed to disk, and only then takes the target's name, with
// the old file's permissions and, where the system allows, its owner and group. A symbolic link
// is followed, relative to its own directory and however long the path, to the file it names; a
// dangling link creates that file (the link stays). A file with more than one name, or one in a
// directory that allows no new file, is written in place with its old content kept in memory:
// on any failure the old content is written back and checked, so the file ends wholly new or
// wholly as it was. Refused: a scratch name of the working directory (however it is reached), a
// file the user may not write, a directory, a pipe or a socket. A device is written to as it is.
// On every failure the temporary file is removed. Hidden temporary files that an earlier run
// left in the directory (not locked by a writer, untouched for a minute) are removed.
//
// Scratch: written in place; created (never replacing anything) when the name is free.
bool write(const char* name, const std::string& text, Kind kind);

// The whole content of a regular file of at most max bytes (a Scratch file: see Kind). False,
// with text empty, when it cannot be opened, is anything but a regular file, is larger than max,
// changes size while it is read, or its memory cannot be had.
bool read(const char* name, std::string& text, size_t max, Kind kind);

// Removes the named scratch file if this run created it and it is still as this run left it;
// anything else under the name stays.
void remove_scratch(const char* name);

// Whether a file named on the command line can be read as a world, without waiting on a pipe or
// a device: 0 for a regular file that opens for reading, else the errno value that says why
// (EISDIR for a directory), or -1 for anything else that is not a regular file.
int check_readable(const char* name);

// Makes the directory and any missing parents. 0 once it exists as a directory, else the errno
// value of the failure (ENOTDIR where the name is taken by something else).
int make_directories(const char* dir);

} // namespace gx::files
