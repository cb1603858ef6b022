// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The add/modify-body dialog.
#include <cmath>

#include "app/aplicatie.h"
#include "dialogs/comun.h"
#include "dialogs/dialogs.h"
#include "dialogs/ferestre.h"
#include "gui/buton.h"
#include "gui/editare.h"
#include "gui/kernel.h"
#include "gui/unghi.h"
#include "worldfile/worldfile.h"
#include "util/tr.h"

namespace {

// The screen's aspect ratio: the picker's box and needle are stretched by it so they look round.
float Aspect() {
    return static_cast<float>(xasp) / static_cast<float>(yasp);
}

// The picker's needle for a direction: 40 pixels, scaled like the box.
CPunct Ac(float d) {
    const float a = Aspect();
    return CPunct(40 * a * std::cos(d), 40 * a * std::sin(d));
}

CRect R(float x1, float y1, float x2, float y2) {
    return CRect(CPunct(x1, y1), CPunct(x2, y2));
}

float Numar(CKernel* k, int id) {
    float v = 0;
    if (CControl* c = k->GetFromID(id)) c->ProceseazaMesaj(MSG_GET_NUMBER, MsgArg(&v));
    return v;
}

} // namespace

void CFerAdauga::ProceseazaMesaj(long msg, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                                 intptr_t a5) {
    if (msg != MSG_NOTIFY) {
        CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
        return;
    }
    CKernel* k = pKernel;
    CAplicatie* a = pAplicatie;
    const int id = *MsgPtr<int16_t>(a1);
    // Deviation: body-dialog-acts-once
    // The buttons act once: the body is no longer the dialog's after the first.
    if (!pCorp && id != ID_DIRECTIE && id != ID_UNGHI) return;
    switch (id) {
    case ID_DIRECTIE: {
        CPunct dir = Ac(Numar(k, ID_DIRECTIE));
        if (CControl* u = k->GetFromID(ID_UNGHI))
            u->ProceseazaMesaj(MSG_SET_DIRECTION, MsgArg(&dir));
        break;
    }
    case ID_UNGHI: {
        float d = 0;
        if (CControl* u = k->GetFromID(ID_UNGHI)) u->ProceseazaMesaj(MSG_GET_ANGLE, MsgArg(&d));
        if (CControl* e = k->GetFromID(ID_DIRECTIE)) e->ProceseazaMesaj(MSG_SET_NUMBER, MsgArg(&d));
        break;
    }
    case ID_ADAUGA:
        // Deviation: add-body-world-full
        // The program keeps at most 32 767 bodies, as its files count them: a full world takes
        // no more, and the new body goes as with "Renuntare".
        if (a->cCorpuri.iNumar >= kCorpuriMax) {
            delete pCorp;
            pCorp = nullptr;
            dialog::Inchide(this);
            break;
        }
        a->cCorpuri.Adauga(pCorp);
        [[fallthrough]];
    case ID_MODIFICA:
        pCorp->fMasa = Numar(k, ID_MASA);
        pCorp->cPozitie.x = Numar(k, ID_POZX);
        pCorp->cPozitie.y = Numar(k, ID_POZY);
        pCorp->cViteza.fDirectie = Numar(k, ID_DIRECTIE);
        pCorp->cViteza.fModul = Numar(k, ID_MODUL);
        pCorp = nullptr; // the world's now, in either form
        dialog::Inchide(this);
        break;
    case ID_STERGE:
        // Never leave the view following a destroyed body.
        if (pCorp == a->pCorpFollow) a->pCorpFollow = nullptr;
        a->cCorpuri.Sterge(pCorp, 1);
        pCorp = nullptr;
        dialog::Inchide(this);
        break;
    case ID_URMARESTE:
        a->pCorpFollow = pCorp == a->pCorpFollow ? nullptr : pCorp;
        pCorp = nullptr;
        dialog::Inchide(this);
        break;
    case ID_RENUNTA_MODIFICA:
        pCorp = nullptr;
        dialog::Inchide(this);
        break;
    case ID_RENUNTA_ADAUGA:
        delete pCorp;
        pCorp = nullptr;
        dialog::Inchide(this);
        break;
    default:
        break;
    }
}

void FerAdauga(CAplicatie* pApl, int iAdauga, CCorp* pCorp) {
    CMouse& m = pApl->cMouse;
    m.show();
    m.show();
    dialog::AsteaptaEliberarea(m);

    CKernel* k = new CKernel(&m);
    const bool bAdauga = iAdauga == 1;
    CFerAdauga* f = new CFerAdauga(bAdauga ? gx::tr("Adauga planeta") : gx::tr("Modifica planeta"),
                                   0, CPunct(400, bAdauga ? 210 : 240), nullptr, 0);
    k->Adauga(f);
    f->pAplicatie = pApl;
    if (bAdauga) {
        m.modificat();
        f->pCorp = new CCorp(1.0f);
        f->pCorp->cPozitie =
            CPunct(m.cCurent.iX, m.cCurent.iY).TransformaInvers(pApl->cOrigine, pApl->fZoom);
    } else {
        f->pCorp = pCorp;
    }
    CCorp* c = f->pCorp;

    // Each control is added right after it is made and gets its first value right after that.
    auto numar = [&](const char* text, CRect r, int id, int iNumeric, float v) {
        CEditare* e = new CEditare(text, 1, r, f, id, iNumeric);
        k->Adauga(e);
        e->ProceseazaMesaj(MSG_SET_NUMBER, MsgArg(&v));
    };
    const float as = Aspect();
    numar("Masa", R(150, 30, 250, 50), ID_MASA, 1, c->fMasa);
    numar("PozX", R(150, 60, 250, 80), ID_POZX, 2, c->cPozitie.x);
    numar("PozY", R(150, 90, 250, 110), ID_POZY, 3, c->cPozitie.y);
    numar("VitDir", R(150, 120, 250, 140), ID_DIRECTIE, 4, c->cViteza.fDirectie);
    k->Adauga(new CUnghi(gx::tr("Directia"), 1, R(260, 130 - 50 * as, 360, 130 + 50 * as),
                         Ac(c->cViteza.fDirectie), f, ID_UNGHI));
    numar("VitModul", R(150, 150, 250, 170), ID_MODUL, 5, c->cViteza.fModul);

    auto eticheta = [&](const char* text, float y, int id) {
        CStatic* s = new CStatic(text, 0, R(20, y, 145, y + 20), f, id);
        k->Adauga(s);
        int16_t dreapta = 2;
        s->ProceseazaMesaj(MSG_SET_ALIGN, MsgArg(&dreapta));
    };
    eticheta(gx::tr("Masa:"), 30, 135);
    eticheta(gx::tr("Pozitia pe X:"), 60, 136);
    eticheta(gx::tr("Pozitia pe Y:"), 90, 137);
    eticheta(gx::tr("Directia:"), 120, 138);
    eticheta(gx::tr("Viteza:"), 150, 139);

    if (bAdauga) {
        k->Adauga(new CButon(gx::tr("Adauga"), 1, R(95, 180, 195, 200), f, ID_ADAUGA));
        k->Adauga(new CButon(gx::tr("Renuntare"), 1, R(205, 180, 305, 200), f, ID_RENUNTA_ADAUGA));
    } else {
        k->Adauga(new CButon(gx::tr("Modifica"), 1, R(40, 180, 140, 200), f, ID_MODIFICA));
        k->Adauga(new CButon(gx::tr("Sterge"), 1, R(150, 180, 250, 200), f, ID_STERGE));
        k->Adauga(
            new CButon(gx::tr("Renuntare"), 1, R(260, 180, 360, 200), f, ID_RENUNTA_MODIFICA));
        k->Adauga(new CButon(c == pApl->pCorpFollow ? gx::tr("Stop Urmarire") : gx::tr("Urmareste"),
                             1, R(140, 210, 260, 230), f, ID_URMARESTE));
    }

    k->AdaugaGata();
    k->Ruleaza();

    // Esc leaves a new body with the dialog, which destroys it as "Renuntare" does.
    if (bAdauga) delete f->pCorp;
    m.hide();
    m.hide();
    delete k;
    dialog::AsteaptaEliberarea(m);
}
