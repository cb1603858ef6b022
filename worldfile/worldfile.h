// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// World files: a text file of numbers, one record per line, each line ended by CR LF.
//
//   zoom                      (precision 6)
//   origin x, origin y
//   N                         the body count
//   N body records            mass / x y / velocity point x y / direction magnitude / radius /
//                             K / K trail points x y, oldest first / fill outline
//   followed index            0-based position in the file, -1 for none
//
// Floats use FormatGeneral (worldfile/numar.h) with precision 5, the zoom with 6. Readers take
// numbers with the streams' formatted extraction, so any white space separates them and CR LF
// and bare LF read alike, and also the words "inf", "-inf" and "nan" that the writer prints for
// values that are not finite; what follows the followed index is not read.
//
// Every reader reports failure by leaving its stream failed (a bad number, an early end, a
// negative count, a count or number out of range). The world readers read into a separate world
// and change their target only once the whole file has been read.
#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>

#include "sim/corp.h"
#include "sim/punct.h"
#include "util/lista.h"

class CAplicatie;

// What a world file holds, apart from any application: a world read for a preview, or the
// application's own world parked while another one is shown. Owns its bodies. Starts as zoom 1,
// origin (0, 0), no bodies.
class CLume {
  public:
    float fZoom;
    CPunct cOrigine;
    CLista<CCorp> cCorpuri;
    CCorp* pCorpFollow; // an element of cCorpuri, or null

    CLume();
    ~CLume();
    CLume(const CLume&) = delete;
    CLume& operator=(const CLume&) = delete;
};

// Exchanges zoom, origin, bodies and followed body between the application and a world; nothing
// is copied, so swapping twice restores both exactly (the same body objects). A preview:
//   SalveazaCopie("viz.tmp", app);              // the scratch copy, kept in case of a crash
//   CLume l;
//   if (DeschideLume(nume, l)) {
//       SchimbaLumea(app, l);                   // show l; the current world waits in l
//       ...draw...
//       SchimbaLumea(app, l);                   // back, untouched; l frees the previewed one
//   }
void SchimbaLumea(CAplicatie& a, CLume& l);

// --- Writers. None changes what it writes. ---
std::ostream& Salveaza(std::ostream& o, const CPunct& p);  // "x y"
std::ostream& Salveaza(std::ostream& o, const CVector& v); // the point line, "dir mod"
std::ostream& Salveaza(std::ostream& o, const CTrail& t);  // K, then the points head first
// One body record. Its trail passes through the scratch file "save.tmp" of the current
// directory (written newest first, read back through CTrail::Adauga), so the record holds the
// trail oldest first with every point rounded as the file rounds it and points that rounding
// moves into their predecessor's cell dropped. "save.tmp" is left holding the trail of the last
// body written. When "save.tmp" cannot be written or read back, or the name holds anything but
// the file this run made there (the user's own file, a link, a pipe, a directory), the same pass
// is made in memory and the name is left alone: the record is the same either way.
std::ostream& Salveaza(std::ostream& o, const CCorp& c);
std::ostream& Salveaza(std::ostream& o, const CAplicatie& a); // a whole world file
std::ostream& Salveaza(std::ostream& o, const CLume& l);

// The world as "s" saves it, with every trail left out (each written as a count of 0): what a
// share link holds. Made in memory: an empty trail needs no pass through "save.tmp".
std::string TextFaraTrail(const CAplicatie& a);
std::string TextFaraTrail(const CLume& l);

// --- Readers. ---

// The largest world file the writer can produce, and so the largest file a reader takes: 32 767
// bodies (the largest count the program keeps), each with a full trail of 400 points, every
// number at its longest. A float at precision 5 takes at most 13 characters ("-123456.12345"),
// at precision 6 (the zoom) 15; a 16-bit integer 6. Lines end in CR LF.
//   zoom 15 + 2, origin 13 + 1 + 13 + 2, count 5 + 2, followed index 6 + 2    =         61
//   a body: mass 15, position 29, velocity 29 + 29, radius 15, K 3 + 2,
//           400 points x 29, colours 6 + 1 + 6 + 2                             =     11 737
//   in all 61 + 32 767 x 11 737                                               = 384 586 340
// A larger file (or anything but a regular file) is refused before any of it is read.
constexpr int kCorpuriMax = 32767;
constexpr size_t kCorpMaxOcteti = 15 + 29 + 2 * 29 + 15 + 5 + 400 * 29 + 15;
constexpr size_t kLumeMaxOcteti = 61 + size_t(kCorpuriMax) * kCorpMaxOcteti;
static_assert(kLumeMaxOcteti == 384586340, "the bound worked out above");
std::istream& Deschide(std::istream& i, CPunct& p);  // p changes only when both numbers read
std::istream& Deschide(std::istream& i, CVector& v); // its point, then direction, magnitude
// Empties the trail, reads K and offers K points to Adauga in file order; on failure it holds
// the points read so far.
std::istream& Deschide(std::istream& i, CTrail& t);
// One body record into an existing body: mass, position, velocity, radius, trail, colours. On
// failure the body may be partly read.
std::istream& Deschide(std::istream& i, CCorp& c);
// Reads iUltim + 1 body records (none for iUltim < 0) and inserts them at the front of the
// body list in file order. On failure the list is as it was.
std::istream& Deschide2(std::istream& i, CAplicatie& a, int iUltim);
std::istream& Deschide2(std::istream& i, CLume& l, int iUltim);
// A whole world file. The followed index k (any integer): -1 none; 0 <= k < N that body; k >= N
// or outside the 16-bit range none; any other negative k the first body. On failure the target is
// exactly as it was.
std::istream& Deschide(std::istream& i, CAplicatie& a);
std::istream& Deschide(std::istream& i, CLume& l);

// --- Files, for the dialogs. ---
// Writes the world to the named file; true when it is all on disk, and on false the file is as
// it was (see gx::files::write in platform/core/files.h: atomic replacement, in-place writes
// that undo themselves, refused targets, a scratch name refused). The name is used as given: an
// empty name fails, a name with control characters is accepted if the file system takes it. Memory
// that cannot be had is a failure like any other.
bool SalveazaLume(const char* nume, const CAplicatie& a);
bool SalveazaLume(const char* nume, const CLume& l);
// The world into a scratch file of the program's own ("viz.tmp"): written in place, and only
// while the name is free or holds the file this run made there; false otherwise, nothing
// touched.
bool SalveazaCopie(const char* nume, const CAplicatie& a);
// Reads the named world file; true when it was read whole. On false (cannot open, not a regular
// file, larger than kLumeMaxOcteti, not a well-formed world, no memory for it) the target is
// exactly as it was.
bool DeschideLume(const char* nume, CAplicatie& a);
bool DeschideLume(const char* nume, CLume& l);
// The same from a file's text already in memory.
bool DeschideText(const std::string& text, CLume& l);
