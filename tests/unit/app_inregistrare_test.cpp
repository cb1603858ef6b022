// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// F9's recording of the running program: the GIF's frames are the pages shown, the CSV's rows
// the world as saved at the same frame.
#include <gtest/gtest.h>
#include <gif_lib.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/aplicatie.h"
#include "platform/graphics.h"
#include "platform/scripted.h"
#include "tools/driver.h"
#include "worldfile_support.h"

namespace {

using Imagine = std::vector<uint8_t>; // 640 x 350 palette indices

Imagine Aratat() {
    Imagine v(640 * 350);
    script::shown_image(reinterpret_cast<uint8_t(*)[640]>(v.data()));
    return v;
}

// Every frame of the GIF composed as a viewer shows it.
struct Gif {
    int w = 0, h = 0, culori = 0;
    std::vector<uint32_t> paleta;
    std::vector<Imagine> cadre;
    std::vector<int> intarzieri; // centiseconds
};

bool CitesteGif(const std::string& nume, Gif& g) {
    int err = 0;
    GifFileType* f = DGifOpenFileName(nume.c_str(), &err);
    if (!f) return false;
    const bool ok = DGifSlurp(f) == GIF_OK;
    if (ok && f->SColorMap) {
        g.w = f->SWidth;
        g.h = f->SHeight;
        g.culori = f->SColorMap->ColorCount;
        for (int i = 0; i < g.culori; i++) {
            const GifColorType& c = f->SColorMap->Colors[i];
            g.paleta.push_back(uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue);
        }
        Imagine ecran(size_t(g.w) * size_t(g.h), 0);
        for (int k = 0; k < f->ImageCount; k++) {
            const SavedImage& s = f->SavedImages[k];
            GraphicsControlBlock gcb{};
            DGifSavedExtensionToGCB(f, k, &gcb);
            const GifImageDesc& d = s.ImageDesc;
            for (int y = 0; y < d.Height; y++)
                for (int x = 0; x < d.Width; x++) {
                    const uint8_t v = s.RasterBits[size_t(y) * size_t(d.Width) + size_t(x)];
                    if (v != gcb.TransparentColor)
                        ecran[size_t(y + d.Top) * size_t(g.w) + size_t(x + d.Left)] = v;
                }
            g.cadre.push_back(ecran);
            g.intarzieri.push_back(gcb.DelayTime);
        }
    }
    DGifCloseFile(f, &err);
    return ok;
}

std::vector<std::string> Campuri(const std::string& rand) {
    std::vector<std::string> v;
    std::stringstream s(rand);
    for (std::string c; std::getline(s, c, ',');)
        v.push_back(c);
    if (!rand.empty() && rand.back() == ',') v.push_back("");
    return v;
}

} // namespace

// 100 frames recorded from the running default world, every one of them: each frame costs
// 38 ms of the clock, more than 1/30 s.
TEST(Inregistrare, OSutaDeCadre) {
    DirTemp dir;
    script::set_pointer(300, 200);
    script::set_frame_cost_ms(30);
    const uint64_t kStart = 20, kCadre = 100, kAl = 50;
    uint64_t prins = 0; // the last frame whose page was taken
    Imagine imagine50;
    std::vector<std::string> titluri;
    drive::Driver d;
    d.every([&](drive::Tick t) {
        if (!apl || d.closed()) return;
        const uint64_t n = script::frames_shown();
        if (t == drive::Tick::Frame && (n == kStart || n == kStart + kCadre)) {
            script::record_key();
            titluri.push_back(script::window_title());
        }
        // The page of frame kStart + kAl as it stays on screen: its pointer drawn, the next
        // pass drawing into the other page.
        if (t == drive::Tick::Poll && n == kStart + kAl && prins != n &&
            script::active_page() != script::visual_page()) {
            prins = n;
            imagine50 = Aratat();
            ASSERT_TRUE(SalveazaLume("la50.gvx", *apl));
        }
        if (n == kStart + kCadre + 2) d.close();
    });
    testing::internal::CaptureStdout();
    ASSERT_EQ(d.run(), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(titluri, (std::vector<std::string>{"Gravix - inregistrare", "Gravix"}));
    EXPECT_EQ(script::recording_number(), 1);

    Gif g;
    ASSERT_TRUE(CitesteGif("gravix-0001.gif", g));
    EXPECT_EQ(g.w, 640);
    EXPECT_EQ(g.h, 350);
    ASSERT_EQ(g.culori, 16);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(g.paleta[size_t(i)], kPalette[i] & 0xFFFFFF) << "colour " << i;
    ASSERT_EQ(g.cadre.size(), kCadre);
    ASSERT_FALSE(imagine50.empty());
    EXPECT_TRUE(g.cadre[kAl] == imagine50) << "frame 50 is not the page shown then";
    for (size_t k = 0; k < g.intarzieri.size(); k++)
        EXPECT_GE(g.intarzieri[k], 3) << "frame " << k; // 38 ms

    // The header, then a row per frame; row 50 against the world saved at that frame.
    std::stringstream csv(CitesteText("gravix-0001.csv"));
    std::vector<std::string> randuri;
    for (std::string r; std::getline(csv, r);)
        randuri.push_back(r);
    ASSERT_EQ(randuri.size(), kCadre + 1);
    const std::vector<std::string> antet = Campuri(randuri[0]);
    ASSERT_EQ(antet.size(), 3 + 6 * 5 + 3u);
    EXPECT_EQ(antet[3], "body1_index");
    EXPECT_EQ(antet.back(), "angular_momentum");
    const std::vector<std::string> rand = Campuri(randuri[1 + kAl]);
    ASSERT_EQ(rand.size(), antet.size());
    EXPECT_EQ(rand[1], std::to_string(16 * kAl)); // 16 steps a frame from 0
    CLume l;
    ASSERT_TRUE(DeschideLume("la50.gvx", l));
    int i = 0;
    for (CElementLista<CCorp>* e = l.cCorpuri.pCap; e; e = e->pUrmator, i++) {
        const CCorp& c = *e->pElement;
        const double asteptat[] = {double(i + 1),
                                   c.fMasa,
                                   c.cPozitie.x,
                                   c.cPozitie.y,
                                   c.cViteza.fModul * std::cos(double(c.cViteza.fDirectie)),
                                   c.cViteza.fModul * std::sin(double(c.cViteza.fDirectie))};
        for (int k = 0; k < 6; k++) {
            const double v = std::strtod(rand[size_t(3 + 6 * i + k)].c_str(), nullptr);
            // The world file keeps six digits.
            EXPECT_NEAR(v, asteptat[k], 2e-5 * std::fmax(std::fabs(c.cViteza.fModul), 200.0))
                << antet[size_t(3 + 6 * i + k)];
        }
    }
    EXPECT_EQ(i, 5);
}

// The directory removed under a running recording (its files with it): the recording ends with
// the reason on standard error and in the title, and the program runs on.
TEST(Inregistrare, DirectorulDispare) {
    DirTemp dir;
    script::set_pointer(300, 200);
    script::set_frame_cost_ms(30);
    std::string titlu;
    bool inregistra = true;
    drive::Driver d(drive::kFrame);
    d.every([&](drive::Tick) {
        if (!apl || d.closed()) return;
        const uint64_t n = script::frames_shown();
        if (n == 10) script::record_key();
        if (n == 20) {
            std::remove("gravix-0001.gif");
            std::remove("gravix-0001.csv");
        }
        if (n == 30) {
            titlu = script::window_title();
            inregistra = script::recording();
        }
        if (n == 40) d.close();
    });
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(d.run(), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(inregistra);
    EXPECT_EQ(titlu, "Gravix - inregistrarea s-a oprit: directorul nu mai exista");
    EXPECT_EQ(err, "gravix: inregistrarea gravix-0001.gif s-a oprit: directorul nu mai exista\n");
    EXPECT_GE(script::frames_shown(), 40u);
}
