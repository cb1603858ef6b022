// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "worldfile_support.h"

namespace {

const std::filesystem::path kLumi =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "worlds";

} // namespace

// Each sample world opens, is exactly what the writer makes of it, and runs for 20 seconds (the
// 100-body ring for 5) at the start speed with every body on screen (the view following the
// followed body, if any).
TEST(WorldFileWorlds, Deschise) {
    DirTemp d;
    struct Case {
        const char* nume;
        int nCorpuri;
        bool bFollow;
        int iSecunde = 20;
    };
    const Case cases[] = {
        {"implicit.gvx", 5, false}, {"binara.gvx", 3, false}, {"sistem.gvx", 5, false},
        {"urmarit.gvx", 3, true},   {"cometa.gvx", 3, false}, {"inel.gvx", 100, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nume);
        const std::string cale = (kLumi / c.nume).string();
        CLume l;
        ASSERT_TRUE(DeschideLume(cale.c_str(), l));
        EXPECT_EQ(l.cCorpuri.iNumar, c.nCorpuri);
        EXPECT_EQ(l.pCorpFollow != nullptr, c.bFollow);
        EXPECT_EQ(Text(l), CitesteText(cale));

        // 30 frames a second of 16 steps of 1 / 240: two time units a second.
        const float fPas = 1.0f / 240;
        for (int s = 0; s < c.iSecunde * 30 * 16; s++) {
            l.cCorpuri.ForAllParalel(CorpCalculeazaAcceleratia);
            for (CElementLista<CCorp>* e = l.cCorpuri.pCap; e; e = e->pUrmator)
                e->pElement->Misca(e->pElement->cAcceleratie, fPas);
            if (s % 16) continue;
            const CPunct centru = l.pCorpFollow ? l.pCorpFollow->cPozitie : CPunct();
            const CPunct origine = l.pCorpFollow ? CPunct(319, 174) : l.cOrigine;
            int k = 0;
            for (CElementLista<CCorp>* e = l.cCorpuri.pCap; e; e = e->pUrmator, k++) {
                const CPunct p = e->pElement->cPozitie;
                const float x = origine.x + (p.x - centru.x) * l.fZoom;
                const float y = origine.y + (p.y - centru.y) * l.fZoom * 0.775f;
                ASSERT_TRUE(x >= 0 && x <= 639 && y >= 0 && y <= 349)
                    << "body " << k << " at step " << s << ": " << x << ", " << y;
            }
        }
    }
}
