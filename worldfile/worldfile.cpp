// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "worldfile/worldfile.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <istream>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "app/aplicatie.h"
#include "platform/core/files.h"
#include "platform/core/system.h"
#include "worldfile/numar.h"

namespace {

const char kSfarsit[] = "\r\n";                           // world files end their lines with CR LF
const char* const kScratch = gx::files::kScratchNames[0]; // "save.tmp"
using gx::files::Kind;

// --- Writing: everything is formatted into a string, which goes to a stream or a file whole.

void Numar(std::string& o, float v, int p) {
    char buf[kNumarMax];
    o.append(buf, size_t(FormatGeneral(buf, v, p)));
}

void Linie(std::string& o, float v) {
    Numar(o, v, 5);
    o += kSfarsit;
}

void Intreg(std::string& o, int v) {
    o += std::to_string(v);
}

// One point line into buf; returns its length.
int LiniePunct(char* buf, const CPunct& p) {
    int n = FormatGeneral(buf, p.x, 5);
    buf[n++] = ' ';
    n += FormatGeneral(buf + n, p.y, 5);
    buf[n++] = '\r';
    buf[n++] = '\n';
    return n;
}

constexpr int kLiniePunctMax = 2 * kNumarMax + 3;

void Scrie(std::string& o, const CPunct& p) {
    char buf[kLiniePunctMax];
    o.append(buf, size_t(LiniePunct(buf, p)));
}

void Scrie(std::string& o, const CVector& v) {
    Scrie(o, v.cAplicare);
    Numar(o, v.fDirectie, 5);
    o += ' ';
    Numar(o, v.fModul, 5);
    o += kSfarsit;
}

void Scrie(std::string& o, const CTrail& t) {
    Intreg(o, t.cPuncte.iNumar);
    o += kSfarsit;
    // A trail is most of a file: its lines go to the string a few kilobytes at a time.
    char buf[4096];
    int n = 0;
    for (CElementLista<CPunct>* e = t.cPuncte.pCap; e; e = e->pUrmator) {
        if (n > int(sizeof buf) - kLiniePunctMax) {
            o.append(buf, size_t(n));
            n = 0;
        }
        n += LiniePunct(buf + n, e->pElement ? *e->pElement : CPunct());
    }
    o.append(buf, size_t(n));
}

// The scratch file's text, kept from body to body: one large allocation per body would also
// make the allocator sweep up all the small blocks the trails have just freed.
struct Tampoane {
    std::string scris, citit;
};

void TreceTrail(const CTrail& sursa, CTrail& t, Tampoane& b);

// Without b the trail is left out (an empty one is written), as a share link holds the world.
void Scrie(std::string& o, const CCorp& c, Tampoane* b) {
    // A body is written as from a copy made with the mass constructor; only that constructor's
    // two colour draws show, in the random numbers drawn after it.
    { CCorp copie(1.0f); }
    Linie(o, c.fMasa);
    Scrie(o, c.cPozitie);
    Scrie(o, c.cViteza);
    Linie(o, c.fRaza);
    CTrail t;
    if (b) TreceTrail(c.cTrail, t, *b);
    Scrie(o, t);
    Intreg(o, c.iCuloare);
    o += ' ';
    Intreg(o, c.iCuloareContur);
    o += kSfarsit;
}

void Scrie(std::string& o, const CCorp& c) {
    Tampoane b;
    Scrie(o, c, &b);
}

template <class Lume> void ScrieLume(std::string& o, const Lume& l, bool bTrail = true) {
    Numar(o, l.fZoom, 6); // the stream's initial precision: nothing has changed it yet
    o += kSfarsit;
    Scrie(o, l.cOrigine);
    int n = 0; // the list may hold null elements; the file holds bodies only
    for (CElementLista<CCorp>* e = l.cCorpuri.pCap; e; e = e->pUrmator)
        n += e->pElement != nullptr;
    Intreg(o, n);
    o += kSfarsit;
    int iFollow = -1, k = 0;
    Tampoane b;
    for (CElementLista<CCorp>* e = l.cCorpuri.pCap; e; e = e->pUrmator) {
        if (!e->pElement) continue;
        Scrie(o, *e->pElement, bTrail ? &b : nullptr);
        if (e->pElement == l.pCorpFollow && iFollow < 0) iFollow = k;
        k++;
    }
    Intreg(o, iFollow);
    o += kSfarsit;
}

// About what a world's text takes, so that it grows without copies.
template <class Lume> size_t Marime(const Lume& l) {
    size_t n = 64;
    for (CElementLista<CCorp>* e = l.cCorpuri.pCap; e; e = e->pUrmator)
        n += 128 + (e->pElement ? size_t(e->pElement->cTrail.cPuncte.iNumar) * 24 : 0);
    return n;
}

template <class T> std::ostream& LaStream(std::ostream& o, const T& x) {
    std::string s;
    Scrie(s, x);
    return o.write(s.data(), std::streamsize(s.size()));
}

// --- Reading: the same record logic over a stream or over text in memory.

// The words the writer prints for values that are not finite, after an optional sign; p points
// at the first letter. Returns the letters' end, or null.
// Deviation: non-finite-numbers
const char* Nefinit(const char* p, const char* end, bool neg, float& v) {
    if (end - p < 3) return nullptr;
    if (std::memcmp(p, "inf", 3) == 0) {
        v = neg ? -INFINITY : INFINITY;
        return p + 3;
    }
    if (std::memcmp(p, "nan", 3) == 0) {
        v = neg ? -NAN : NAN;
        return p + 3;
    }
    return nullptr;
}

// An integer as extraction takes it (optional sign, digits), saturated at +-2^30 instead of
// failing when it leaves the range: for the followed index, where any integer is an answer.
constexpr long kIntregMare = 1L << 30;

// Numbers by the streams' formatted extraction, and the non-finite words, which extraction does
// not take.
class SursaStream {
  public:
    explicit SursaStream(std::istream& i) : in(i) {}
    bool Float(float& v) {
        in >> std::ws;
        int c = in.peek();
        bool neg = false;
        if (c == '-' || c == '+') {
            in.get();
            const int d = in.peek();
            if (d != 'i' && d != 'n') {
                in.putback(char(c));
                return bool(in >> v);
            }
            neg = c == '-';
            c = d;
        }
        if (c == 'i' || c == 'n') {
            char b[3] = {};
            in.read(b, 3);
            if (!in || !Nefinit(b, b + 3, neg, v)) return Esec(), false;
            return true;
        }
        return bool(in >> v);
    }
    bool Int(int16_t& v) { return bool(in >> v); }
    bool IntLung(long& v) {
        in >> std::ws;
        bool neg = false;
        int c = in.peek();
        if (c == '-' || c == '+') {
            neg = c == '-';
            in.get();
            c = in.peek();
        }
        if (c < '0' || c > '9') return Esec(), false;
        long n = 0;
        for (; c >= '0' && c <= '9'; c = in.peek()) {
            in.get();
            if (n < kIntregMare) n = n * 10 + (c - '0');
        }
        if (n > kIntregMare) n = kIntregMare;
        v = neg ? -n : n;
        return true;
    }
    void Esec() { in.setstate(std::ios::failbit); }

  private:
    std::istream& in;
};

// The same numbers from text in memory, without the streams' cost: white space as isspace
// knows it in the C locale, then the longest prefix extraction takes (sign, digits, one point,
// an exponent only after a digit), converted as extraction converts it; a prefix that does not
// convert whole, or a float out of range, fails.
class SursaText {
  public:
    SursaText(const char* p, size_t n) : p(p), end(p + n) {}
    bool Float(float& v) {
        if (bFail) return false;
        SareSpatii();
        // One pass over the token: its extent as extraction takes it, and on the way its
        // significant digits D and power of ten e for the common case.
        const char* s = p;
        bool neg = false;
        if (p < end && (*p == '+' || *p == '-')) neg = *p++ == '-';
        if (const char* q = Nefinit(p, end, neg, v)) {
            p = q;
            return true;
        }
        uint64_t D = 0;
        int nCifre = 0, nSemnif = 0, e = 0;
        for (; p < end && Cifra(*p); p++, nCifre++)
            if (D != 0 || *p != '0') Cifra(D, nSemnif, *p);
        if (p < end && *p == '.')
            for (p++; p < end && Cifra(*p); p++, nCifre++, e--)
                if (D != 0 || *p != '0') Cifra(D, nSemnif, *p);
        bool bExponent = true;
        if (nCifre > 0 && p < end && (*p == 'e' || *p == 'E')) {
            p++;
            bool eNeg = false;
            if (p < end && (*p == '+' || *p == '-')) eNeg = *p++ == '-';
            const char* c = p;
            int x = 0;
            for (; p < end && Cifra(*p); p++)
                if (x < 100000) x = x * 10 + (*p - '0');
            bExponent = p > c;
            e += eNeg ? -x : x;
        }
        if (p == s) return Esec(), false;
        if (nCifre > 0 && bExponent && nSemnif <= 19 && Rapid(D, e, neg, v)) return true;
        char buf[64];
        std::string lung;
        const char* t = Copie(s, buf, sizeof buf, lung);
        char* stop = nullptr;
        float r = std::strtof(t, &stop);
        // Deviation: world-read-whole
        if (stop == t || *stop || std::isinf(r)) return Esec(), false;
        v = r;
        return true;
    }
    // A 16-bit integer: any wider value refuses the file.
    bool Int(int16_t& v) {
        long n;
        if (!IntLung(n)) return false;
        if (n < INT16_MIN || n > INT16_MAX) return Esec(), false;
        v = int16_t(n);
        return true;
    }
    bool IntLung(long& v) {
        const char* s = Jeton();
        if (!s) return false;
        bool neg = *s == '-';
        if (*s == '-' || *s == '+') s++;
        if (s == p) return Esec(), false;
        long n = 0;
        for (; s < p; s++)
            if (n < kIntregMare) n = n * 10 + (*s - '0');
        if (n > kIntregMare) n = kIntregMare;
        v = neg ? -n : n;
        return true;
    }
    void Esec() { bFail = true; }

  private:
    const char* p;
    const char* end;
    bool bFail = false;

    static bool Cifra(char c) { return c >= '0' && c <= '9'; }

    static void Cifra(uint64_t& D, int& nSemnif, char c) {
        if (++nSemnif <= 19) D = D * 10 + uint64_t(c - '0');
    }

    // Without strtof: D < 2^53 and |e| <= 22 make D * 10^e one correctly rounded double
    // operation. Rounding that double to float gives strtof's float unless the double sits
    // exactly half way between two floats; that case, and results outside the normal float
    // range, are left to strtof.
    static bool Rapid(uint64_t D, int e, bool neg, float& v) {
        static const double kZece[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (D == 0) {
            v = neg ? -0.0f : 0.0f;
            return true;
        }
        if (D >= (uint64_t(1) << 53) || e < -22 || e > 22) return false;
        double d = e < 0 ? double(D) / kZece[-e] : double(D) * kZece[e];
        if (!(d >= double(FLT_MIN) && d <= double(FLT_MAX))) return false;
        uint64_t biti;
        std::memcpy(&biti, &d, sizeof biti);
        if ((biti & ((uint64_t(1) << 29) - 1)) == (uint64_t(1) << 28)) return false;
        v = neg ? -float(d) : float(d);
        return true;
    }

    void SareSpatii() {
        while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
            p++;
    }

    // Skips white space and an integer's characters; returns where it began, null when failed.
    const char* Jeton() {
        if (bFail) return nullptr;
        SareSpatii();
        const char* s = p;
        if (p < end && (*p == '+' || *p == '-')) p++;
        while (p < end && Cifra(*p))
            p++;
        if (p == s) {
            bFail = true;
            return nullptr;
        }
        return s;
    }

    // The token s..p NUL-terminated, in buf when it fits.
    const char* Copie(const char* s, char* buf, size_t n, std::string& lung) {
        size_t k = size_t(p - s);
        if (k < n) {
            std::memcpy(buf, s, k);
            buf[k] = 0;
            return buf;
        }
        lung.assign(s, k);
        return lung.c_str();
    }
};

// Deviation: world-read-whole
// Counts are 16-bit ints in the file as in memory: a value outside that range or a negative
// one is not a count.
template <class S> bool Numar(S& s, int16_t& n) {
    int16_t v;
    if (!s.Int(v)) return false;
    if (v < 0) return s.Esec(), false;
    n = v;
    return true;
}

template <class S> bool Citeste(S& s, CPunct& p) {
    float x, y;
    if (!s.Float(x) || !s.Float(y)) return false;
    p.Set(x, y);
    return true;
}

template <class S> bool Citeste(S& s, CVector& v) {
    CPunct a;
    float d, m;
    if (!Citeste(s, a) || !s.Float(d) || !s.Float(m)) return false;
    v.cAplicare = a;
    v.fDirectie = d;
    v.fModul = m;
    return true;
}

template <class S> bool Citeste(S& s, CTrail& t) {
    t.cPuncte.Sterge(1);
    int16_t k = 0;
    if (!Numar(s, k)) return false;
    for (int n = 0; n < k; n++) {
        CPunct p;
        if (!Citeste(s, p)) return false;
        t.Adauga(p);
    }
    return true;
}

template <class S> bool Citeste(S& s, CCorp& c) {
    return s.Float(c.fMasa) && Citeste(s, c.cPozitie) && Citeste(s, c.cViteza) &&
           s.Float(c.fRaza) && Citeste(s, c.cTrail) && s.Int(c.iCuloare) && s.Int(c.iCuloareContur);
}

// Deviation: bodies-read-iteratively
template <class S, class Lume> bool CitesteCorpuri(S& s, Lume& l, int iUltim) {
    // One record after the other, front insertion afterwards from the last: the same bodies,
    // the same order and the same random draws as reading the rest first, without a stack
    // level per body.
    std::vector<std::unique_ptr<CCorp>> citite;
    for (int k = 0; k <= iUltim; k++) {
        std::unique_ptr<CCorp> c(new CCorp(1.0f));
        if (!Citeste(s, *c)) return false; // the list untouched; the bodies read so far go
        citite.push_back(std::move(c));
    }
    for (size_t k = citite.size(); k-- > 0;)
        l.cCorpuri.Adauga(citite[k].release());
    return true;
}

// Exchanges the four fields a world file holds; the bodies change owner without a copy.
template <class A, class B> void Schimba(A& a, B& b) {
    std::swap(a.fZoom, b.fZoom);
    std::swap(a.cOrigine, b.cOrigine);
    std::swap(a.cCorpuri.pCap, b.cCorpuri.pCap);
    std::swap(a.cCorpuri.iNumar, b.cCorpuri.iNumar);
    std::swap(a.pCorpFollow, b.pCorpFollow);
}

// Deviation: world-read-whole
template <class S, class Lume> bool CitesteLume(S& s, Lume& l) {
    CLume nou;
    int16_t n = 0;
    long k = 0;
    if (!s.Float(nou.fZoom) || !Citeste(s, nou.cOrigine) || !Numar(s, n)) return false;
    if (!CitesteCorpuri(s, nou, n - 1) || !s.IntLung(k)) return false;
    // Deviation: followed-index-none
    // Outside the 16-bit range no index names a body.
    if (k != -1 && k >= INT16_MIN && k <= INT16_MAX) {
        CElementLista<CCorp>* e = nou.cCorpuri.GetAt(int(k)); // null past the end: none
        nou.pCorpFollow = e ? e->pElement : nullptr;
    }
    Schimba(l, nou);
    return true; // nou now holds the old bodies and deletes them
}

// Rounds a trail coordinate as the file does (NaN and the infinities read back as themselves).
float Rotunjit(float v) {
    char buf[kNumarMax];
    int n = FormatGeneral(buf, v, 5);
    SursaText s(buf, size_t(n));
    float r;
    return s.Float(r) ? r : v;
}

// The body writer's pass of the trail through "save.tmp": written newest first and read back
// through Adauga into t, which then runs oldest first.
void TreceTrail(const CTrail& sursa, CTrail& t, Tampoane& b) {
    std::string &text = b.scris, &citit = b.citit;
    text.clear();
    Scrie(text, sursa);
    if (gx::files::write(kScratch, text, Kind::Scratch) &&
        gx::files::read(kScratch, citit, text.size(), Kind::Scratch) && citit == text) {
        SursaText s(citit.data(), citit.size());
        if (Citeste(s, t)) return;
    }
    // Deviation: scratch-file-fallback
    // The scratch file could not be used: the same pass in memory.
    t.cPuncte.Sterge(1);
    for (CElementLista<CPunct>* e = sursa.cPuncte.pCap; e; e = e->pUrmator)
        if (e->pElement) t.Adauga(CPunct(Rotunjit(e->pElement->x), Rotunjit(e->pElement->y)));
}

template <class T> std::istream& DinStream(std::istream& i, T& x) {
    SursaStream s(i);
    if (!Citeste(s, x)) s.Esec();
    return i;
}

} // namespace

CLume::CLume() : fZoom(1.0f), cOrigine(0, 0), pCorpFollow(nullptr) {}

CLume::~CLume() {
    cCorpuri.Sterge(1);
}

void SchimbaLumea(CAplicatie& a, CLume& l) {
    Schimba(a, l);
}

// --- Writers ---

std::ostream& Salveaza(std::ostream& o, const CPunct& p) {
    return LaStream(o, p);
}

std::ostream& Salveaza(std::ostream& o, const CVector& v) {
    return LaStream(o, v);
}

std::ostream& Salveaza(std::ostream& o, const CTrail& t) {
    return LaStream(o, t);
}

std::ostream& Salveaza(std::ostream& o, const CCorp& c) {
    return LaStream(o, c);
}

std::ostream& Salveaza(std::ostream& o, const CAplicatie& a) {
    std::string s;
    s.reserve(Marime(a));
    ScrieLume(s, a);
    return o.write(s.data(), std::streamsize(s.size()));
}

std::ostream& Salveaza(std::ostream& o, const CLume& l) {
    std::string s;
    s.reserve(Marime(l));
    ScrieLume(s, l);
    return o.write(s.data(), std::streamsize(s.size()));
}

// --- Readers ---

std::istream& Deschide(std::istream& i, CPunct& p) {
    return DinStream(i, p);
}

std::istream& Deschide(std::istream& i, CVector& v) {
    return DinStream(i, v);
}

std::istream& Deschide(std::istream& i, CTrail& t) {
    return DinStream(i, t);
}

std::istream& Deschide(std::istream& i, CCorp& c) {
    return DinStream(i, c);
}

std::istream& Deschide2(std::istream& i, CAplicatie& a, int iUltim) {
    SursaStream s(i);
    if (!CitesteCorpuri(s, a, iUltim)) s.Esec();
    return i;
}

std::istream& Deschide2(std::istream& i, CLume& l, int iUltim) {
    SursaStream s(i);
    if (!CitesteCorpuri(s, l, iUltim)) s.Esec();
    return i;
}

std::istream& Deschide(std::istream& i, CLume& l) {
    SursaStream s(i);
    if (!CitesteLume(s, l)) s.Esec();
    return i;
}

std::istream& Deschide(std::istream& i, CAplicatie& a) {
    SursaStream s(i);
    if (!CitesteLume(s, a)) s.Esec();
    return i;
}

// --- Files ---

namespace {

// Deviation: no-allocation-failure-escapes
// A world whose text or scratch pass cannot get its memory is a failed save, nothing more.
template <class Lume> bool SalveazaFisier(const char* nume, const Lume& l, Kind tip) {
    if (!nume || !*nume) return false;
    try {
        std::string text;
        text.reserve(Marime(l));
        ScrieLume(text, l);
        return gx::files::write(nume, text, tip);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

template <class Lume> bool DinText(const std::string& text, Lume& l) {
    SursaText s(text.data(), text.size());
    return CitesteLume(s, l);
}

// A world that cannot get its memory is refused like any other; the bodies read so far go
// with the separate world they were read into.
template <class Lume> bool DeschideFisier(const char* nume, Lume& l) {
    try {
        std::string text;
        // Deviation: world-fits-memory
        // Where the memory is smaller than the largest world (the browser's page), a world that
        // cannot fit is refused before it is read, as a malformed one is.
        size_t nMax = std::min(kLumeMaxOcteti, gx::readable_file_bytes());
        return gx::files::read(nume, text, nMax, Kind::Kept) && DinText(text, l);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

bool SalveazaLume(const char* nume, const CAplicatie& a) {
    return SalveazaFisier(nume, a, Kind::Kept);
}

bool SalveazaLume(const char* nume, const CLume& l) {
    return SalveazaFisier(nume, l, Kind::Kept);
}

bool SalveazaCopie(const char* nume, const CAplicatie& a) {
    return SalveazaFisier(nume, a, Kind::Scratch);
}

std::string TextFaraTrail(const CAplicatie& a) {
    std::string s;
    ScrieLume(s, a, false);
    return s;
}

std::string TextFaraTrail(const CLume& l) {
    std::string s;
    ScrieLume(s, l, false);
    return s;
}

bool DeschideLume(const char* nume, CAplicatie& a) {
    return DeschideFisier(nume, a);
}

bool DeschideLume(const char* nume, CLume& l) {
    return DeschideFisier(nume, l);
}

bool DeschideText(const std::string& text, CLume& l) {
    try {
        return DinText(text, l);
    } catch (const std::bad_alloc&) {
        return false;
    }
}
