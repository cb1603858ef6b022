#include "worldfile/worldfile.h"

#include <cmath>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/aplicatie.h"
#include "worldfile/fisier.h"
#include "worldfile/numar.h"

namespace {

const char kSfarsit[] = "\r\n"; // the line end the original's text streams wrote
const char kScratch[] = "save.tmp";

void Numar(std::ostream& o, float v, int p) {
    char buf[kNumarMax];
    o.write(buf, FormatGeneral(buf, v, p));
}

void Linie(std::ostream& o, float v) {
    Numar(o, v, 5);
    o << kSfarsit;
}

// Counts are 16-bit ints in the file as in memory: a value outside that range or a negative
// one is not a count.
std::istream& Numar(std::istream& i, int16_t& n) {
    int16_t v;
    if (i >> v) {
        if (v < 0)
            i.setstate(std::ios::failbit);
        else
            n = v;
    }
    return i;
}

// Exchanges the four fields a world file holds; the bodies change owner without a copy.
template <class A, class B> void Schimba(A& a, B& b) {
    std::swap(a.fZoom, b.fZoom);
    std::swap(a.cOrigine, b.cOrigine);
    std::swap(a.cCorpuri.pCap, b.cCorpuri.pCap);
    std::swap(a.cCorpuri.iNumar, b.cCorpuri.iNumar);
    std::swap(a.pCorpFollow, b.pCorpFollow);
}

void SchimbaPuncte(CTrail& a, CTrail& b) {
    std::swap(a.cPuncte.pCap, b.cPuncte.pCap);
    std::swap(a.cPuncte.iNumar, b.cPuncte.iNumar);
}

CCorp* Follow(CLista<CCorp>& corpuri, int16_t k) {
    if (k == -1) return nullptr;
    CElementLista<CCorp>* e = corpuri.GetAt(k); // null past the end: no body is followed
    return e ? e->pElement : nullptr;
}

template <class Lume> void ScrieLume(std::ostream& o, const Lume& l) {
    Numar(o, l.fZoom, 6); // the stream's initial precision: nothing has changed it yet
    o << kSfarsit;
    Salveaza(o, l.cOrigine);
    o << l.cCorpuri.iNumar << kSfarsit;
    int iFollow = -1, k = 0;
    for (CElementLista<CCorp>* e = l.cCorpuri.pCap; e; e = e->pUrmator, k++) {
        if (!e->pElement) continue;
        Salveaza(o, *e->pElement);
        if (e->pElement == l.pCorpFollow && iFollow < 0) iFollow = k;
    }
    o << iFollow << kSfarsit;
}

template <class Lume> std::istream& CitesteCorpuri(std::istream& i, Lume& l, int iUltim) {
    // One record after the other, front insertion afterwards from the last: the same bodies,
    // the same order and the same random draws as reading the rest first, without a stack
    // level per body.
    std::vector<std::unique_ptr<CCorp>> citite;
    for (int k = 0; k <= iUltim; k++) {
        std::unique_ptr<CCorp> c(new CCorp(1.0f));
        if (!Deschide(i, *c)) return i; // the list untouched; the bodies read so far go
        citite.push_back(std::move(c));
    }
    for (size_t k = citite.size(); k-- > 0;)
        l.cCorpuri.Adauga(citite[k].release());
    return i;
}

// Rounds every trail point as the file does, with values no stream can read back (NaN,
// infinities) kept as they are.
float Rotunjit(float v) {
    if (!std::isfinite(v)) return v;
    char buf[kNumarMax];
    std::istringstream in(std::string(buf, size_t(FormatGeneral(buf, v, 5))));
    float r;
    return in >> r ? r : v;
}

// The body writer's pass of the trail through "save.tmp": written newest first and read back
// through Adauga, which turns it oldest first. t holds a copy of the original points.
void TreceTrail(CTrail& t) {
    std::ostringstream scris;
    Salveaza(scris, t);
    const std::string text = scris.str();
    std::string citit;
    if (ScrieFisier(kScratch, text, false) && CitesteFisier(kScratch, citit) && citit == text) {
        CTrail nou;
        std::istringstream in(citit);
        if (Deschide(in, nou)) {
            SchimbaPuncte(t, nou);
            return;
        }
    }
    // The scratch file could not be used: the same pass in memory.
    CTrail nou;
    for (CElementLista<CPunct>* e = t.cPuncte.pCap; e; e = e->pUrmator)
        if (e->pElement) nou.Adauga(CPunct(Rotunjit(e->pElement->x), Rotunjit(e->pElement->y)));
    SchimbaPuncte(t, nou);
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
    Numar(o, p.x, 5);
    o << ' ';
    Numar(o, p.y, 5);
    return o << kSfarsit;
}

std::ostream& Salveaza(std::ostream& o, const CVector& v) {
    Salveaza(o, v.cAplicare);
    Numar(o, v.fDirectie, 5);
    o << ' ';
    Numar(o, v.fModul, 5);
    return o << kSfarsit;
}

std::ostream& Salveaza(std::ostream& o, const CTrail& t) {
    o << t.cPuncte.iNumar << kSfarsit;
    for (CElementLista<CPunct>* e = t.cPuncte.pCap; e; e = e->pUrmator)
        Salveaza(o, e->pElement ? *e->pElement : CPunct());
    return o;
}

std::ostream& Salveaza(std::ostream& o, const CCorp& c) {
    CCorp t(1.0f); // a copy, as the original made it (the constructor's colour draws included)
    t = c;
    Linie(o, t.fMasa);
    Salveaza(o, t.cPozitie);
    Salveaza(o, t.cViteza);
    Linie(o, t.fRaza);
    TreceTrail(t.cTrail);
    Salveaza(o, t.cTrail);
    return o << t.iCuloare << ' ' << t.iCuloareContur << kSfarsit;
}

std::ostream& Salveaza(std::ostream& o, const CAplicatie& a) {
    ScrieLume(o, a);
    return o;
}

std::ostream& Salveaza(std::ostream& o, const CLume& l) {
    ScrieLume(o, l);
    return o;
}

// --- Readers ---

std::istream& Deschide(std::istream& i, CPunct& p) {
    float x, y;
    if (i >> x >> y) p.Set(x, y);
    return i;
}

std::istream& Deschide(std::istream& i, CVector& v) {
    CPunct a;
    float d, m;
    if (Deschide(i, a) >> d >> m) {
        v.cAplicare = a;
        v.fDirectie = d;
        v.fModul = m;
    }
    return i;
}

std::istream& Deschide(std::istream& i, CTrail& t) {
    t.cPuncte.Sterge(1);
    int16_t k = 0;
    if (!Numar(i, k)) return i;
    for (int n = 0; n < k; n++) {
        CPunct p;
        if (!Deschide(i, p)) break;
        t.Adauga(p);
    }
    return i;
}

std::istream& Deschide(std::istream& i, CCorp& c) {
    i >> c.fMasa;
    Deschide(i, c.cPozitie);
    Deschide(i, c.cViteza);
    i >> c.fRaza;
    Deschide(i, c.cTrail);
    return i >> c.iCuloare >> c.iCuloareContur;
}

std::istream& Deschide2(std::istream& i, CAplicatie& a, int iUltim) {
    return CitesteCorpuri(i, a, iUltim);
}

std::istream& Deschide2(std::istream& i, CLume& l, int iUltim) {
    return CitesteCorpuri(i, l, iUltim);
}

std::istream& Deschide(std::istream& i, CLume& l) {
    CLume nou;
    int16_t n = 0, k = 0;
    if (!(i >> nou.fZoom) || !Deschide(i, nou.cOrigine) || !Numar(i, n)) return i;
    if (!Deschide2(i, nou, n - 1) || !(i >> k)) return i;
    nou.pCorpFollow = Follow(nou.cCorpuri, k);
    Schimba(l, nou);
    return i; // nou now holds the old bodies and deletes them
}

std::istream& Deschide(std::istream& i, CAplicatie& a) {
    CLume nou;
    if (Deschide(i, nou)) SchimbaLumea(a, nou);
    return i;
}

// --- Files ---

namespace {

template <class Lume> bool SalveazaFisier(const char* nume, const Lume& l) {
    if (!nume || !*nume) return false;
    std::ostringstream o;
    Salveaza(o, l);
    return o && ScrieFisier(nume, o.str(), true);
}

template <class Lume> bool DeschideFisier(const char* nume, Lume& l) {
    std::string text;
    if (!CitesteFisier(nume, text)) return false;
    std::istringstream in(std::move(text));
    return bool(Deschide(in, l));
}

} // namespace

bool SalveazaLume(const char* nume, const CAplicatie& a) {
    return SalveazaFisier(nume, a);
}

bool SalveazaLume(const char* nume, const CLume& l) {
    return SalveazaFisier(nume, l);
}

bool DeschideLume(const char* nume, CAplicatie& a) {
    return DeschideFisier(nume, a);
}

bool DeschideLume(const char* nume, CLume& l) {
    return DeschideFisier(nume, l);
}
