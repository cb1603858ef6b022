// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "worldfile/numar.h"
#include "worldfile_support.h"

namespace {

const char kExemplu[] = "1.1\n"
                        "319 174\n"
                        "2\n"
                        "2000\n"
                        "160.03125 1.26459\n"
                        "0 0\n"
                        "1.5785 7.9061\n"
                        "12.93001\n"
                        "3\n"
                        "159.5 -0.5\n"
                        "160 0.1\n"
                        "160.02 1.01\n"
                        "13 4\n"
                        "10000\n"
                        "-0.00251 0.0156\n"
                        "0 0\n"
                        "1.4128 0.01582\n"
                        "15.81139\n"
                        "1\n"
                        "0.0003 -0.0002\n"
                        "11 2\n"
                        "-1\n";

void Exemplu(CLume& l) {
    l.fZoom = 1.1f;
    l.cOrigine = CPunct(319, 174);
    l.cCorpuri.Adauga(Corp(10000, {-0.00251f, 0.0156f}, {1.4128f, 0.01582f}, 15.811388f,
                           {{0.0003f, -0.0002f}}, 11, 2));
    l.cCorpuri.Adauga(Corp(2000, {160.03125f, 1.26459f}, {1.5785f, 7.9061f}, 12.930011f,
                           {{159.5f, -0.5f}, {160, 0.1f}, {160.02f, 1.01f}}, 13, 4));
}

float Rotunjit(float v, int p = 5) {
    char buf[kNumarMax];
    float r = 0;
    std::istringstream(std::string(buf, size_t(FormatGeneral(buf, v, p)))) >> r;
    return r;
}

// A world that has run a while: every body with a long trail of irregular floats.
void Lume(CLume& l, int nCorpuri, int nPasi) {
    l.fZoom = float(1 / 1.1 / 1.1);
    l.cOrigine = CPunct(301.37f, -17.25f);
    for (int i = 0; i < nCorpuri; i++) {
        CCorp* c = new CCorp(1 + 997.3f * i);
        c->cPozitie = CPunct(40.0f * i + 0.123f, -13.7f * i);
        c->cViteza = CVector(0.3f * i + 0.01f, 31.7f + i);
        c->cViteza.cAplicare = CPunct(i * 0.5f, -i * 0.25f);
        c->iCuloare = int16_t(10 + i % 6);
        c->iCuloareContur = int16_t(i % 10);
        l.cCorpuri.Adauga(c);
    }
    for (int s = 0; s < nPasi; s++)
        for (CElementLista<CCorp>* e = l.cCorpuri.pCap; e; e = e->pUrmator)
            e->pElement->Misca(CVector(0.05f * s, 11.1f), 0.05f);
    l.pCorpFollow = l.cCorpuri.GetAt(nCorpuri / 2)->pElement;
}

std::vector<CPunct> Puncte(const CTrail& t) {
    std::vector<CPunct> r;
    for (CElementLista<CPunct>* e = t.cPuncte.pCap; e; e = e->pUrmator)
        r.push_back(*e->pElement);
    return r;
}

} // namespace

// The described example comes out byte for byte, and reads back (CR LF or bare LF) into the
// same text.
TEST(WorldFile, Exemplu) {
    DirTemp d;
    CLume l;
    Exemplu(l);
    EXPECT_EQ(Text(l), CrLf(kExemplu));
    for (const std::string& text : {std::string(kExemplu), CrLf(kExemplu)}) {
        CLume citita;
        std::istringstream in(text);
        ASSERT_TRUE(Deschide(in, citita));
        EXPECT_EQ(Text(citita), CrLf(kExemplu));
    }
}

// Save, open: the same bodies in the same order, the followed body, zoom and origin, every float
// rounded by the format, every trail in order with the newest point at the head. Saving again
// gives the same text.
TEST(WorldFile, DusIntors) {
    DirTemp d;
    CLume l;
    Lume(l, 6, 150);
    ASSERT_TRUE(SalveazaLume("lume.gvx", l));
    CLume c;
    ASSERT_TRUE(DeschideLume("lume.gvx", c));
    EXPECT_EQ(c.fZoom, Rotunjit(l.fZoom, 6));
    EXPECT_EQ(c.cOrigine.x, Rotunjit(l.cOrigine.x));
    EXPECT_EQ(c.cOrigine.y, Rotunjit(l.cOrigine.y));
    ASSERT_EQ(c.cCorpuri.iNumar, l.cCorpuri.iNumar);
    EXPECT_EQ(c.pCorpFollow, c.cCorpuri.GetAt(3)->pElement);
    CElementLista<CCorp>* e = l.cCorpuri.pCap;
    for (CElementLista<CCorp>* f = c.cCorpuri.pCap; f; f = f->pUrmator, e = e->pUrmator) {
        const CCorp &a = *e->pElement, &b = *f->pElement;
        EXPECT_EQ(b.fMasa, Rotunjit(a.fMasa));
        EXPECT_EQ(b.cPozitie.x, Rotunjit(a.cPozitie.x));
        EXPECT_EQ(b.cPozitie.y, Rotunjit(a.cPozitie.y));
        EXPECT_EQ(b.cViteza.cAplicare.x, Rotunjit(a.cViteza.cAplicare.x));
        EXPECT_EQ(b.cViteza.cAplicare.y, Rotunjit(a.cViteza.cAplicare.y));
        EXPECT_EQ(b.cViteza.fDirectie, Rotunjit(a.cViteza.fDirectie));
        EXPECT_EQ(b.cViteza.fModul, Rotunjit(a.cViteza.fModul));
        EXPECT_EQ(b.fRaza, Rotunjit(a.fRaza));
        EXPECT_EQ(b.iCuloare, a.iCuloare);
        EXPECT_EQ(b.iCuloareContur, a.iCuloareContur);
        const std::vector<CPunct> pa = Puncte(a.cTrail), pb = Puncte(b.cTrail);
        ASSERT_GT(pa.size(), 100u);
        ASSERT_EQ(pa.size(), pb.size()); // these trails lose no point to rounding
        for (size_t k = 0; k < pa.size(); k++) {
            EXPECT_EQ(pb[k].x, Rotunjit(pa[k].x)) << k;
            EXPECT_EQ(pb[k].y, Rotunjit(pa[k].y)) << k;
        }
    }
    EXPECT_EQ(Text(c), CitesteText("lume.gvx"));
    // The live world was not changed by being written.
    CLume l2;
    Lume(l2, 6, 150);
    EXPECT_EQ(Text(l), Text(l2));
}

// Small worlds whose whole text is known.
TEST(WorldFile, Mici) {
    struct Case {
        const char* nume;
        const char* text;  // read
        const char* scris; // written after reading
        int iFollow;       // followed position after reading, -1 none
    };
    const Case cases[] = {
        {"fara corpuri", "1\n319 174\n0\n-1\n", "1\n319 174\n0\n-1\n", -1},
        {"fara corpuri, index -2", "1\n0 0\n0\n-2\n", "1\n0 0\n0\n-1\n", -1},
        {"trail gol", "2\n1 2\n1\n5\n0 0\n0 0\n0 1\n3\n0\n10 1\n0\n",
         "2\n1 2\n1\n5\n0 0\n0 0\n0 1\n3\n0\n10 1\n0\n", 0},
        {"index -2: primul corp",
         "1\n0 0\n2\n1\n0 0\n0 0\n0 0\n1\n0\n10 1\n2\n5 5\n0 0\n0 0\n1\n0\n"
         "11 2\n-2\n",
         "1\n0 0\n2\n1\n0 0\n0 0\n0 0\n1\n0\n10 1\n2\n5 5\n0 0\n0 0\n1\n0\n11 2\n0\n", 0},
        {"index N: niciunul", "1\n0 0\n1\n1\n0 0\n0 0\n0 0\n1\n0\n10 1\n1\n",
         "1\n0 0\n1\n1\n0 0\n0 0\n"
         "0 0\n1\n0\n10 1\n-1\n",
         -1},
        {"tab, spatii, rest ignorat", "1 \t0 0 1 1 0 0 0 0 0 0 1 0 10 1 0 gunoi",
         "1\n0 0\n1\n1\n0 0\n0 0\n0 0\n1\n0\n10 1\n0\n", 0},
        // Thinning and the 400-point rule apply to what is read.
        {"acelasi cell", "1\n0 0\n1\n1\n0 0\n0 0\n0 0\n1\n3\n0.5 0\n-0.5 0\n2 2\n10 1\n-1\n",
         "1\n0 0\n1\n1\n0 0\n0 0\n0 0\n1\n2\n0.5 0\n2 2\n10 1\n-1\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nume);
        DirTemp d;
        CLume l;
        std::istringstream in(c.text);
        ASSERT_TRUE(Deschide(in, l));
        CElementLista<CCorp>* e = c.iFollow < 0 ? nullptr : l.cCorpuri.GetAt(c.iFollow);
        EXPECT_EQ(l.pCorpFollow, e ? e->pElement : nullptr);
        EXPECT_EQ(Text(l), CrLf(c.scris));
    }
}

// The trail's pass through "save.tmp": points rounded, a point rounded into its predecessor's
// cell dropped, the file oldest first, "save.tmp" left with the last body's trail newest first.
// Where "save.tmp" cannot be used the record is the same.
TEST(WorldFile, TrailPrinSaveTmp) {
    CLume l;
    // 0.999996 rounds to 1 and lands in the cell of (1, 0); 2.123456 rounds to 2.12346.
    l.cCorpuri.Adauga(Corp(1, {}, {}, 5, {{1, 0}, {0.999996f, 0}, {2.123456f, 0}}, 10, 1));
    l.cCorpuri.Adauga(Corp(1, {}, {}, 5, {{7, 7}, {8, 8}}, 10, 1));
    const std::string kCorp2 = "1\n0 0\n0 0\n0 0\n5\n2\n1 0\n2.12346 0\n10 1\n";
    const std::string kAsteptat =
        CrLf("1\n0 0\n2\n1\n0 0\n0 0\n0 0\n5\n2\n7 7\n8 8\n10 1\n" + kCorp2 + "-1\n");
    {
        DirTemp d;
        EXPECT_EQ(Text(l), kAsteptat) << "save.tmp usable";
        EXPECT_EQ(CitesteText("save.tmp"), CrLf("3\n2.12346 0\n1 0\n1 0\n"));
    }
    {
        DirTemp d;
        std::filesystem::create_directory("save.tmp"); // cannot be written
        EXPECT_EQ(Text(l), kAsteptat) << "save.tmp a directory";
    }
}

TEST(WorldFile, Deschide2) {
    // Iterative: a large count needs no deep stack; bodies keep the file order.
    DirTemp d;
    std::string text;
    const int n = 30000;
    for (int i = 0; i < n; i++)
        text += std::to_string(i) + " 0 0 0 0 0 0 1 0 10 1\n";
    CLume l;
    l.cCorpuri.Adauga(new CCorp(-1)); // already there: stays behind the read bodies
    std::istringstream in(text);
    ASSERT_TRUE(Deschide2(in, l, n - 1));
    ASSERT_EQ(l.cCorpuri.iNumar, n + 1);
    int i = 0;
    for (CElementLista<CCorp>* e = l.cCorpuri.pCap; e; e = e->pUrmator, i++)
        ASSERT_EQ(e->pElement->fMasa, i < n ? float(i) : -1.0f) << i;
    // A record short: the list as it was.
    std::istringstream scurt("1 0 0 0 0 0 0 1 0 10 1\n2 0 0");
    EXPECT_FALSE(Deschide2(scurt, l, 1));
    EXPECT_EQ(l.cCorpuri.iNumar, n + 1);
}
