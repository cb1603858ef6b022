// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The world reader over arbitrary bytes. Both readers (the streams' extraction and the text one
// the files go through) must agree on every input, down to the bits of every float, and so must
// the file reader given the same bytes as a file; the same file made far larger than the largest
// world (sparse, up to a terabyte over) is refused without being read. A world they accept, once
// saved and read back, must keep its numbers through further saves.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/scripted.h"
#include "worldfile/worldfile.h"

namespace {

bool Egal(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool Egal(const CPunct& a, const CPunct& b) {
    return Egal(a.x, b.x) && Egal(a.y, b.y);
}

bool Egale(const CLume& a, const CLume& b) {
    if (!Egal(a.fZoom, b.fZoom) || !Egal(a.cOrigine, b.cOrigine)) return false;
    if (a.cCorpuri.iNumar != b.cCorpuri.iNumar) return false;
    int ia = -1, ib = -1, k = 0;
    CElementLista<CCorp>* f = b.cCorpuri.pCap;
    for (CElementLista<CCorp>* e = a.cCorpuri.pCap; e; e = e->pUrmator, f = f->pUrmator, k++) {
        const CCorp &x = *e->pElement, &y = *f->pElement;
        if (e->pElement == a.pCorpFollow) ia = k;
        if (f->pElement == b.pCorpFollow) ib = k;
        if (!Egal(x.fMasa, y.fMasa) || !Egal(x.cPozitie, y.cPozitie) ||
            !Egal(x.cViteza.cAplicare, y.cViteza.cAplicare) ||
            !Egal(x.cViteza.fDirectie, y.cViteza.fDirectie) ||
            !Egal(x.cViteza.fModul, y.cViteza.fModul) || !Egal(x.fRaza, y.fRaza) ||
            x.iCuloare != y.iCuloare || x.iCuloareContur != y.iCuloareContur ||
            x.cTrail.cPuncte.iNumar != y.cTrail.cPuncte.iNumar)
            return false;
        CElementLista<CPunct>* q = y.cTrail.cPuncte.pCap;
        for (CElementLista<CPunct>* p = x.cTrail.cPuncte.pCap; p; p = p->pUrmator, q = q->pUrmator)
            if (!Egal(*p->pElement, *q->pElement)) return false;
    }
    return ia == ib;
}

std::string Text(const CLume& l) {
    std::ostringstream o;
    Salveaza(o, l);
    return o.str();
}

std::string sDosar;
int fdDosar = -1, fdAcasa = -1;

void Curata() {
    std::error_code ec;
    if (!sDosar.empty()) std::filesystem::remove_all(sDosar, ec);
}

// The body writer leaves "save.tmp" in the current directory: while writing, that is a
// directory of the target's own, and the fuzzer's paths keep their meaning outside it.
struct InDosar {
    InDosar() {
        if (fdDosar >= 0 && ::fchdir(fdDosar) != 0) std::abort();
    }
    ~InDosar() {
        if (fdAcasa >= 0 && ::fchdir(fdAcasa) != 0) std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string t = (std::filesystem::temp_directory_path() / "gravix-fuzz-XXXXXX").string();
    if (::mkdtemp(&t[0])) {
        sDosar = t;
        fdDosar = ::open(t.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        fdAcasa = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        std::atexit(Curata);
    }
    script::reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CLume a, b;
    const bool bA = DeschideText(text, a);
    std::istringstream in(text);
    const bool bB = bool(Deschide(in, b));
    if (bA != bB || (bA && !Egale(a, b))) std::abort();
    InDosar d;
    {
        int fd = ::open("f.gvx", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, data, size) != ssize_t(size) || ::close(fd) != 0) std::abort();
        CLume f;
        if (DeschideLume("f.gvx", f) != bA || (bA && !Egale(a, f))) std::abort();
        if (size > 0 && (data[0] & 1)) {
            const off_t mare = off_t(kLumeMaxOcteti) + 1 + (off_t(data[size - 1]) << 32);
            if (::truncate("f.gvx", mare) != 0) std::abort();
            CLume g;
            if (DeschideLume("f.gvx", g) || g.cCorpuri.iNumar != 0) std::abort();
        }
        ::unlink("f.gvx");
    }
    if (!bA || a.cCorpuri.iNumar > 16) return 0; // each body written costs a scratch file
    const std::string t1 = Text(a);
    CLume c;
    if (!DeschideText(t1, c)) std::abort();
    // Saving rounds once and for all: what a saved world reads back into saves and reads back
    // into the same numbers. (Not always the same text: a value just above 1e-4 is written in
    // fixed notation as 0.0001, which reads back as the float just below 1e-4, written 1e-04.)
    CLume e;
    if (!DeschideText(Text(c), e) || !Egale(c, e)) std::abort();
    return 0;
}
