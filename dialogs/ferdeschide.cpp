// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The open dialog and its preview.
#include "app/aplicatie.h"
#include "dialogs/comun.h"
#include "dialogs/dialogs.h"
#include "dialogs/ferestre.h"
#include "gui/buton.h"
#include "gui/controllista.h"
#include "gui/kernel.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "worldfile/worldfile.h"
#include "util/tr.h"

namespace {

const char* const kTitlu = N_("Deschide");
const char* const kInvalid = N_("Fisier invalid!");
const char* const kMoment = N_("Un moment...");

CRect R(float x1, float y1, float x2, float y2) {
    return CRect(CPunct(x1, y1), CPunct(x2, y2));
}

void Selectia(CKernel* k, char* s) {
    s[0] = 0;
    if (CControl* l = k->GetFromID(ID_LISTA)) l->ProceseazaMesaj(MSG_GET_SELECTION, MsgArg(s));
}

void ScrieSus(int culoare, const char* text) {
    setcolor(culoare);
    outtextxy(maxx / 2, 20, text);
}

} // namespace

void CFerDeschide::ProceseazaMesaj(long msg, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                                   intptr_t a5) {
    if (msg != MSG_NOTIFY) {
        CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
        return;
    }
    switch (*MsgPtr<int16_t>(a1)) {
    case ID_DESCHIDE: {
        char s[TEXT_BUFFER];
        Selectia(pKernel, s);
        if (s[0]) {
            // Deviation: refused-world-file
            // A refused file changes nothing, the pause included; the user may pick another.
            if (!dialog::DeschideLumea(s, *pAplicatie)) {
                dialog::Retitleaza(this, kInvalid);
                break;
            }
            // The opened world stands still until "p".
            pAplicatie->iPauza = 1;
        }
        dialog::Inchide(this);
        break;
    }
    case ID_VIZUALIZARE:
        Vizualizeaza();
        break;
    case ID_RENUNTA:
        dialog::Inchide(this);
        break;
    default:
        break;
    }
}

// The chosen world full screen as one still picture until a key, then the dialog again over the
// cleared screen, and the current world back as it was.
void CFerDeschide::Vizualizeaza() {
    CAplicatie& a = *pAplicatie;
    CKernel* k = pKernel;
    char s[TEXT_BUFFER];
    Selectia(k, s);
    k->pMouse->hide();
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    a.StergeEcran();
    ScrieSus(YELLOW, gx::tr(kMoment));
    // The current world also goes to disk, where a crash during the preview would not lose it;
    // a "viz.tmp" that is a link, a pipe or anything but the program's own file is skipped.
    SalveazaCopie("viz.tmp", a);

    // Deviation: preview-aside
    // The chosen world is read aside and stands in for the current one only while it is drawn:
    // the current world is never taken apart, so it comes back exactly, trails and all.
    CLume cViz;
    const bool bCitit = DeschideLume(s, cViz);
    if (bCitit) {
        ScrieSus(BLACK, gx::tr(kMoment));
        SchimbaLumea(a, cViz);
        a.cCorpuri.ForAll(CorpDeseneaza);
        SchimbaLumea(a, cViz);
        ScrieSus(YELLOW, gx::tr("Apasati orice tasta pentru a reveni..."));
        getch();
        dialog::GolesteTastatura(); // the second code of an extended key too
    }
    a.StergeEcran();
    // Deviation: refused-world-file
    CopiazaText(szText, gx::tr(bCitit ? kTitlu : kInvalid));
    k->ForAll(MSG_DRAW, 0);
    k->pMouse->show();
    k->VreauSaAmFocus(k->GetFromID(ID_LISTA), 1);
}

void FerDeschide(CAplicatie* pApl) {
    CMouse& m = pApl->cMouse;
    m.show();
    m.show();
    dialog::AsteaptaEliberarea(m);

    CKernel* k = new CKernel(&m);
    CFerDeschide* f = new CFerDeschide(gx::tr(kTitlu), 0, CPunct(400, 175), nullptr, 0);
    k->Adauga(f);
    f->pAplicatie = pApl;
    // Adding the list adds its two scroll buttons after it.
    k->Adauga(new CControlLista("Deschide", 1, R(135, 35, 265, 129), f, ID_LISTA));
    k->Adauga(new CButon(gx::tr("Deschide"), 1, R(40, 139, 140, 159), f, ID_DESCHIDE));
    k->Adauga(new CButon(gx::tr("Renuntare"), 1, R(150, 139, 250, 159), f, ID_RENUNTA));
    k->Adauga(new CButon(gx::tr("Vizualizare"), 1, R(260, 139, 360, 159), f, ID_VIZUALIZARE));

    CControlLista* l = static_cast<CControlLista*>(k->GetFromID(ID_LISTA));
    l->ProceseazaMesaj(MSG_FILL_FROM_DIR, MsgArg("*.gvx"));
    // Nothing to open or preview: both buttons are drawn inactive and take neither focus nor
    // clicks.
    if (l->items.iNumar == 0) {
        k->GetFromID(ID_DESCHIDE)->iFocusable = 0;
        k->GetFromID(ID_VIZUALIZARE)->iFocusable = 0;
    }

    k->AdaugaGata();
    k->Ruleaza();

    m.hide();
    m.hide();
    delete k;
    dialog::AsteaptaEliberarea(m);
}
