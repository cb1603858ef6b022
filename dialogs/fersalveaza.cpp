// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The save dialog.
#include "app/aplicatie.h"
#include "dialogs/comun.h"
#include "dialogs/dialogs.h"
#include "dialogs/ferestre.h"
#include "gui/buton.h"
#include "gui/controllista.h"
#include "gui/editare.h"
#include "gui/kernel.h"
#include "util/tr.h"

namespace {

CRect R(float x1, float y1, float x2, float y2) {
    return CRect(CPunct(x1, y1), CPunct(x2, y2));
}

// Deviation: enter-saves
// The name field: Enter there does what the default button "Salveaza" does, as in every dialog
// of this kind; the edit field itself takes no control characters.
class CNumeFisier : public CEditare {
  public:
    using CEditare::CEditare;
    void ProceseazaMesaj(long msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                         intptr_t a4 = 0, intptr_t a5 = 0) override {
        if (msg == MSG_KEY && iFocusable == 1 && *MsgPtr<char>(a1) == 13 && pParent) {
            const int16_t id = ID_SALVEAZA;
            pParent->ProceseazaMesaj(MSG_NOTIFY, MsgArg(&id));
            return;
        }
        CEditare::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
    }
};

} // namespace

void CFerSalveaza::ProceseazaMesaj(long msg, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                                   intptr_t a5) {
    if (msg != MSG_NOTIFY) {
        CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
        return;
    }
    CControl* nume = pKernel->GetFromID(ID_NUME);
    switch (*MsgPtr<int16_t>(a1)) {
    case ID_LISTA: {
        // Deviation: dialog-names-as-on-disk
        // Choosing a file copies its name, so that it is overwritten.
        char s[TEXT_BUFFER] = "";
        if (CControl* l = pKernel->GetFromID(ID_LISTA))
            l->ProceseazaMesaj(MSG_GET_SELECTION, MsgArg(s));
        if (nume) nume->ProceseazaMesaj(MSG_SET_TEXT, MsgArg(s));
        break;
    }
    case ID_SALVEAZA: {
        char s[TEXT_BUFFER] = "";
        if (nume) nume->ProceseazaMesaj(MSG_GET_TEXT, MsgArg(s));
        // Deviation: failed-save-stays-open
        // An empty name saves nothing. A failed save keeps the dialog open, so the user can
        // correct the name or give up.
        if (s[0] && !dialog::SalveazaLumea(s, *pAplicatie)) {
            dialog::Retitleaza(this, gx::tr("Eroare la salvare!"));
            break;
        }
        dialog::Inchide(this);
        break;
    }
    case ID_RENUNTA:
        dialog::Inchide(this);
        break;
    default:
        break;
    }
}

void FerSalveaza(CAplicatie* pApl) {
    CMouse& m = pApl->cMouse;
    m.show();
    m.show();
    dialog::AsteaptaEliberarea(m);

    CKernel* k = new CKernel(&m);
    CFerSalveaza* f = new CFerSalveaza(gx::tr("Salveaza lumea (cu extensia .gvx)"), 0,
                                       CPunct(400, 200), nullptr, 0);
    k->Adauga(f);
    f->pAplicatie = pApl;
    // TRANSLATORS: the file name offered first; keep the ".gvx" extension.
    k->Adauga(new CNumeFisier(gx::tr("nume.gvx"), 1, R(143, 30, 257, 50), f, ID_NUME, 0));
    // Adding the list adds its two scroll buttons after it.
    k->Adauga(new CControlLista("Salveaza", 1, R(135, 60, 265, 154), f, ID_LISTA));
    k->Adauga(new CButon(gx::tr("Salveaza"), 1, R(95, 164, 195, 184), f, ID_SALVEAZA));
    k->Adauga(new CButon(gx::tr("Renuntare"), 1, R(205, 164, 305, 184), f, ID_RENUNTA));
    // The first name listed becomes the name field's text at once.
    if (CControl* l = k->GetFromID(ID_LISTA))
        l->ProceseazaMesaj(MSG_FILL_FROM_DIR, MsgArg("*.gvx"));

    k->AdaugaGata();
    k->Ruleaza();

    m.hide();
    m.hide();
    delete k;
    dialog::AsteaptaEliberarea(m);
}
