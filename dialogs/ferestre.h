// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The dialog windows. Each is a plain window with its own MSG_NOTIFY handler; the dialog
// functions of dialogs.h build, run and destroy them.
#pragma once
#include "gui/fereastra.h"

class CAplicatie;
class CCorp;

// The controls' identifiers, by dialog. A dialog's MSG_NOTIFY handler tells its controls apart
// by them; tests and tools find a control by them too. Ids only need to differ within a dialog.
enum {
    // Add / modify a body.
    ID_ADAUGA = 11,
    ID_MODIFICA = 21,
    ID_STERGE = 22,
    ID_URMARESTE = 23,
    ID_MASA = 31,
    ID_POZX = 32,
    ID_POZY = 33,
    ID_DIRECTIE = 34,
    ID_MODUL = 35,
    ID_UNGHI = 40,
    ID_RENUNTA_MODIFICA = 100,
    ID_RENUNTA_ADAUGA = 101,
    // Save: ID_NUME, ID_LISTA, ID_SALVEAZA, ID_RENUNTA. Open: ID_LISTA, ID_DESCHIDE,
    // ID_VIZUALIZARE, ID_RENUNTA.
    ID_NUME = 1,
    ID_LISTA = 2,
    ID_SALVEAZA = 11,
    ID_DESCHIDE = 11,
    ID_VIZUALIZARE = 12,
    ID_RENUNTA = 101,
};

// Adds a body at the clicked point, or modifies, deletes or follows an existing one.
class CFerAdauga : public CFereastra {
  public:
    CAplicatie* pAplicatie = nullptr;
    // The new body (owned by the dialog until "Adauga" hands it to the world; null once handed
    // over or destroyed) or the body being modified (always the world's).
    CCorp* pCorp = nullptr;

    CFerAdauga(const char* text, int focusable, CPunct size, CFereastra* parent, int id)
        : CFereastra(text, focusable, size, parent, id) {}
    CFerAdauga(const char* text, int focusable, CRect r, CFereastra* parent, int id)
        : CFereastra(text, focusable, r, parent, id) {}

    void ProceseazaMesaj(long msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                         intptr_t a4 = 0, intptr_t a5 = 0) override;
};

// Saves the world under a typed or chosen name.
class CFerSalveaza : public CFereastra {
  public:
    CAplicatie* pAplicatie = nullptr;

    CFerSalveaza(const char* text, int focusable, CPunct size, CFereastra* parent, int id)
        : CFereastra(text, focusable, size, parent, id) {}
    CFerSalveaza(const char* text, int focusable, CRect r, CFereastra* parent, int id)
        : CFereastra(text, focusable, r, parent, id) {}

    void ProceseazaMesaj(long msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                         intptr_t a4 = 0, intptr_t a5 = 0) override;
};

// Opens a world file, or previews it and comes back.
class CFerDeschide : public CFereastra {
  public:
    CAplicatie* pAplicatie = nullptr;

    CFerDeschide(const char* text, int focusable, CPunct size, CFereastra* parent, int id)
        : CFereastra(text, focusable, size, parent, id) {}
    CFerDeschide(const char* text, int focusable, CRect r, CFereastra* parent, int id)
        : CFereastra(text, focusable, r, parent, id) {}

    void ProceseazaMesaj(long msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                         intptr_t a4 = 0, intptr_t a5 = 0) override;

  private:
    void Vizualizeaza();
};
