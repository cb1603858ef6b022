// Whole-file reads and writes with every failure reported: the program's one way of writing a
// file.
#pragma once
#include <string>

// Writes text to the named file. Atomic: a regular file or a new name is replaced through a
// hidden temporary file in the same directory (written, flushed to disk, renamed over the
// target), keeping an existing file's permissions; a symbolic link is followed; a device or
// pipe, or a writable file in a directory that allows no new file, is written in place. Direct: the
// file is created or truncated and written, for scratch files nobody keeps. False on any failure;
// the temporary file never stays behind.
bool ScrieFisier(const char* nume, const std::string& text, bool bAtomic);

// The whole content of a regular file (or anything readable but a directory). False when it
// cannot be opened or read.
bool CitesteFisier(const char* nume, std::string& text);
