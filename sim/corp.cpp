// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "sim/corp.h"

#include <cmath>
#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "platform/dos.h"
#include "platform/graphics.h"

// Deviation: massless-body-radius
float RazaDinMasa(float m) {
    if (std::isfinite(m) && m > 0) return float(5 * std::exp(std::log(double(m)) / 8));
    // The formula takes the logarithm of the mass. A body of zero, negative or non-finite mass
    // still needs a disc the user can see and click.
    if (!std::isfinite(m) || m == 0) return 2.0f;
    return float(std::fmax(2.0, 5 * std::pow(std::fabs(double(m)), 1.0 / 8)));
}

// --- CTrail ---

CTrail::CTrail(const CTrail& t) {
    *this = t;
}

CTrail::~CTrail() {
    cPuncte.Sterge(1);
}

CTrail& CTrail::operator=(const CTrail& t) {
    if (this == &t) return *this;
    cPuncte.Sterge(1);
    vNoduri.clear(); // new nodes may sit where the old ones were: no stale index
    vValori.clear();
    vPixeli.clear();
    bValori = false;
    iIndexate = 0;
    // Appends in the source's order, as AdaugaEnd would, but keeps the tail at hand instead of
    // walking the whole list for every point.
    CElementLista<CPunct>** pCoada = &cPuncte.pCap;
    for (CElementLista<CPunct>* e = t.cPuncte.pCap; e; e = e->pUrmator) {
        CElementLista<CPunct>* n = new CElementLista<CPunct>;
        n->pElement = e->pElement ? new CPunct(*e->pElement) : nullptr;
        *pCoada = n;
        pCoada = &n->pUrmator;
        cPuncte.iNumar = int16_t(cPuncte.iNumar + 1);
    }
    return *this;
}

void CTrail::Adauga(CPunct p) {
    CElementLista<CPunct>* cap = cPuncte.pCap;
    if (cap && cap->pElement && cap->pElement->IntregiEgali(p)) return;
    // Deviation: trail-first-point
    // An empty trail stores its first point even when memory is short: there is nothing to
    // recycle, and one point costs little.
    if (cap && (cPuncte.iNumar >= kMaxPuncte || coreleft() < kMemorieMinima)) {
        Roteste();
        if (cPuncte.pCap->pElement) *cPuncte.pCap->pElement = p;
        if (iIndexate > 0 && vNoduri[iPrimul] == cPuncte.pCap) {
            if (cPuncte.pCap->pElement) {
                vValori[iPrimul] = p;
                UitaPixelul(iPrimul);
            } else
                bValori = false;
        }
        return;
    }
    cPuncte.Adauga(new CPunct(p));
    AdaugaInIndex(cPuncte.pCap);
}

bool CTrail::IndexValid() const {
    if (iIndexate != cPuncte.iNumar) return false;
    if (iIndexate == 0) return !cPuncte.pCap;
    const size_t n = vNoduri.size();
    return vNoduri[iPrimul] == cPuncte.pCap &&
           vNoduri[(iPrimul + size_t(iIndexate) - 1) % n]->pUrmator == nullptr;
}

void CTrail::Indexeaza() {
    vNoduri.clear();
    vValori.clear();
    bValori = true;
    for (CElementLista<CPunct>* e = cPuncte.pCap; e; e = e->pUrmator) {
        vNoduri.push_back(e);
        vValori.push_back(e->pElement ? *e->pElement : CPunct());
        if (!e->pElement) bValori = false;
    }
    iPrimul = 0;
    iIndexate = int(vNoduri.size());
    UitaPixelii(vValori.size());
    if (iIndexate != cPuncte.iNumar) { // a count the nodes do not match: no index
        vNoduri.clear();
        vValori.clear();
        vPixeli.clear();
        bValori = false;
        iIndexate = -1;
    }
}

void CTrail::AdaugaInIndex(CElementLista<CPunct>* e) {
    if (iIndexate + 1 != cPuncte.iNumar || (iIndexate > 0 && vNoduri[iPrimul] != e->pUrmator) ||
        (iIndexate == 0 && e->pUrmator)) {
        Indexeaza();
        return;
    }
    const size_t n = vNoduri.size();
    const CPunct cValoare = e->pElement ? *e->pElement : CPunct();
    if (iIndexate == 0) bValori = true; // an empty index holds every value there is
    if (!e->pElement) bValori = false;
    if (size_t(iIndexate) == n) { // full: unroll the ring into a larger one
        const size_t m = std::max<size_t>(2 * n, 16);
        std::vector<CElementLista<CPunct>*> v;
        std::vector<CPunct> w;
        v.reserve(m);
        w.reserve(m);
        v.push_back(e);
        w.push_back(cValoare);
        for (size_t i = 0; i < n; i++) {
            v.push_back(vNoduri[(iPrimul + i) % n]);
            w.push_back(vValori[(iPrimul + i) % n]);
        }
        v.resize(m);
        w.resize(m);
        vNoduri.swap(v);
        vValori.swap(w);
        UitaPixelii(m);
        iPrimul = 0;
    } else {
        iPrimul = (iPrimul + n - 1) % n;
        vNoduri[iPrimul] = e;
        vValori[iPrimul] = cValoare;
        UitaPixelul(iPrimul);
    }
    iIndexate++;
}

void CTrail::Roteste() {
    if (!IndexValid()) Indexeaza();
    if (iIndexate < 2) {
        cPuncte.Roteste(); // nothing to move, or no index to move it with
        return;
    }
    const size_t n = vNoduri.size(), k = size_t(iIndexate);
    CElementLista<CPunct>* u = vNoduri[(iPrimul + k - 1) % n];
    CElementLista<CPunct>* p = vNoduri[(iPrimul + k - 2) % n];
    const CPunct cValoare = vValori[(iPrimul + k - 1) % n];
    const uint32_t iPixel = vPixeli[(iPrimul + k - 1) % n];
    u->pUrmator = cPuncte.pCap;
    cPuncte.pCap = u;
    p->pUrmator = nullptr;
    iPrimul = (iPrimul + n - 1) % n;
    vNoduri[iPrimul] = u;
    vValori[iPrimul] = cValoare;
    vPixeli[iPrimul] = iPixel;
}

// What cPuncte.ForAll(PunctDeseneaza) does, head to tail with the application's view, without
// a variadic call per point and, through the index, without waiting on each node for the next.
void CTrail::Deseneaza(CPunct, float) {
    const CContextVizitare* c = pContextApl;
    if (!c) return; // drawing a point needs the application's view
    const CPunct o = *c->pOrigine;
    const float z = *c->pZoom;
    if (bValori && IndexValid()) {
        // Head to tail: the ring's slots from the head's to the end, then from the start.
        // What CPunct::Deseneaza does for each point, the pixels handed over in batches.
        const size_t n = vValori.size(), k = size_t(iIndexate);
        const size_t a = std::min(k, n - iPrimul);
        const CPunct* v = vValori.data();
        const int16_t iXasp = xasp, iYasp = yasp, iMaxx = maxx, iMaxy = maxy;
        auto Biti = [](float f) {
            uint32_t b;
            std::memcpy(&b, &f, sizeof b);
            return b;
        };
        const Vedere cAcum{Biti(o.x), Biti(o.y), Biti(z), iXasp, iYasp, iMaxx, iMaxy};
        if (cAcum != cVedere || vPixeli.size() != n) {
            UitaPixelii(n);
            cVedere = cAcum;
        }
        uint32_t* px = vPixeli.data();
        // The pixels of points written since, or of every point in a new view.
        auto Calculeaza = [&](size_t de, size_t pana) {
            bool bRamase = false;
            for (size_t j = de; j < pana; j++) {
                if (px[j] != kNecalculat) continue;
                const CPunct s = TransformaCu(v[j], o, z, iXasp, iYasp);
                if (!InsideEcranCu(s, iMaxx, iMaxy)) {
                    px[j] = kAfara;
                    continue;
                }
                // Inside means within 100 pixels of the page: 16 bits hold it.
                const int ix = int(s.x), iy = int(s.y);
                if (ix > INT16_MIN && ix <= INT16_MAX && iy > INT16_MIN && iy <= INT16_MAX) {
                    px[j] = uint32_t(uint16_t(ix)) | uint32_t(uint16_t(iy)) << 16;
                } else {
                    putpixel(ix, iy, LIGHTGRAY); // not kept: drawn as it is each time
                    bRamase = true;
                }
            }
            return bRamase;
        };
        if (bNecalculate) {
            const bool bPrimele = Calculeaza(iPrimul, iPrimul + a);
            bNecalculate = Calculeaza(0, k - a) || bPrimele;
        }
        // A kept pixel off the page, or a sentinel (x = INT16_MIN), is skipped by putpixels.
        putpixels(px + iPrimul, int(a), LIGHTGRAY);
        putpixels(px, int(k - a), LIGHTGRAY);
        return;
    }
    if (IndexValid()) {
        // A trail's points were allocated one step apart, between every other body's: each is
        // a cache miss of its own, so the nodes and points a few places ahead are fetched early.
        const size_t n = vNoduri.size(), k = size_t(iIndexate);
        constexpr size_t kNod = 32, kPunct = 16;
        auto Nod = [&](size_t j) { // j < k <= n, iPrimul < n
            const size_t i = iPrimul + j;
            return vNoduri[i >= n ? i - n : i];
        };
        for (size_t j = 0; j < k; j++) {
            if (j + kNod < k) __builtin_prefetch(Nod(j + kNod));
            if (j + kPunct < k) __builtin_prefetch(Nod(j + kPunct)->pElement);
            if (const CPunct* p = Nod(j)->pElement) p->Deseneaza(o, z);
        }
        return;
    }
    for (CElementLista<CPunct>* e = cPuncte.pCap; e; e = e->pUrmator)
        if (e->pElement) e->pElement->Deseneaza(o, z);
}

// --- CCorp ---

CCorp::CCorp(float fMasa_)
    : fMasa(fMasa_), cPozitie(0, 0), cViteza(0, 0), fRaza(RazaDinMasa(fMasa_)),
      iCuloare(int16_t(random(6) + 10)), iCuloareContur(int16_t(random(10))), cAcceleratie(0, 0) {}

CCorp::CCorp(const CCorp& c)
    : fMasa(0), fRaza(0), iCuloare(0), iCuloareContur(0), cAcceleratie(0, 0) {
    *this = c;
}

CCorp& CCorp::operator=(const CCorp& c) {
    fMasa = c.fMasa;
    cPozitie = c.cPozitie;
    cViteza = c.cViteza;
    fRaza = c.fRaza;
    iCuloare = c.iCuloare;
    iCuloareContur = c.iCuloareContur;
    cTrail = c.cTrail;
    return *this;
}

CCorp::~CCorp() {}

void CCorp::CalculeazaAcceleratia(CLista<CCorp>* pCorpuri) {
    cAcceleratie.fDirectie = 0;
    cAcceleratie.fModul = 0;
    for (CElementLista<CCorp>* e = pCorpuri->pCap; e; e = e->pUrmator) {
        CCorp* o = e->pElement;
        if (!o) continue;
        float d = cPozitie - o->cPozitie;
        if (o == this) continue;
        if (!(d > 0.0001)) // also skips a NaN distance
            continue;
        CVector v(cPozitie % o->cPozitie, float((double(o->fMasa) / d) / d));
        cAcceleratie = cAcceleratie + v;
    }
}

void CCorp::Misca(CVector a, float fPas) {
    cViteza = cViteza + CVector(a.fDirectie, float(double(a.fModul) * fPas));
    cPozitie =
        cPozitie + CPunct(float(double(cViteza.X()) * fPas), float(double(cViteza.Y()) * fPas));
    cTrail.Adauga(cPozitie);
}

void CCorp::Deseneaza(CPunct o, float z) {
    fRaza = RazaDinMasa(fMasa);
    setcolor(iCuloareContur);
    setfillstyle(SOLID_FILL, iCuloare);
    CPunct s = cPozitie.Transforma(o, z);
    if (Vizibil(s)) {
        fillellipse(gx_coord(s.x), gx_coord(s.y), gx_coord(fRaza),
                    gx_coord(xasp * double(fRaza) / yasp));
        CPunct t = cPozitie.Transforma(cViteza).Transforma(o, z);
        setcolor(random(6) + 10);
        line(gx_coord(s.x), gx_coord(s.y), gx_coord(t.x), gx_coord(t.y));
    }
    cTrail.Deseneaza(o, z);
}

void CCorp::DeseneazaNevazut(CPunct o, float z) {
    fRaza = RazaDinMasa(fMasa);
    if (Vizibil(cPozitie.Transforma(o, z))) random(6);
}

bool CCorp::Vizibil(CPunct s) const {
    // Deviation: non-finite-bodies
    // A body thrown to infinity or NaN by a near collision is simply not drawn; its trail is.
    return std::isfinite(cPozitie.x) && std::isfinite(cPozitie.y) &&
           std::isfinite(cViteza.fDirectie) && std::isfinite(cViteza.fModul) && s.InsideEcran();
}

// --- Visitor callbacks: arguments as CLista::ForAll supplies them (util/vizitatori.h) ---

void CorpDeseneaza(void* pCorp, ...) {
    va_list ap;
    va_start(ap, pCorp);
    CPunct* pOrigine = va_arg(ap, CPunct*);
    float* pZoom = va_arg(ap, float*);
    va_end(ap);
    static_cast<CCorp*>(pCorp)->Deseneaza(*pOrigine, *pZoom);
}

void CorpCalculeazaAcceleratia(void* pCorp, ...) {
    va_list ap;
    va_start(ap, pCorp);
    CLista<CCorp>* pCorpuri = va_arg(ap, CLista<CCorp>*);
    va_end(ap);
    static_cast<CCorp*>(pCorp)->CalculeazaAcceleratia(pCorpuri);
}

void CorpMisca(void* pCorp, ...) {
    va_list ap;
    va_start(ap, pCorp);
    float* pPas = va_arg(ap, float*);
    va_end(ap);
    CCorp* c = static_cast<CCorp*>(pCorp);
    c->Misca(c->cAcceleratie, *pPas);
}
