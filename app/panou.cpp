// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Deviation: energy-panel
#include "app/panou.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/graphics.h"
#include "util/tr.h"

namespace {

// The point the C locale writes in place of the locale's own (printf follows the locale).
void PunctC(char* buf) {
    const char* sPunct = std::localeconv()->decimal_point;
    if (!sPunct || !*sPunct || std::strcmp(sPunct, ".") == 0) return;
    if (char* s = std::strstr(buf, sPunct)) {
        const size_t n = std::strlen(sPunct);
        *s = '.';
        std::memmove(s + 1, s + n, std::strlen(s + n) + 1);
    }
}

// printf's general format, in the C locale.
void GeneralC(char* buf, int iMarime, double v, int p) {
    std::snprintf(buf, size_t(iMarime), "%.*g", p, v);
    PunctC(buf);
}

// The fewest digits that read back as the same value (in the locale's own terms, like the
// formatting), then in the C locale's.
template <class T> int Scurt(char* buf, int iMarime, T v, int iMaxim) {
    for (int p = 1; p <= iMaxim; p++) {
        std::snprintf(buf, size_t(iMarime), "%.*g", p, double(v));
        if (T(std::strtod(buf, nullptr)) == v || p == iMaxim) {
            // Whole digits written out: 2000, not 2e+03.
            const double a = std::fabs(double(v));
            const int iIntregi = a >= 1 && a < 1e17 ? int(std::floor(std::log10(a))) + 1 : 0;
            GeneralC(buf, iMarime, double(v), iIntregi > p && iIntregi <= 17 ? iIntregi : p);
            break;
        }
    }
    return int(std::strlen(buf));
}

} // namespace

int FormateazaNumar(char* buf, int iMarime, double v, int p) {
    if (iMarime < 2) return 0;
    if (!std::isfinite(v)) {
        std::snprintf(buf, size_t(iMarime), "-");
        return 1;
    }
    if (p > 0) {
        GeneralC(buf, iMarime, v, p);
        return int(std::strlen(buf));
    }
    return Scurt(buf, iMarime, v, 17);
}

int FormateazaNumarFloat(char* buf, int iMarime, float v) {
    if (iMarime < 2) return 0;
    if (!std::isfinite(v)) {
        std::snprintf(buf, size_t(iMarime), "%s", v != v ? "nan" : v < 0 ? "-inf" : "inf");
        return int(std::strlen(buf));
    }
    return Scurt(buf, iMarime, v, 9);
}

namespace {

double Deriva(double dAcum, double dReferinta) {
    if (!std::isfinite(dAcum) || !std::isfinite(dReferinta) || dReferinta == 0) return NAN;
    const double d = 100.0 * (dAcum - dReferinta) / std::fabs(dReferinta);
    return std::isfinite(d) ? d : NAN;
}

// A drift in per cent: "+0.0012%" (four decimals while that shows it), "-" where it has no
// meaning.
void FormateazaDeriva(char* buf, int iMarime, double d) {
    if (!std::isfinite(d) || iMarime < 32) {
        std::snprintf(buf, size_t(iMarime), "-");
        return;
    }
    const double a = std::fabs(d);
    buf[0] = d < 0 ? '-' : '+';
    // At most 11 characters either way, for a drift below 1e308 %.
    if (a == 0 || (a >= 1e-4 && a < 1e4)) {
        std::snprintf(buf + 1, 20, "%.4f", a);
        PunctC(buf + 1);
    } else {
        GeneralC(buf + 1, 20, a, 3);
    }
    std::strcat(buf, "%");
}

// The labels, translated where they are shown.
const char* const kEtichete[] = {
    N_("Energie cinetica"), N_("Energie potentiala"), N_("Energie totala"),
    N_("Impuls"),           N_("Moment cinetic"),
};

constexpr int kRand = 10; // pixels from one text line to the next

} // namespace

void CPanouEnergie::Comuta() {
    bActiv = !bActiv;
    Reseteaza();
}

void CPanouEnergie::Reseteaza() {
    bReferinta = false;
    iIstoric = 0;
    iUrmator = 0;
}

double CPanouEnergie::DerivaEnergie() const {
    return Deriva(cUltim.Totala(), cReferinta.Totala());
}

double CPanouEnergie::DerivaImpuls() const {
    const double dRef = cReferinta.dImpulsScara;
    if (!std::isfinite(dRef) || dRef == 0) return NAN;
    const double d =
        100.0 *
        std::hypot(cUltim.dImpulsX - cReferinta.dImpulsX, cUltim.dImpulsY - cReferinta.dImpulsY) /
        dRef;
    return std::isfinite(d) ? d : NAN;
}

double CPanouEnergie::DerivaMomentCinetic() const {
    return Deriva(cUltim.dMomentCinetic, cReferinta.dMomentCinetic);
}

CPanouEnergie::CAmprenta CPanouEnergie::Amprenta(const CLista<CCorp>& cCorpuri) {
    CAmprenta a;
    for (const CElementLista<CCorp>* e = cCorpuri.pCap; e; e = e->pUrmator) {
        const CCorp* c = e->pElement;
        a.p.push_back(c);
        if (!c) continue;
        // Bits compared as floats: a NaN never equals itself, which only costs a fresh reference.
        for (float f :
             {c->fMasa, c->cPozitie.x, c->cPozitie.y, c->cViteza.fDirectie, c->cViteza.fModul})
            a.f.push_back(f);
    }
    return a;
}

void CPanouEnergie::Actualizeaza(const CLista<CCorp>& cCorpuri) {
    if (!bActiv) return;
    cUltim = CalculeazaBilant(cCorpuri);
    if (!bReferinta) {
        cReferinta = cUltim;
        bReferinta = true;
    }
    dIstoric[iUrmator] = cUltim.Totala();
    iUrmator = (iUrmator + 1) % kIstoric;
    if (iIstoric < kIstoric) iIstoric++;
}

void CPanouEnergie::Deseneaza(const CLista<CCorp>& cCorpuri) {
    if (!bActiv) return;
    Actualizeaza(cCorpuri);

    const int iSus = maxy - 4 - kInaltime, x = kStanga;
    setfillstyle(SOLID_FILL, BLACK);
    bar(x, iSus, x + kLatime, maxy - 4);
    setcolor(DARKGRAY);
    rectangle(x, iSus, x + kLatime, maxy - 4);

    CRand r[kRanduri];
    char sOmise[48];
    Texte(r, sOmise);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    for (int i = 0; i < kRanduri; i++) {
        const int y = iSus + 4 + kRand * i;
        setcolor(LIGHTGRAY);
        outtextxy(x + 4, y, r[i].sEticheta);
        settextjustify(RIGHT_TEXT, TOP_TEXT);
        setcolor(WHITE);
        outtextxy(x + 4 + 8 * 29, y, r[i].sValoare);
        setcolor(YELLOW);
        outtextxy(x + kLatime - 4, y, r[i].sDeriva);
        settextjustify(LEFT_TEXT, TOP_TEXT);
    }
    DeseneazaGrafic(x + 4, iSus + 4 + 5 * kRand + 2, kIstoric, 36);
    if (sOmise[0]) {
        setcolor(LIGHTRED);
        outtextxy(x + 4, maxy - 4 - kRand - 1, sOmise);
    }
    // The heads-up texts are placed by their vertical centre.
    settextjustify(LEFT_TEXT, CENTER_TEXT);
}

void CPanouEnergie::Texte(CRand r[kRanduri], char sOmise[48]) const {
    const double dValori[kRanduri] = {cUltim.dCinetica, cUltim.dPotentiala, cUltim.Totala(),
                                      cUltim.Impuls(), cUltim.dMomentCinetic};
    const double dDerive[kRanduri] = {NAN, NAN, DerivaEnergie(), DerivaImpuls(),
                                      DerivaMomentCinetic()};
    for (int i = 0; i < kRanduri; i++) {
        r[i].sEticheta = gx::tr(kEtichete[i]);
        FormateazaNumar(r[i].sValoare, sizeof r[i].sValoare, dValori[i], 6);
        r[i].sDeriva[0] = '\0';
        if (i >= 2) FormateazaDeriva(r[i].sDeriva, sizeof r[i].sDeriva, dDerive[i]);
    }
    sOmise[0] = '\0';
    if (cUltim.iOmise == 1)
        std::snprintf(sOmise, 48, "%s", gx::tr("1 corp omis"));
    else if (cUltim.iOmise > 1)
        std::snprintf(sOmise, 48, gx::tr("%d corpuri omise"), cUltim.iOmise);
}

// The total energy of the last frames, oldest at the left, scaled to its own range.
void CPanouEnergie::DeseneazaGrafic(int x, int y, int w, int h) const {
    setcolor(DARKGRAY);
    rectangle(x, y, x + w + 1, y + h + 1);
    double dMin = INFINITY, dMax = -INFINITY;
    for (int i = 0; i < iIstoric; i++) {
        const double d = dIstoric[i];
        if (!std::isfinite(d)) continue;
        dMin = std::fmin(dMin, d);
        dMax = std::fmax(dMax, d);
    }
    if (!(dMin <= dMax)) return;
    const int iPrimul = (iUrmator - iIstoric + kIstoric) % kIstoric;
    int xa = -1, ya = 0;
    setcolor(LIGHTGREEN);
    for (int i = 0; i < iIstoric; i++) {
        const double d = dIstoric[(iPrimul + i) % kIstoric];
        if (!std::isfinite(d)) {
            xa = -1;
            continue;
        }
        // The newest value at the right edge; a flat series along the middle.
        const int px = x + 1 + (w - iIstoric) + i;
        const int py = dMax > dMin ? y + h - int(std::lround((d - dMin) / (dMax - dMin) * (h - 1)))
                                   : y + 1 + h / 2;
        if (xa < 0)
            putpixel(px, py, LIGHTGREEN);
        else
            line(xa, ya, px, py);
        xa = px;
        ya = py;
    }
}
