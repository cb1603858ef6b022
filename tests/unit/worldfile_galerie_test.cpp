// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The gallery: every sample world is in worlds/index.tsv with its titles and texts, and does
// what its text says, run in steady mode (steps of 1/480, the program's own integrator: every
// body's acceleration, then every body's move).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "worldfile_support.h"

namespace {

namespace fs = std::filesystem;
// GRAVIX_TEST_WORLDS is a macro that has to be defined outside this source, and it must expand to
// something fs::path can be built from, such as a string literal.
const fs::path kLumi = fs::path(GRAVIX_TEST_WORLDS);

// The world being run, its bodies by file position, and the simulated time.
struct Sim {
    CLume l;
    // Pointers to the elements of l's own list, gathered once by Deschide. They hold only as long
    // as that list keeps its elements, so nothing may remove a body during a run.
    std::vector<CCorp*> c;
    double t = 0;
    const float dt = static_cast<float>((1.0 / 60) / 8.0); // steady mode's step

    // Meant for one call on a fresh Sim: c is appended to without being cleared and t is not
    // reset, so a second call would leave the old pointers in front of the new ones.
    bool Deschide(const std::string& nume) {
        if (!DeschideLume((kLumi / nume).string().c_str(), l)) return false;
        for (CElementLista<CCorp>* e = l.cCorpuri.pCap; e; e = e->pUrmator)
            c.push_back(e->pElement);
        return true;
    }
    // The two loops must stay apart. If each body moved right after its own acceleration was
    // computed, later bodies would be attracted by positions that are already one step ahead.
    void Pas() {
        l.cCorpuri.ForAllParalel(CorpCalculeazaAcceleratia);
        for (CCorp* b : c)
            b->Misca(b->cAcceleratie, dt);
        t += dt;
    }
    // Runs until time `pana`, calling f after every step.
    void Ruleaza(
        double pana, const std::function<void()>& f = [] {}) {
        // The limit is an absolute time, not a duration: a call with a time already passed does
        // nothing, and successive calls continue one run. The last step may end up to one dt past
        // the limit. The state before the first step is not shown to f.
        while (t < pana) {
            Pas();
            f();
        }
    }
    CPunct P(int i) const { return c[size_t(i)]->cPozitie; }
    // The difference of two CPunct is used throughout as their distance, a plain float and not a
    // vector.
    float D(int i, int j) const { return P(i) - P(j); }
    // The body's energy per unit mass about body j (j's own motion taken away).
    double Energie(int i, int j) const {
        const double vx = c[size_t(i)]->cViteza.X() - c[size_t(j)]->cViteza.X();
        const double vy = c[size_t(i)]->cViteza.Y() - c[size_t(j)]->cViteza.Y();
        // Kinetic minus potential energy with the gravitational constant taken as 1, so masses
        // enter directly. Below zero body i is bound to j, above zero it is free. The two bodies
        // must not coincide, since D divides.
        return 0.5 * (vx * vx + vy * vy) - c[size_t(j)]->fMasa / D(i, j);
    }
    // Angle of body i about body j, in degrees.
    double Unghi(int i, int j) const {
        return std::atan2(P(i).y - P(j).y, P(i).x - P(j).x) * 180 / M_PI;
    }
};

// Needed for differences of two Unghi results, which can reach almost 360 either way: 170 - (-170)
// = 340 becomes -20, and -180 becomes 180.
double Intre(double a) { // an angle to (-180, 180]
    while (a > 180)
        a -= 360;
    while (a <= -180)
        a += 360;
    return a;
}

// Body i returns to where it started: its closest pass by the start point between 0.8 and 1.2
// periods (and again at every further period up to n).
std::string Inchisa(Sim& s, int i, double T, int n, float toleranta) {
    // The windows below are absolute times counted from 0, so the Sim passed in must not have run
    // yet. Otherwise this is not the start point and the first windows may already be over.
    const CPunct start = s.P(i);
    std::ostringstream o;
    for (int k = 1; k <= n; k++) {
        float minim = 1e30f;
        // Runs without measuring up to 0.8 of a period before the k-th return. Measuring from the
        // beginning would find a minimum near 0 at once, while the body is still leaving its
        // start.
        s.Ruleaza(k * T - 0.2 * T);
        s.Ruleaza(k * T + 0.2 * T, [&] { minim = std::min(minim, s.P(i) - start); });
        o << (k > 1 ? ", " : "") << minim;
        // Written as a negated comparison so that a minimum never updated fails too: std::min
        // keeps 1e30 when the distance is NaN. The message lists the earlier passes as well as the
        // one that missed.
        if (!(minim < toleranta))
            return "FAILED: body " + std::to_string(i) + " misses its start by " + o.str();
    }
    return "back within " + o.str() + " of its start after each of " + std::to_string(n) +
           " orbits";
}

// Distance of body i from body j over the run: smallest and largest.
struct Plaja {
    // mic starts huge so that the first value replaces it. mare starts at 0, which suits
    // distances; for signed values the reported range therefore reaches up to at least 0.
    float mic = 1e30f, mare = 0;
    void operator()(float d) { mic = std::min(mic, d), mare = std::max(mare, d); }
    // Tests both ends of what was recorded. With nothing recorded it still holds for limits such
    // as -20 and 20 (1e30 >= -20, 0 <= 20), so a check whose events might not happen must also
    // count them.
    bool In(float a, float b) const { return mic >= a && mare <= b; }
    std::string Text() const {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f..%.1f", mic, mare);
        return buf;
    }
};

// Every body stays inside the page, as the view shows it at zoom 1 (followed body centred).
std::string PePagina(Sim& s, double pana) {
    std::string rau;
    s.Ruleaza(pana, [&] {
        // Keeps the first departure only. The run still goes on to its end, but the positions are
        // no longer tested.
        if (!rau.empty()) return;
        const CPunct centru = s.l.pCorpFollow ? s.l.pCorpFollow->cPozitie : CPunct();
        // A followed body is pinned to (319, 174) and the world's own origin is ignored. The
        // world's zoom is applied, and y is also shrunk by 0.775: at zoom 1 a body may be about
        // 225 units above or below the followed one, but 319 to 320 to the sides.
        const CPunct origine = s.l.pCorpFollow ? CPunct(319, 174) : s.l.cOrigine;
        for (size_t k = 0; k < s.c.size(); k++) {
            const float x = origine.x + (s.c[k]->cPozitie.x - centru.x) * s.l.fZoom;
            const float y = origine.y + (s.c[k]->cPozitie.y - centru.y) * s.l.fZoom * 0.775f;
            // The negated form makes a NaN position count as off the page.
            if (!(x >= 0 && x <= 639 && y >= 0 && y <= 349))
                rau = "FAILED: body " + std::to_string(k) +
                      " leaves the page at t=" + std::to_string(s.t);
        }
    });
    return rau.empty() ? "every body on the page for " + std::to_string(int(pana)) + " time units"
                       : rau;
}

using Verificare = std::function<std::string(Sim&)>;

// Each world's claim. A result that starts with "FAILED" fails the test.
const std::map<std::string, Verificare> kVerificari = {
    {"implicit.gvx", [](Sim& s) { return PePagina(s, 40); }},
    {"sistem.gvx",
     [](Sim& s) {
         std::vector<Plaja> p(5);
         s.Ruleaza(120, [&] {
             for (int i = 1; i < 5; i++)
                 p[size_t(i)](s.D(i, 0));
         });
         std::string o = "distances from the sun";
         for (int i = 1; i < 5; i++) {
             // The reference is the smallest distance seen, not a nominal radius: a planet that
             // came as close as 100 may not go beyond 105. Slot 0, the sun, stays unused.
             const float r0 = p[size_t(i)].mic;
             if (p[size_t(i)].mare > r0 * 1.05f) return "FAILED: planet " + p[size_t(i)].Text();
             o += " " + p[size_t(i)].Text();
         }
         return o + " over 120 units";
     }},
    {"urmarit.gvx",
     [](Sim& s) {
         Plaja p;
         s.Ruleaza(120, [&] { p(s.D(2, 1)); });
         return (p.In(10, 20) ? "the moon stays " : "FAILED: the moon at ") + p.Text() +
                " from the followed planet for 120 units";
     }},
    {"cerc.gvx",
     [](Sim& s) {
         Plaja p;
         // Circumference over speed for radius 100 and speed sqrt(200), about 14.14, which gives
         // about 44.4 time units.
         const double T = 2 * M_PI * 100 / std::sqrt(200.0);
         std::string inchis = Inchisa(s, 1, T, 3, 2);
         // A second copy of the world is needed because Inchisa has already taken s to 3.2
         // periods, where a run to 3 * T would not make a single step.
         Sim s2;
         s2.Deschide("cerc.gvx");
         s2.Ruleaza(3 * T, [&] { p(s2.D(1, 0)); });
         return (p.In(99, 101) ? "distance " : "FAILED: distance ") + p.Text() + "; " + inchis;
     }},
    {"elipsa.gvx",
     [](Sim& s) {
         Plaja p, arie;
         float vMin = 1e30f, vMax = 0;
         // Kepler's third law with a = 135, the mean of the extreme distances 40 and 230, and a
         // central mass of 20000: about 69.7 time units.
         const double a = 135, T = 2 * M_PI * std::sqrt(a * a * a / 20000);
         s.Ruleaza(T, [&] {
             const CPunct r(s.P(1).x - s.P(0).x, s.P(1).y - s.P(0).y);
             const float vx = s.c[1]->cViteza.X(), vy = s.c[1]->cViteza.Y();
             p(s.D(1, 0));
             // The cross product of position and velocity is twice the area swept per unit of
             // time, hence the halving when it is printed. Equal areas means it stays constant,
             // here within 1%.
             arie(std::fabs(r.x * vy - r.y * vx));
             vMin = std::min(vMin, s.c[1]->cViteza.fModul);
             vMax = std::max(vMax, s.c[1]->cViteza.fModul);
         });
         Sim s2;
         s2.Deschide("elipsa.gvx");
         const std::string inchis = Inchisa(s2, 1, T, 2, 3);
         // The range must be reached as well as respected: the body has to come nearer than 41 and
         // go farther than 229, so a rounder orbit inside the limits does not pass.
         const bool ok =
             p.In(39, 231) && p.mic < 41 && p.mare > 229 && arie.mare < arie.mic * 1.01f;
         char buf[160];
         std::snprintf(buf, sizeof buf,
                       "distance %s, speed %.1f..%.1f, area swept per unit of time %.1f..%.1f; ",
                       p.Text().c_str(), vMin, vMax, arie.mic / 2, arie.mare / 2);
         return (ok ? "" : "FAILED: ") + std::string(buf) + inchis;
     }},
    {"evadare.gvx",
     [](Sim& s) {
         Plaja legat;
         float dEvadat = 0;
         bool seIntoarce = false;
         s.Ruleaza(150, [&] {
             legat(s.D(2, 0));
             const float d = s.D(1, 0);
             // The margin of 0.001 keeps float rounding between two steps from counting as a
             // return. dEvadat holds the previous step's distance, and after the run the final
             // one.
             if (d < dEvadat - 0.001f) seIntoarce = true;
             dEvadat = d;
         });
         Sim s2;
         s2.Deschide("evadare.gvx");
         // From distance 60 at 0.9 of the escape speed, the semi-major axis is 60 / (2 * (1 -
         // 0.81)), about 158. The far end is then near 256 and the period about 88 time units.
         const double a = (60 + 256.0) / 2, T = 2 * M_PI * std::sqrt(a * a * a / 20000);
         const std::string inchis = Inchisa(s2, 2, T, 1, 5);
         const bool ok = !seIntoarce && dEvadat > 600 && legat.mare < 300;
         return (ok ? "" : "FAILED: ") + std::string("at the escape speed: ") +
                std::to_string(int(dEvadat)) +
                " away after 150 units and always receding; at 0.9 of it: " + legat.Text() + ", " +
                inchis;
     }},
    {"binara.gvx",
     [](Sim& s) {
         Plaja p;
         // Measured from the fixed point (0, 0) and not from a body, so a drift of the whole pair
         // would show up here as well.
         s.Ruleaza(240, [&] { p(s.P(2) - CPunct(0, 0)); });
         return (p.In(130, 170) ? "the planet stays " : "FAILED: the planet at ") + p.Text() +
                " from the centre of the pair for 240 units (two of its orbits)";
     }},
    {"dubla.gvx",
     [](Sim& s) {
         Plaja p;
         s.Ruleaza(160, [&] { p(s.D(2, 0)); });
         return (p.In(20, 45) ? "the planet stays " : "FAILED: the planet at ") + p.Text() +
                " from its star for 160 units (one turn of the pair)";
     }},
    {"luna.gvx",
     [](Sim& s) {
         Plaja luna, planeta;
         s.Ruleaza(125, [&] {
             luna(s.D(2, 1));
             planeta(s.D(1, 0));
         });
         // Both must hold: the moon keeps to its planet while the planet keeps its own distance
         // from the sun.
         const bool ok = luna.In(12, 35) && planeta.In(150, 190);
         return (ok ? "" : "FAILED: ") + std::string("the moon ") + luna.Text() +
                " from its planet, the planet " + planeta.Text() +
                " from the sun, for 125 units (one turn of the planet)";
     }},
    {"troieni.gvx",
     [](Sim& s) {
         const double T = 2 * M_PI * std::sqrt(150.0 * 150 * 150 / 20200);
         Plaja u4, u5, r4, r5;
         s.Ruleaza(10 * T, [&] {
             // The subtractions are in opposite order, body 2 minus the planet but the planet
             // minus body 3, so that one body ahead and one behind both give positive angles and
             // share the limits 30 to 90. Intre is needed where the angles jump: -170 - 130 = -300
             // becomes 60.
             u4(float(Intre(s.Unghi(2, 0) - s.Unghi(1, 0))));
             u5(float(Intre(s.Unghi(1, 0) - s.Unghi(3, 0))));
             r4(s.D(2, 0));
             r5(s.D(3, 0));
         });
         const bool ok = u4.In(30, 90) && u5.In(30, 90) && r4.In(135, 165) && r5.In(135, 165);
         return (ok ? "" : "FAILED: ") + std::string("for ten orbits the two stay ") + u4.Text() +
                " and " + u5.Text() + " degrees from the planet, " + r4.Text() + " and " +
                r5.Text() + " from the sun";
     }},
    {"asistenta.gvx",
     [](Sim& s) {
         // Must be read before the run, since the claim is the change of sign: bound to the sun at
         // first, free after passing the planet.
         const double e0 = s.Energie(2, 0);
         Plaja pe;
         s.Ruleaza(150, [&] { pe(s.D(2, 1)); });
         const double e1 = s.Energie(2, 0);
         const float d = s.D(2, 0);
         const bool ok = e0 < 0 && e1 > 0 && d > 500 && pe.mic > 28;
         char buf[200];
         std::snprintf(buf, sizeof buf,
                       "energy about the sun %.1f before (bound), %.1f after (free); passes %.1f "
                       "from the planet; %.0f from the sun after 150 units",
                       e0, e1, pe.mic, d);
         return (ok ? "" : "FAILED: ") + std::string(buf);
     }},
    {"rezonanta.gvx",
     [](Sim& s) {
         // The outer radius is 90 times the cube root of 4, about 142.9. Cubed, that is 4 times
         // the cube of 90, so the period is twice that of an orbit of radius 90: about 75.9
         // against 37.9.
         const double T2 = 2 * M_PI * std::sqrt(std::pow(90 * std::cbrt(4.0), 3) / 20000);
         // Conjunctions: the inner planet laps the outer one. Where the outer one is then.
         double ultim = Intre(s.Unghi(1, 0) - s.Unghi(2, 0));
         Plaja loc;
         int n = 0;
         s.Ruleaza(10 * T2, [&] {
             const double d = Intre(s.Unghi(1, 0) - s.Unghi(2, 0));
             // A meeting is a crossing from negative to non-negative. The angle also changes sign
             // where it wraps at 180; requiring the previous value to be above -90 rejects a jump
             // from about -180 to 180.
             if (ultim < 0 && d >= 0 && ultim > -90) {
                 loc(float(Intre(s.Unghi(2, 0))));
                 n++;
             }
             ultim = d;
         });
         // With twice the period, the inner planet gains one lap per outer turn, so ten turns give
         // ten meetings. The count also rules out an empty loc, which In would accept.
         const bool ok = n == 10 && loc.In(-20, 20);
         return (ok ? "" : "FAILED: ") + std::to_string(n) +
                " meetings in ten turns of the outer planet, all at " + loc.Text() + " degrees";
     }},
    {"opt.gvx",
     [](Sim& s) {
         // The square root is exactly 6.4 (4096000 / 100000 = 40.96), so the period is about 40.49
         // time units.
         const double T = 6.32591398 * std::sqrt(160.0 * 160 * 160 / 100000);
         std::string o;
         for (int i = 0; i < 3; i++) {
             // A new world for each body, because Inchisa has to begin at time 0. The s handed in
             // by the test is not run.
             Sim si;
             si.Deschide("opt.gvx");
             o = Inchisa(si, i, T, 3, 4);
             // Stops at the first body that misses. On success o is overwritten each time, so the
             // final text shows the last body's figures.
             if (o.rfind("FAILED", 0) == 0) return o;
         }
         (void)s;
         return "every body " + o;
     }},
    {"cometa.gvx",
     [](Sim& s) {
         Plaja p;
         // Semi-major axis 134.15 around a mass of 10000, a period of about 97.6 time units.
         const double a = (220 + 48.3) / 2, T = 2 * M_PI * std::sqrt(a * a * a / 10000);
         s.Ruleaza(T, [&] { p(s.D(1, 0)); });
         Sim s2;
         s2.Deschide("cometa.gvx");
         const std::string inchis = Inchisa(s2, 1, T, 2, 8);
         return (p.In(40, 225) && p.mic < 55 ? "" : "FAILED: ") + std::string("distance ") +
                p.Text() + "; " + inchis;
     }},
    {"inel.gvx",
     [](Sim& s) {
         std::vector<Plaja> p(s.c.size());
         s.Ruleaza(30, [&] {
             for (size_t i = 1; i < s.c.size(); i++)
                 p[i](s.D(int(i), 0) - (100.0f + 30 * ((i - 1) % 3)));
         });
         Plaja abatere;
         // Merges the extremes of every planet into one range, so a single stray planet is enough
         // to exceed the limits.
         for (size_t i = 1; i < p.size(); i++) {
             abatere(p[i].mic);
             abatere(p[i].mare);
         }
         return (abatere.In(-5, 5) ? "" : "FAILED: ") + std::string("every planet within ") +
                abatere.Text() + " of its ring's radius for 30 units";
     }},
};

std::vector<std::string> Campuri(const std::string& rand) {
    std::vector<std::string> v;
    std::stringstream in(rand);
    // An empty field between two tabs is kept as an empty string, but one after a final tab is not
    // returned: "a", tab, "b", tab gives two fields. A row with an empty last text therefore fails
    // the count of five.
    for (std::string c; std::getline(in, c, '\t');)
        v.push_back(c);
    return v;
}

} // namespace

// worlds/index.tsv: one row for every world of worlds/ and for nothing else, each with a name
// the dialogs list (at most 39 characters), two titles and two texts of two sentences.
TEST(Galerie, Index) {
    std::ifstream f(kLumi / "index.tsv");
    ASSERT_TRUE(f) << "worlds/index.tsv";
    std::set<std::string> inIndex, peDisc;
    std::string rand;
    ASSERT_TRUE(std::getline(f, rand));
    EXPECT_EQ(rand, "file\ttitle_ro\ttitle_en\ttext_ro\ttext_en");
    while (std::getline(f, rand)) {
        const std::vector<std::string> c = Campuri(rand);
        // Fatal on purpose, since the code below indexes fields 0, 3 and 4.
        ASSERT_EQ(c.size(), 5u) << rand;
        SCOPED_TRACE(c[0]);
        EXPECT_LE(c[0].size(), 39u);
        EXPECT_EQ(fs::path(c[0]).extension(), ".gvx");
        for (const std::string& x : c) {
            EXPECT_FALSE(x.empty());
            // Bytes above 127 fail whether char is signed (negative, below the space) or unsigned
            // (not below 127). A carriage return fails too, so the file needs bare LF line ends.
            for (char ch : x)
                EXPECT_TRUE(ch >= ' ' && ch < 127) << "not printable ASCII: " << x;
        }
        for (int k : {3, 4}) {
            int fraze = 0;
            // A sentence ends at a full stop followed by a space or the end of the text, so the
            // one in 0.9 does not count, and neither do question or exclamation marks.
            for (size_t i = 0; i < c[size_t(k)].size(); i++)
                if (c[size_t(k)][i] == '.' &&
                    (i + 1 == c[size_t(k)].size() || c[size_t(k)][i + 1] == ' '))
                    fraze++;
            EXPECT_EQ(fraze, 2) << c[size_t(k)];
        }
        EXPECT_TRUE(inIndex.insert(c[0]).second) << "twice in the index";
        EXPECT_TRUE(kVerificari.count(c[0])) << "no check for this world";
    }
    for (const auto& e : fs::directory_iterator(kLumi))
        if (e.path().extension() == ".gvx") peDisc.insert(e.path().filename().string());
    // Comparing whole sets catches both a world without a row and a row without a world.
    EXPECT_EQ(inIndex, peDisc);
}

// Each world does what its text says.
TEST(Galerie, FiecareLumeFaceCeSpune) {
    for (const auto& [nume, verifica] : kVerificari) {
        SCOPED_TRACE(nume);
        Sim s;
        // A world that cannot be opened ends the whole test, so the worlds after it in name order
        // are not run. This also catches an entry in kVerificari that has no file.
        ASSERT_TRUE(s.Deschide(nume));
        const std::string r = verifica(s);
        std::printf("%-14s %s\n", nume.c_str(), r.c_str());
        EXPECT_NE(r.rfind("FAILED", 0), 0u) << r;
    }
}
