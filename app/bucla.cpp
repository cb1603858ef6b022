// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// gravix_main, the main loop, its keyboard commands, and the commands that open the dialogs.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/aplicatie.h"
#include "app/comenzi.h"
#include "dialogs/dialogs.h"
#include "sim/paralel.h"
#include "platform/desktop.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/record.h"
#include "util/tr.h"
#include "worldfile/worldfile.h"

namespace {

// Truncation toward zero for the speed line, saturated so that no speed is undefined behaviour.
int32_t Trunchiaza(double v) {
    if (!(v > -2147483648.0)) return v != v ? 0 : INT32_MIN;
    if (v >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(v);
}

constexpr float kVitezaMax = 100.0f;

// Deviation: giant-world-left-at-exit
// Freeing a world of millions of trail points one by one takes seconds after the user has
// asked to quit; the system takes the whole memory back at once when the process ends. Such a
// world is handed to a holder that is never freed (still reachable, so leak checkers stay
// quiet), and the exit goes on without it.
constexpr long kObiecteMulte = 1000000;
void LasaLumeaMare(CAplicatie& a) {
    long n = 0;
    for (CElementLista<CCorp>* e = a.cCorpuri.pCap; e; e = e->pUrmator)
        n += 1 + (e->pElement ? e->pElement->cTrail.cPuncte.iNumar : 0);
    if (n < kObiecteMulte) return;
    static std::vector<CLista<CCorp>*>* pLasate = new std::vector<CLista<CCorp>*>();
    CLista<CCorp>* l = new CLista<CCorp>;
    std::swap(l->pCap, a.cCorpuri.pCap);
    std::swap(l->iNumar, a.cCorpuri.iNumar);
    a.pCorpFollow = nullptr;
    pLasate->push_back(l);
}

} // namespace

int gravix_main(CLume* pLumeStart) {
    // Before the screen opens: a recording takes no frame until the world exists.
    record::set_table(RandInregistrare);
    CAplicatie* p = new CAplicatie;
    if (p->iEroareGrafica) {
        desktop::report(std::string("cannot open a window: ") + grapherrormsg(p->iEroareGrafica));
        delete p;
        record::set_table(nullptr);
        return 1;
    }
    static CContextVizitare cContext;
    cContext = CContextVizitare{&p->cOrigine, &p->fZoom, &p->fPas};
    apl = p;
    pContextApl = &cContext;
    SeteazaVerificareOprire(desktop::quit_pending);
    if (pLumeStart) SchimbaLumea(*apl, *pLumeStart);
    apl->Ruleaza(pLumeStart ? 1 : 0);
    SeteazaVerificareOprire(nullptr);
    LasaLumeaMare(*apl);
    delete apl;
    record::set_table(nullptr);
    pContextApl = nullptr;
    apl = nullptr;
    return 0;
}

void CAplicatie::Ruleaza(int iPauzaStart) {
    cCorpuri.ForAll(CorpDeseneaza);
    iPauza = static_cast<int16_t>(iPauzaStart);
    do {
        Pas();
    } while (!iIesire);
}

void CAplicatie::Pas() {
    cText.Init();
    // The help lines of app/comenzi.h: the first always, the others while the help is on.
    for (const Comanda& c : kComenzi)
        if (c.sLinie && (iMeniu || &c == kComenzi)) cText.Adauga(gx::tr(c.sLinie), YELLOW);

    Deseneaza(1);

    char sLinie[50];
    std::snprintf(sLinie, sizeof sLinie, "Viteza: %li%%",
                  static_cast<long>(Trunchiaza(fViteza * 100.0)));
    cText.Adauga(sLinie, LIGHTBLUE);

    if (!iPauza) {
        for (long k = 0; k < fViteza * 16.0; k++) {
            cCorpuri.ForAllParalel(CorpCalculeazaAcceleratia);
            // Deviation: quit-mid-frame
            // A giant world's step takes seconds: a quit asked meanwhile ends the frame's steps
            // at once (the bodies stay as after the last whole step), and this pass reads it.
            if (AcceleratiaIntrerupta()) break;
            cCorpuri.ForAll(CorpMisca);
            dTimpSimulat += fPas;
            lPasiSimulati++;
        }
    }

    Tasta();

    if (cMouse.lpress()) ComandaClick();

    cMouse.modificat();

    if (!pCorpFollow)
        PasMargine();
    else
        PasUrmarire();

    if (!iNevazut) {
        cCorpuri.ForAll(CorpDeseneaza);
        cPanou.Deseneaza(cCorpuri);
    } else {
        if (pContextApl)
            for (CElementLista<CCorp>* e = cCorpuri.pCap; e; e = e->pUrmator)
                if (e->pElement) e->pElement->DeseneazaNevazut(cOrigine, fZoom);
        cPanou.Actualizeaza(cCorpuri);
    }

    if (iPauza) cText.Adauga("PAUZA !", LIGHTRED);
    // Deviation: share-links
    if (gsMesajStart) cText.Adauga(gx::tr(gsMesajStart), LIGHTRED);

    Deseneaza(2);
}

void CAplicatie::Tasta() {
    if (!kbhit()) return;
    gsMesajStart = nullptr;
    // Codes compare as signed bytes: from 128 up nothing matches.
    const int8_t c = static_cast<int8_t>(getch());
    iIesire = c == keys::ESC ? 1 : 0;
    if (c == keys::EXTENDED) {
        const int8_t e = static_cast<int8_t>(getch());
        switch (e) {
        case keys::UP:
            cOrigine.y += 10.0f;
            break;
        case keys::PGUP: {
            // Deviation: speed-cap
            // Each frame runs speed x 16 steps: past 100x a frame would take seconds and then
            // minutes, deaf to every key, so the speed stops rising there.
            const float f = static_cast<float>(fViteza * 1.1);
            if (f <= kVitezaMax) fViteza = f;
            break;
        }
        case keys::LEFT:
            cOrigine.x += 10.0f;
            break;
        case keys::RIGHT:
            cOrigine.x -= 10.0f;
            break;
        case keys::DOWN:
            cOrigine.y -= 10.0f;
            break;
        case keys::PGDN:
            fViteza = static_cast<float>(fViteza / 1.1);
            break;
        default:
            break;
        }
        return;
    }
    switch (c) {
    case '*':
        fZoom = 1.0f;
        break;
    case '+':
        fZoom = static_cast<float>(fZoom * 1.1);
        break;
    case '-':
        fZoom = static_cast<float>(fZoom / 1.1);
        break;
    case '/':
        if (!pCorpFollow) cOrigine = Centru();
        break;
    case 'U':
        pCorpFollow = nullptr;
        break;
    case 'a':
        // Shows for one frame which body "u" would follow.
        if (!pCorpFollow) {
            StabilesteCorpFollow();
            if (pCorpFollow) {
                CadruVazut();
                CPunct s = pCorpFollow->cPozitie.Transforma(cOrigine, fZoom);
                setcolor(LIGHTRED);
                line(gx_coord(s.x), gx_coord(s.y), maxx / 2, maxy / 2);
            }
            pCorpFollow = nullptr;
        }
        break;
    case 'i':
        Init();
        cPanou.Reseteaza();
        break;
    case 'm':
        iMeniu = iMeniu ? 0 : 1;
        break;
    case 'p':
        iPauza = iPauza ? 0 : 1;
        break;
    case 'u':
        StabilesteCorpFollow();
        break;
    case 's':
        ComandaSalveaza();
        break;
    case 'd':
        ComandaDeschide();
        break;
    case 'e':
        // Deviation: energy-panel
        cPanou.Comuta();
        break;
    default:
        break;
    }
}

// The dialogs run on page 0. The driver's cursor is shown only when page 0 is the one being
// drawn, so that the hide of Deseneaza(1) is undone exactly once; afterwards the last complete
// frame is shown again until this pass finishes.
namespace {

// What the world was when the dialog opened: a dialog that changed it starts the energy
// panel's drifts again.
CPanouEnergie::CAmprenta gInainteDeDialog;

void InainteDeDialog(CAplicatie& a) {
    a.CadruVazut();
    if (a.cPanou.bActiv) gInainteDeDialog = CPanouEnergie::Amprenta(a.cCorpuri);
    setactivepage(0);
    if (a.iPagina == 0) a.cMouse.show();
    setvisualpage(0);
}

void DupaDialog(CAplicatie& a) {
    if (a.cPanou.bActiv && !(CPanouEnergie::Amprenta(a.cCorpuri) == gInainteDeDialog))
        a.cPanou.Reseteaza();
    settextjustify(LEFT_TEXT, CENTER_TEXT);
    setactivepage(a.iPagina);
    if (a.iPagina == 0) a.cMouse.hide();
    setvisualpage(1 - a.iPagina);
}

} // namespace

void CAplicatie::ComandaClick() {
    InainteDeDialog(*this);
    CPunct cMouseP(cMouse.wherex(), cMouse.wherey());
    CCorp* pLovit = nullptr;
    for (CElementLista<CCorp>* e = cCorpuri.pCap; e; e = e->pUrmator) {
        CCorp* c = e->pElement;
        if (!c) continue;
        // The hit radius is the drawn radius in pixels, whatever the zoom.
        if ((cMouseP - c->cPozitie.Transforma(cOrigine, fZoom)) < c->fRaza) {
            pLovit = c;
            break;
        }
    }
    if (pLovit) {
        setcolor(YELLOW);
        outtextxy(110, 20, ".");
        FerAdauga(this, 0, pLovit);
    } else {
        FerAdauga(this, 1, nullptr);
    }
    DupaDialog(*this);
}

void CAplicatie::ComandaSalveaza() {
    InainteDeDialog(*this);
    FerSalveaza(this);
    DupaDialog(*this);
}

void CAplicatie::ComandaDeschide() {
    InainteDeDialog(*this);
    FerDeschide(this);
    DupaDialog(*this);
}
