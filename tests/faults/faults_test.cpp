// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The fault matrix: the whole program on the scripted backend, driven through its dialogs with
// real files in a fresh temporary directory per row. Each row makes one thing go wrong (a save
// that cannot be done, a file that is not a world, a world that overflows) and states what the
// user must see and what must stay as it was.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/aplicatie.h"
#include "dialogs/ferestre.h"
#include "gui/control.h"
#include "gui/controllista.h"
#include "gui/fereastra.h"
#include "gui/kernel.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/scripted.h"
#include "tools/driver.h"
#include "tools/kernel-watch.h"
#include "worldfile/worldfile.h"

// Memory that cannot be had, on demand (alocare.cpp): while set, every allocation of at least
// that many bytes fails.
extern size_t gPragAlocare;
// The largest allocation asked for since it was last set to 0.
extern size_t gCeaMaiMare;
// Signals in the middle of a write, on demand (sistem.cpp).
extern volatile int gSemnalLaScriere;
extern volatile bool gUcideLaFsync;

namespace {

constexpr int kDreapta = keys::extended(keys::RIGHT);

const char kEroareSalvare[] = "Eroare la salvare!";
const char kInvalid[] = "Fisier invalid!";

// --- The world and the directory, as the user could tell them apart ---

struct Stare {
    std::vector<float> numere; // every float of every body, trails included, bit for bit
    std::vector<const void*> corpuri;
    int follow = -2;
    int pauza = -1;
    float zoom = 0;
    CPunct origine;
    bool operator==(const Stare& o) const {
        return numere.size() == o.numere.size() &&
               std::memcmp(numere.data(), o.numere.data(), numere.size() * sizeof(float)) == 0 &&
               corpuri == o.corpuri && follow == o.follow && pauza == o.pauza &&
               std::memcmp(&zoom, &o.zoom, sizeof zoom) == 0 &&
               std::memcmp(&origine, &o.origine, sizeof origine) == 0;
    }
};

Stare Citeste(const CAplicatie& a) {
    Stare s;
    int i = 0;
    for (CElementLista<CCorp>* e = a.cCorpuri.pCap; e; e = e->pUrmator, i++) {
        const CCorp& c = *e->pElement;
        s.corpuri.push_back(&c);
        if (&c == a.pCorpFollow) s.follow = i;
        for (float f :
             {c.fMasa, c.cPozitie.x, c.cPozitie.y, c.cViteza.fDirectie, c.cViteza.fModul, c.fRaza})
            s.numere.push_back(f);
        for (CElementLista<CPunct>* p = c.cTrail.cPuncte.pCap; p; p = p->pUrmator) {
            s.numere.push_back(p->pElement->x);
            s.numere.push_back(p->pElement->y);
        }
    }
    if (!a.pCorpFollow) s.follow = -1;
    s.pauza = a.iPauza;
    s.zoom = a.fZoom;
    s.origine = a.cOrigine;
    return s;
}

// Name -> what is there, for every entry of a directory, without following links or opening
// anything that could wait: a file's bytes (its size when it is huge), "<dir>", "<fifo>",
// "<link TARGET>". The program's own scratch files, while they are regular files, are its
// business; anything else planted under their names is listed.
std::map<std::string, std::string> Director(const std::string& cale) {
    // The test's own reading gets its memory even while the program's is refused.
    struct Prag {
        size_t p = gPragAlocare;
        Prag() { gPragAlocare = 0; }
        ~Prag() { gPragAlocare = p; }
    } prag;
    std::map<std::string, std::string> m;
    DIR* d = opendir(cale.c_str());
    if (!d) return m;
    while (dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        struct stat st;
        const std::string p = cale + "/" + n;
        if (lstat(p.c_str(), &st) != 0) continue;
        if ((n == "save.tmp" || n == "viz.tmp") && S_ISREG(st.st_mode)) continue;
        if (S_ISDIR(st.st_mode)) {
            m[n] = "<dir>";
        } else if (S_ISFIFO(st.st_mode)) {
            m[n] = "<fifo>";
        } else if (S_ISLNK(st.st_mode)) {
            char t[4096];
            const ssize_t k = readlink(p.c_str(), t, sizeof t);
            m[n] = "<link " + std::string(t, k > 0 ? size_t(k) : 0) + ">";
        } else if (st.st_size > (64 << 20)) {
            m[n] = "<size " + std::to_string(st.st_size) + ">";
        } else {
            std::ifstream f(p, std::ios::binary);
            std::ostringstream o;
            o << f.rdbuf();
            m[n] = o.str();
        }
    }
    closedir(d);
    return m;
}

// The names whose entries differ between two listings, "" when none: contents can be megabytes,
// too large for a test failure to print or compare as text.
std::string Diferente(const std::map<std::string, std::string>& a,
                      const std::map<std::string, std::string>& b) {
    std::string d;
    for (const auto& e : a) {
        auto f = b.find(e.first);
        if (f == b.end())
            d += " -" + e.first;
        else if (f->second != e.second)
            d += " ~" + e.first;
    }
    for (const auto& e : b)
        if (!a.count(e.first)) d += " +" + e.first;
    return d;
}

// An entry of a listing, "<absent>" when there is none.
std::string In(const std::map<std::string, std::string>& m, const std::string& nume) {
    auto f = m.find(nume);
    return f == m.end() ? "<absent>" : f->second;
}

// Two texts compared without printing them whole.
std::string Acelasi(const std::string& a, const std::string& b) {
    if (a == b) return "";
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        i++;
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           ", first difference at " + std::to_string(i) + ": \"" + a.substr(i, 20) + "\" vs \"" +
           b.substr(i, 20) + "\"";
}

void Scrie(const std::string& nume, const std::string& text) {
    std::ofstream f(nume, std::ios::binary);
    f << text;
}

// A well-formed world: a sun and n - 1 planets, the first planet followed.
std::string Lume(int n) {
    std::string s = "1\r\n319 174\r\n" + std::to_string(n) + "\r\n";
    s += "10000\r\n0 0\r\n0 0\r\n0 0\r\n15.849\r\n0\r\n14 9\r\n";
    for (int i = 1; i < n; i++) {
        const std::string r = std::to_string(60 * i);
        s += "1\r\n" + r + " 0\r\n" + r + " 0\r\n1.5708 -10\r\n5\r\n2\r\n" + r + " 1\r\n" + r +
             " 0\r\n12 3\r\n";
    }
    return s + "0\r\n";
}

// Two huge masses a hair apart: the first step's attraction is beyond any float.
std::string LumeCareExplodeaza() {
    return "1\r\n319 174\r\n2\r\n"
           "3e+38\r\n0 0\r\n0 0\r\n0 0\r\n10\r\n0\r\n14 9\r\n"
           "3e+38\r\n0.001 0\r\n0.001 0\r\n0 0\r\n10\r\n0\r\n12 3\r\n"
           "-1\r\n";
}

// --- Driving the program: steps run from the frame and poll hooks, in order ---

// The user of one row. A step that never comes true (a dialog that did not open) must not hang
// the test: after a million ticks the window closes.
struct Regie {
    drive::Driver d{drive::kPoll | drive::kFrame};
    Regie() { d.close_when_done().give_up_after(1000000); }

    Regie& Cadre(int n) {
        d.frames(n);
        return *this;
    }
    Regie& Sondaje(int n) {
        d.ticks(n);
        return *this;
    }
    // Done once the program has taken them all.
    Regie& Taste(std::vector<int> k) {
        d.keys(k).typed();
        return *this;
    }
    Regie& Text(const std::string& s) { return Taste(std::vector<int>(s.begin(), s.end())); }
    // Waits for the dialog to be up and polling: drawing it polls too (the pointer is hidden
    // around every control), and a click given before its loop runs would go unseen.
    Regie& Dialog() {
        d.until([] { return watch::window() != nullptr; });
        return Sondaje(300);
    }
    Regie& Fa(std::function<void()> f) {
        d.then(std::move(f));
        return *this;
    }
    // A left click in the middle of a control of the open dialog.
    Regie& Click(int id) {
        // After a redraw (a preview, a new title) the dialog polls a while before it looks at
        // the mouse again.
        Sondaje(300);
        d.step([id](drive::Tick) {
            int x, y;
            if (!drive::centre(id, x, y)) return drive::Step::Wait;
            script::set_pointer(x, y);
            return drive::Step::Done;
        });
        // Long enough for the move to reach the controls before the press does: a list the
        // pointer has just left would otherwise take the press as its own.
        Sondaje(30);
        Fa([] { script::set_buttons(1); });
        Sondaje(30); // past the redraw the press starts
        Fa([] { script::set_buttons(0); });
        return Sondaje(20);
    }
    // Empties the save dialog's name field and types another name.
    Regie& Nume(const std::string& s) {
        Taste(std::vector<int>(TEXT_BUFFER, kDreapta));
        Taste(std::vector<int>(TEXT_BUFFER, keys::BACKSPACE));
        return Text(s);
    }
};

// What a row saw while its dialog was open.
struct Vazut {
    std::string titlu;    // the dialog's title after the action
    bool deschis = false; // the dialog was still open then
    Stare inainte, dupa;  // the world when the dialog opened and after the action
    std::map<std::string, std::string> fisiereInainte, fisiereDupa;
    int asteptariTasta = 0; // getch calls with an empty buffer: the preview's wait
    bool neFinit = false;   // some body's position stopped being finite
    bool vizTmp = false;    // the preview wrote the current world to "viz.tmp"
    int corpuri = -1;
    long cadreDupa = 0;
    bool dupaLuat = false; // Dupa ran
    std::string textLume;  // the world's text after the action, as a save writes it
    std::map<std::string, std::string> fisiereFinal; // once the program has ended
    std::vector<std::vector<int>> benzi;             // pixel bands a row looked at
    std::vector<std::string> texte;                  // texts a row looked at
};

struct Rand {
    const char* nume;
    // Prepares the directory (the current one) and the steps; the outcome lands in v.
    std::function<void(Regie&, Vazut&)> pregateste;
    std::function<void(const Vazut&)> verifica;
    // Run as an unprivileged user (when the tests run as root, who writes through any
    // permission): the directory is prepared as root, then the program runs as "nobody".
    bool neprivilegiat = false;
    // A row whose program a signal may end: it runs in a child process, and this checks, in the
    // parent, how the child ended (waitpid's status) and the directory it left.
    std::function<void(int)> copil = {};
};

std::string gDir;

// Records the state when the dialog opens ...
void Inainte(Regie& r, Vazut& v) {
    r.Fa([&v] {
        v.inainte = Citeste(*apl);
        v.fisiereInainte = Director(gDir);
    });
}
// ... and after the action, with the dialog's title.
void Dupa(Regie& r, Vazut& v) {
    r.Fa([&v] {
        v.dupa = Citeste(*apl);
        v.fisiereDupa = Director(gDir);
        v.deschis = watch::window() != nullptr;
        v.titlu = v.deschis ? watch::window()->szText : "";
        v.dupaLuat = true;
        std::ostringstream o;
        Salveaza(o, *apl);
        v.textLume = o.str();
    });
}

// "s", a typed name, "Salveaza"; then Esc leaves the dialog.
void Salvare(Regie& r, Vazut& v, const std::string& nume, std::function<void()> inainteDeClick = {},
             std::function<void()> dupaClick = {}) {
    r.Cadre(10).Text("s").Dialog().Nume(nume);
    Inainte(r, v);
    if (inainteDeClick) r.Fa(inainteDeClick);
    r.Click(ID_SALVEAZA);
    if (dupaClick) r.Fa(dupaClick);
    Dupa(r, v);
    r.Taste({keys::ESC}).Cadre(2);
}

// "d", the only file listed is chosen, then "Deschide" and "Vizualizare"; each title and the
// world after it are recorded. What the row does to the file after the list filled runs first.
void Deschidere(Regie& r, Vazut& v, Vazut& viz, std::function<void()> dupaLista = {}) {
    r.Cadre(10).Text("d").Dialog();
    if (dupaLista) r.Fa(dupaLista);
    Inainte(r, v);
    r.Click(ID_DESCHIDE);
    Dupa(r, v);
    r.Fa([&viz] { viz.inainte = Citeste(*apl); });
    r.Fa([&viz] {
        viz.asteptariTasta = 0;
        unlink("viz.tmp");
    });
    r.Click(ID_VIZUALIZARE);
    r.Fa([&viz] {
        viz.vizTmp = access("viz.tmp", F_OK) == 0;
        viz.dupa = Citeste(*apl);
        viz.deschis = watch::window() != nullptr;
        viz.titlu = viz.deschis ? watch::window()->szText : "";
    });
    r.Taste({keys::ESC}).Cadre(2);
}

// A save that fails: the title says so, the dialog stays, world and files are as they were.
void SalvareRefuzata(const Vazut& v) {
    EXPECT_TRUE(v.deschis);
    EXPECT_EQ(v.titlu, kEroareSalvare);
    EXPECT_TRUE(v.inainte == v.dupa) << "the world changed";
    EXPECT_EQ(Diferente(v.fisiereInainte, v.fisiereDupa), "") << "the directory changed";
}

// A file that is refused: the title says so, nothing changed, the pause included; the preview
// shows the same title and no picture (it never waits for a key).
Vazut gViz;
void DeschidereRefuzata(const Vazut& v) {
    EXPECT_TRUE(v.deschis);
    EXPECT_EQ(v.titlu, kInvalid);
    EXPECT_TRUE(v.inainte == v.dupa) << "the world changed";
    EXPECT_EQ(Diferente(v.fisiereInainte, v.fisiereDupa), "") << "the directory changed";
    EXPECT_TRUE(gViz.deschis);
    EXPECT_EQ(gViz.titlu, kInvalid) << "preview";
    EXPECT_TRUE(gViz.vizTmp) << "the preview did not run";
    EXPECT_EQ(gViz.asteptariTasta, 0) << "the preview showed a picture";
    EXPECT_TRUE(gViz.inainte == gViz.dupa) << "the preview changed the world";
}

// Refused before any of it is read: no allocation anywhere near the file's size.
void NeCitit(const Vazut& v) {
    DeschidereRefuzata(v);
    EXPECT_LT(gCeaMaiMare, size_t(1) << 20) << "the file was read";
}

bool Root() {
    return geteuid() == 0;
}

// A save that succeeds: the dialog closes, the world is as it was, the file holds it.
void SalvareReusita(const Vazut& v, const std::string& nume) {
    EXPECT_FALSE(v.deschis) << v.titlu;
    EXPECT_TRUE(v.inainte == v.dupa) << "the world changed";
    ASSERT_EQ(v.fisiereDupa.count(nume), 1u);
    EXPECT_EQ(Acelasi(In(v.fisiereDupa, nume), v.textLume), "")
        << "the file does not hold the world";
}

// The file-size limit, for a save that must fail half way through its write. The signal's
// default is put back: ignoring it is the program's business.
void Limita(rlim_t n) {
    signal(SIGXFSZ, SIG_DFL);
    rlimit l{n, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &l);
}
void FaraLimita() {
    rlimit l{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &l);
}

ino_t Inod(const char* nume) {
    struct stat st;
    return stat(nume, &st) == 0 ? st.st_ino : 0;
}

// The pixels of a box of page 0, row by row.
std::vector<int> Banda(int x1, int y1, int x2, int y2) {
    std::vector<int> b;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            b.push_back(script::pixel(0, x, y));
    return b;
}

// A left click on the main screen, away from any dialog control.
void ClickEcran(Regie& r, int x, int y) {
    r.Fa([x, y] { script::set_pointer(x, y); }).Cadre(2);
    r.Fa([] { script::set_buttons(1); }).Cadre(2);
    r.Fa([] { script::set_buttons(0); });
}

// "p" for a preview of the first listed file, with the key-wait counted; then Esc.
void Previzualizare(Regie& r, Vazut& v) {
    r.Cadre(10).Text("d").Dialog();
    Inainte(r, v);
    r.Click(ID_VIZUALIZARE);
    Dupa(r, v);
    r.Taste({keys::ESC}).Cadre(2);
}

// A preview that shows its picture and leaves the world and every file as they were.
void PrevizualizareReusita(const Vazut& v) {
    EXPECT_GE(gViz.asteptariTasta, 1) << "the preview showed no picture";
    EXPECT_TRUE(v.deschis);
    EXPECT_EQ(v.titlu, "Deschide");
    EXPECT_TRUE(v.inainte == v.dupa) << "the preview changed the world";
    EXPECT_EQ(Diferente(v.fisiereInainte, v.fisiereDupa), "") << "the directory changed";
}

// A world of n bodies of mass 1 at the origin, without trails, with a followed index.
std::string LumeMare(int n, const std::string& index = "-1") {
    std::string s = "1\r\n319 174\r\n" + std::to_string(n) + "\r\n";
    s.reserve(size_t(n) * 40);
    for (int i = 0; i < n; i++)
        s += "1\r\n0 0\r\n0 0\r\n0 0\r\n5\r\n0\r\n12 3\r\n";
    return s + index + "\r\n";
}

// n bodies with full trails: a world whose text takes more than a megabyte.
std::string LumeCuUrme(int n) {
    std::string s = "1\r\n319 174\r\n" + std::to_string(n) + "\r\n";
    for (int i = 0; i < n; i++) {
        s += "1\r\n" + std::to_string(i) + " 0\r\n0 0\r\n0 0\r\n5\r\n400\r\n";
        for (int k = 0; k < 400; k++)
            s += std::to_string(k) + " " + std::to_string(i) + "\r\n";
        s += "12 3\r\n";
    }
    return s + "-1\r\n";
}

const std::string kNumeLung = "b234567890123456789012345678901234.gvx"; // 39 characters

std::string Continut(const char* nume) {
    std::ifstream f(nume, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return f ? o.str() : "<absent>";
}

// The entries of the current directory whose names start with prefix.
std::string Intrari(const char* prefix) {
    std::string r;
    if (DIR* d = opendir(".")) {
        while (dirent* e = readdir(d))
            if (std::strncmp(e->d_name, prefix, std::strlen(prefix)) == 0)
                r += std::string(" ") + e->d_name;
        closedir(d);
    }
    return r;
}

// A signal half way through the in-place write of a hard-linked world. The quit signals end
// the program normally once the save is done; any other ends it then. Either way both names
// hold one whole world (the new one), and nothing half written is left.
Rand RandSemnal(const char* nume, int sig, bool bIesire) {
    return {nume,
            [sig](Regie& r, Vazut& v) {
                Scrie("a.gvx", Lume(2));
                link("a.gvx", "b.gvx");
                Salvare(r, v, "a.gvx", [sig] { gSemnalLaScriere = sig; });
            },
            [](const Vazut&) {}, false,
            [sig, bIesire](int st) {
                if (bIesire)
                    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "status " << st;
                else
                    EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == sig) << "status " << st;
                const std::string a = Continut("a.gvx");
                EXPECT_EQ(a, Continut("b.gvx"));
                EXPECT_EQ(Inod("a.gvx"), Inod("b.gvx"));
                CLume l;
                EXPECT_TRUE(DeschideLume("a.gvx", l)) << "a.gvx is not a whole world";
                EXPECT_EQ(l.cCorpuri.iNumar, 5) << "not the new world";
                EXPECT_EQ(Intrari(".gravix-"), "");
                if (bIesire) {
                    EXPECT_EQ(Intrari("save.tmp"), "") << "the scratch file stayed";
                }
            }};
}

// n bodies of mass 1 spread on a grid, without trails.
std::string LumeRasfirata(int n) {
    std::string s = "1\r\n319 174\r\n" + std::to_string(n) + "\r\n";
    for (int i = 0; i < n; i++)
        s += "1\r\n" + std::to_string(i % 200 * 3) + " " + std::to_string(i / 200 * 3) +
             "\r\n0 0\r\n0 0\r\n5\r\n0\r\n12 3\r\n";
    return s + "-1\r\n";
}

// A quit while the frame of a giant world has its steps to run: the steps stop (the bodies
// stay where they were) and the program ends.
Rand RandOprire(const char* nume, std::function<void(Regie&)> opreste) {
    return {nume,
            [opreste](Regie& r, Vazut& v) {
                Scrie("urias.gvx", LumeRasfirata(32767));
                r.Cadre(10).Text("d").Dialog().Click(ID_DESCHIDE).Cadre(2);
                r.Fa([&v] { v.inainte = Citeste(*apl); });
                opreste(r);
                r.Fa([&v] { v.dupa = Citeste(*apl); });
            },
            [](const Vazut& v) {
                EXPECT_EQ(v.inainte.corpuri.size(), 32767u) << "the world did not open";
                EXPECT_EQ(v.inainte.pauza, 1);
                EXPECT_EQ(v.dupa.pauza, 0) << "never resumed: the row tests nothing";
                EXPECT_TRUE(v.inainte.numere == v.dupa.numere) << "the frame ran its steps";
            }};
}

const Rand kRanduri[] = {
    // The control rows: what success looks like on the same path.
    {"a good save closes the dialog and writes the file",
     [](Regie& r, Vazut& v) { Salvare(r, v, "lume.gvx"); },
     [](const Vazut& v) {
         EXPECT_FALSE(v.deschis);
         EXPECT_EQ(v.fisiereDupa.count("lume.gvx"), 1u);
         EXPECT_EQ(In(v.fisiereDupa, "lume.gvx").compare(0, 3, "1\r\n"), 0);
     }},
    {"a good file previews (waiting for a key) and opens paused",
     [](Regie& r, Vazut& v) {
         Scrie("bun.gvx", Lume(3));
         r.Cadre(10).Text("d").Dialog().Click(ID_VIZUALIZARE);
         r.Fa([] {
             gViz.deschis = watch::window() != nullptr;
             gViz.vizTmp = access("viz.tmp", F_OK) == 0;
         });
         Inainte(r, v);
         r.Click(ID_DESCHIDE);
         Dupa(r, v);
         r.Cadre(2);
     },
     [](const Vazut& v) {
         EXPECT_GE(gViz.asteptariTasta, 1);
         EXPECT_TRUE(gViz.deschis) << "the preview closed the dialog";
         EXPECT_TRUE(gViz.vizTmp) << "the preview did not write viz.tmp";
         EXPECT_FALSE(v.deschis);
         EXPECT_EQ(v.dupa.corpuri.size(), 3u);
         EXPECT_EQ(v.dupa.pauza, 1);
         EXPECT_EQ(v.dupa.follow, 0);
     }},

    // Saves that fail.
    {"save into a directory that cannot be written",
     [](Regie& r, Vazut& v) {
         // Root writes through any permission bits: /proc takes no new files from anyone.
         if (Root()) {
             Salvare(r, v, "/proc/a.gvx");
         } else {
             mkdir("ro", 0555);
             Salvare(r, v, "ro/lume.gvx");
         }
     },
     [](const Vazut& v) {
         SalvareRefuzata(v);
         struct stat st;
         EXPECT_NE(stat("/proc/a.gvx", &st), 0);
     }},
    {"save onto /dev/full", [](Regie& r, Vazut& v) { Salvare(r, v, "/dev/full"); },
     SalvareRefuzata},
    // The name field types no control character; a listed file's name may hold one. Tab to
    // "Salveaza" and Enter there.
    {"save under a listed name with a control character (Enter)",
     [](Regie& r, Vazut& v) {
         Scrie("ab\r.gvx", "x");
         r.Cadre(10).Text("s").Dialog();
         Inainte(r, v);
         r.Taste({keys::TAB, keys::TAB, keys::TAB, keys::TAB, keys::ENTER}).Sondaje(20);
         Dupa(r, v);
         r.Taste({keys::ESC}).Cadre(2);
     },
     SalvareRefuzata},
    {"save over a good file that fails half-way (file size limit)",
     [](Regie& r, Vazut& v) {
         Scrie("bun.gvx", Lume(2));
         // The limit is hit inside the write, past the first bytes: the process keeps running
         // (the program ignores SIGXFSZ), the write reports the failure, the temporary file
         // goes and so does "save.tmp" at exit.
         Salvare(
             r, v, "bun.gvx", [] { Limita(300); }, FaraLimita);
     },
     [](const Vazut& v) {
         SalvareRefuzata(v);
         EXPECT_EQ(In(v.fisiereDupa, "bun.gvx"), Lume(2)) << "the good file was touched";
     }},

    // Saves that must not write where they should not, or must undo themselves.
    {"save onto a FIFO",
     [](Regie& r, Vazut& v) {
         mkfifo("teava.gvx", 0644);
         Salvare(r, v, "teava.gvx");
     },
     [](const Vazut& v) {
         SalvareRefuzata(v);
         EXPECT_EQ(In(v.fisiereFinal, "teava.gvx"), "<fifo>");
     }},
    {"save over a read-only world (mode 0444), as an unprivileged user",
     [](Regie& r, Vazut& v) {
         chmod(".", 0777); // the rename path is open: only the file's mode forbids it
         Scrie("ro.gvx", Lume(2));
         chmod("ro.gvx", 0444);
         Salvare(r, v, "ro.gvx");
     },
     [](const Vazut& v) {
         SalvareRefuzata(v);
         EXPECT_EQ(In(v.fisiereDupa, "ro.gvx"), Lume(2));
         struct stat st;
         EXPECT_TRUE(stat("ro.gvx", &st) == 0 && (st.st_mode & 07777) == 0444);
     },
     true},
    {"save over another user's world the user may not write, as an unprivileged user",
     [](Regie& r, Vazut& v) {
         chmod(".", 0777);
         Scrie("altul.gvx", Lume(2));
         chmod("altul.gvx", 0644); // root's
         Salvare(r, v, "altul.gvx");
     },
     [](const Vazut& v) {
         SalvareRefuzata(v);
         EXPECT_EQ(In(v.fisiereDupa, "altul.gvx"), Lume(2));
     },
     true},
    {"save in place (the directory allows no new file), as an unprivileged user",
     [](Regie& r, Vazut& v) {
         chmod(".", 0755); // root's: nobody may create a file here, only write this one
         Scrie("bun.gvx", Lume(2));
         chmod("bun.gvx", 0666);
         v.texte.push_back(std::to_string(Inod("bun.gvx")));
         Salvare(r, v, "bun.gvx");
     },
     [](const Vazut& v) {
         SalvareReusita(v, "bun.gvx");
         EXPECT_EQ(std::to_string(Inod("bun.gvx")), v.texte.at(0)) << "not written in place";
     },
     true},
    {"save in place that fails half way (file size limit): the old world is put back",
     [](Regie& r, Vazut& v) {
         chmod(".", 0755);
         Scrie("bun.gvx", Lume(2));
         chmod("bun.gvx", 0666);
         Salvare(
             r, v, "bun.gvx", [] { Limita(300); }, FaraLimita);
     },
     [](const Vazut& v) {
         SalvareRefuzata(v);
         EXPECT_EQ(In(v.fisiereDupa, "bun.gvx"), Lume(2)) << "the world was not put back";
     },
     true},
    {"save over a world with two names (a hard link): both names get the new world",
     [](Regie& r, Vazut& v) {
         Scrie("a.gvx", Lume(2));
         link("a.gvx", "b.gvx");
         v.texte.push_back(std::to_string(Inod("a.gvx")));
         Salvare(r, v, "a.gvx");
     },
     [](const Vazut& v) {
         SalvareReusita(v, "a.gvx");
         EXPECT_EQ(Acelasi(In(v.fisiereDupa, "b.gvx"), v.textLume), "")
             << "the other name kept the old world";
         EXPECT_EQ(std::to_string(Inod("a.gvx")), v.texte.at(0));
         EXPECT_EQ(Inod("a.gvx"), Inod("b.gvx"));
     }},
    {"save over a hard-linked world that fails half way: both names keep the old world",
     [](Regie& r, Vazut& v) {
         Scrie("a.gvx", Lume(2));
         link("a.gvx", "b.gvx");
         Salvare(
             r, v, "a.gvx", [] { Limita(300); }, FaraLimita);
     },
     [](const Vazut& v) {
         SalvareRefuzata(v);
         EXPECT_EQ(In(v.fisiereDupa, "a.gvx"), Lume(2));
         EXPECT_EQ(In(v.fisiereDupa, "b.gvx"), Lume(2));
         EXPECT_EQ(Inod("a.gvx"), Inod("b.gvx"));
     }},
    {"save over another user's world keeps its owner, group and permissions",
     [](Regie& r, Vazut& v) {
         Scrie("alt.gvx", Lume(2));
         chmod("alt.gvx", 0640);
         if (Root()) (void)!chown("alt.gvx", 65534, 65534);
         Salvare(r, v, "alt.gvx");
     },
     [](const Vazut& v) {
         SalvareReusita(v, "alt.gvx");
         struct stat st;
         ASSERT_EQ(stat("alt.gvx", &st), 0);
         EXPECT_EQ(st.st_mode & 07777, 0640u);
         if (Root()) {
             EXPECT_EQ(st.st_uid, 65534u);
             EXPECT_EQ(st.st_gid, 65534u);
         }
     }},
    {"save with no memory for the world's text",
     [](Regie& r, Vazut& v) {
         Scrie("a-mare.gvx", LumeCuUrme(120));
         Scrie("bun.gvx", Lume(2));
         r.Cadre(10).Text("d").Dialog().Click(ID_DESCHIDE).Cadre(2);
         Salvare(
             r, v, "bun.gvx", [] { gPragAlocare = 1 << 20; }, [] { gPragAlocare = 0; });
     },
     [](const Vazut& v) {
         SalvareRefuzata(v);
         EXPECT_EQ(v.inainte.corpuri.size(), 120u) << "the large world did not open";
         EXPECT_EQ(v.inainte.numere.size(), 120u * 806) << "the trails are not full";
         EXPECT_EQ(In(v.fisiereDupa, "bun.gvx"), Lume(2));
     }},

    // The scratch files: never through a link, never onto anything but the program's own
    // regular file; the save and the preview carry on without them.
    {"save with save.tmp a link to /dev/zero",
     [](Regie& r, Vazut& v) {
         symlink("/dev/zero", "save.tmp");
         Salvare(r, v, "lume.gvx");
     },
     [](const Vazut& v) {
         SalvareReusita(v, "lume.gvx");
         EXPECT_EQ(In(v.fisiereFinal, "save.tmp"), "<link /dev/zero>");
     }},
    {"save with save.tmp a link to /dev/urandom",
     [](Regie& r, Vazut& v) {
         symlink("/dev/urandom", "save.tmp");
         Salvare(r, v, "lume.gvx");
     },
     [](const Vazut& v) {
         SalvareReusita(v, "lume.gvx");
         EXPECT_EQ(In(v.fisiereFinal, "save.tmp"), "<link /dev/urandom>");
     }},
    {"save with save.tmp a FIFO",
     [](Regie& r, Vazut& v) {
         mkfifo("save.tmp", 0644);
         Salvare(r, v, "lume.gvx");
     },
     [](const Vazut& v) {
         SalvareReusita(v, "lume.gvx");
         EXPECT_EQ(In(v.fisiereFinal, "save.tmp"), "<fifo>");
     }},
    {"save with save.tmp a link to another file",
     [](Regie& r, Vazut& v) {
         Scrie("victima.txt", "DATE");
         symlink("victima.txt", "save.tmp");
         Salvare(r, v, "lume.gvx");
     },
     [](const Vazut& v) {
         SalvareReusita(v, "lume.gvx");
         EXPECT_EQ(In(v.fisiereFinal, "victima.txt"), "DATE");
         EXPECT_EQ(In(v.fisiereFinal, "save.tmp"), "<link victima.txt>");
     }},
    {"save with save.tmp a second name of another file (a hard link)",
     [](Regie& r, Vazut& v) {
         Scrie("victima.txt", "DATE");
         link("victima.txt", "save.tmp");
         Salvare(r, v, "lume.gvx");
     },
     [](const Vazut& v) {
         SalvareReusita(v, "lume.gvx");
         EXPECT_EQ(In(v.fisiereFinal, "victima.txt"), "DATE");
     }},
    {"save with save.tmp an empty directory, which the exit leaves",
     [](Regie& r, Vazut& v) {
         mkdir("save.tmp", 0755);
         Salvare(r, v, "lume.gvx");
     },
     [](const Vazut& v) {
         SalvareReusita(v, "lume.gvx");
         EXPECT_EQ(In(v.fisiereFinal, "save.tmp"), "<dir>");
     }},
    {"preview with viz.tmp a link to another file",
     [](Regie& r, Vazut& v) {
         Scrie("bun.gvx", Lume(3));
         Scrie("victima.txt", "DATE");
         symlink("victima.txt", "viz.tmp");
         Previzualizare(r, v);
     },
     [](const Vazut& v) {
         PrevizualizareReusita(v);
         EXPECT_EQ(In(v.fisiereFinal, "victima.txt"), "DATE");
         EXPECT_EQ(In(v.fisiereFinal, "viz.tmp"), "<link victima.txt>");
     }},
    {"preview with viz.tmp a FIFO",
     [](Regie& r, Vazut& v) {
         Scrie("bun.gvx", Lume(3));
         mkfifo("viz.tmp", 0644);
         Previzualizare(r, v);
     },
     [](const Vazut& v) {
         PrevizualizareReusita(v);
         EXPECT_EQ(In(v.fisiereFinal, "viz.tmp"), "<fifo>");
     }},
    {"preview with viz.tmp a directory",
     [](Regie& r, Vazut& v) {
         Scrie("bun.gvx", Lume(3));
         mkdir("viz.tmp", 0755);
         Previzualizare(r, v);
     },
     [](const Vazut& v) {
         PrevizualizareReusita(v);
         EXPECT_EQ(In(v.fisiereFinal, "viz.tmp"), "<dir>");
     }},

    // Files the user keeps under the scratch names: never written, never removed.
    {"the user's own save.tmp and viz.tmp: a save and a preview leave them, and so does the exit",
     [](Regie& r, Vazut& v) {
         Scrie("save.tmp", "MINE S");
         Scrie("viz.tmp", "MINE V");
         Scrie("bun.gvx", Lume(3));
         Salvare(r, v, "lume.gvx");
         Previzualizare(r, gViz);
     },
     [](const Vazut& v) {
         SalvareReusita(v, "lume.gvx");
         EXPECT_GE(gViz.asteptariTasta, 1) << "the preview showed no picture";
         EXPECT_EQ(Continut("save.tmp"), "MINE S");
         EXPECT_EQ(Continut("viz.tmp"), "MINE V");
     }},
    {"save a world as save.tmp", [](Regie& r, Vazut& v) { Salvare(r, v, "save.tmp"); },
     [](const Vazut& v) {
         SalvareRefuzata(v);
         EXPECT_EQ(Continut("save.tmp"), "<absent>");
     }},
    {"save a world as ./viz.tmp over the user's own viz.tmp",
     [](Regie& r, Vazut& v) {
         Scrie("viz.tmp", "MINE V");
         Salvare(r, v, "./viz.tmp");
     },
     [](const Vazut& v) {
         SalvareRefuzata(v);
         EXPECT_EQ(Continut("viz.tmp"), "MINE V");
     }},
    {"save a world through a link to save.tmp",
     [](Regie& r, Vazut& v) {
         symlink("save.tmp", "leg.gvx");
         Salvare(r, v, "leg.gvx");
     },
     [](const Vazut& v) {
         SalvareRefuzata(v);
         EXPECT_EQ(Continut("save.tmp"), "<absent>");
     }},

    // Links followed to the file they name, wherever the folder is.
    {"save over a link in a folder whose path is longer than PATH_MAX",
     [](Regie& r, Vazut& v) {
         const std::string d(200, 'd');
         for (int i = 0; i < 25; i++) {
             mkdir(d.c_str(), 0755);
             ASSERT_EQ(chdir(d.c_str()), 0);
         }
         Scrie("a.gvx", Lume(2));
         symlink("a.gvx", "link.gvx");
         Salvare(r, v, "link.gvx");
     },
     [](const Vazut& v) {
         EXPECT_FALSE(v.deschis) << v.titlu;
         char t[64] = {};
         EXPECT_EQ(readlink("link.gvx", t, sizeof t - 1), 5) << "the link was replaced";
         EXPECT_STREQ(t, "a.gvx");
         EXPECT_EQ(Acelasi(Continut("a.gvx"), v.textLume), "") << "a.gvx does not hold the world";
         EXPECT_EQ(Intrari(".gravix-"), "");
     }},
    {"save over a dangling link creates the file it names",
     [](Regie& r, Vazut& v) {
         symlink("nou.gvx", "leg.gvx");
         Salvare(r, v, "leg.gvx");
     },
     [](const Vazut& v) {
         SalvareReusita(v, "nou.gvx");
         EXPECT_EQ(In(v.fisiereDupa, "leg.gvx"), "<link nou.gvx>");
     }},

    // Nothing half written left behind, whatever ends the program.
    RandSemnal("SIGHUP half way through an in-place save of a hard-linked world", SIGHUP, true),
    RandSemnal("SIGQUIT half way through an in-place save of a hard-linked world", SIGQUIT, true),
    RandSemnal("SIGTERM half way through an in-place save of a hard-linked world", SIGTERM, true),
    RandSemnal("SIGUSR1 half way through an in-place save of a hard-linked world", SIGUSR1, false),
    {"a save killed (SIGKILL) before its file takes the name leaves no temporary file",
     [](Regie& r, Vazut& v) {
         Scrie("bun.gvx", Lume(2));
         Salvare(r, v, "bun.gvx", [] { gUcideLaFsync = true; });
     },
     [](const Vazut&) {}, false,
     [](int st) {
         EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL) << "status " << st;
         EXPECT_EQ(Continut("bun.gvx"), Lume(2));
         EXPECT_EQ(Intrari(".gravix-"), "") << "left behind";
     }},
    {"a hidden temporary file an earlier save left is removed by the next save",
     [](Regie& r, Vazut& v) {
         Scrie(".gravix-Ab12Cd", "1\r\n319");
         const timespec t[2] = {{std::time(nullptr) - 7200, 0}, {std::time(nullptr) - 7200, 0}};
         utimensat(AT_FDCWD, ".gravix-Ab12Cd", t, 0);
         Salvare(r, v, "lume.gvx");
     },
     [](const Vazut& v) { SalvareReusita(v, "lume.gvx"); }},

    // Files that are refused, each also previewed.
    {"open an empty file",
     [](Regie& r, Vazut& v) {
         Scrie("gol.gvx", "");
         Deschidere(r, v, gViz);
     },
     DeschidereRefuzata},
    {"open a truncated file",
     [](Regie& r, Vazut& v) {
         const std::string s = Lume(3);
         Scrie("trunchiat.gvx", s.substr(0, s.size() * 2 / 3));
         Deschidere(r, v, gViz);
     },
     DeschidereRefuzata},
    {"open a file with letters where numbers belong",
     [](Regie& r, Vazut& v) {
         std::string s = Lume(3);
         s.replace(s.find("10000"), 5, "zece");
         Scrie("litere.gvx", s);
         Deschidere(r, v, gViz);
     },
     DeschidereRefuzata},
    {"open a file with a huge count (2000000000, three bodies present)",
     [](Regie& r, Vazut& v) {
         std::string s = Lume(3);
         s.replace(s.find("\r\n3\r\n") + 2, 1, "2000000000");
         Scrie("mare.gvx", s);
         Deschidere(r, v, gViz);
     },
     DeschidereRefuzata},
    {"open a directory (a listed file replaced by one after the list filled)",
     [](Regie& r, Vazut& v) {
         Scrie("dir.gvx", Lume(3));
         Deschidere(r, v, gViz, [] {
             unlink("dir.gvx");
             mkdir("dir.gvx", 0755);
         });
     },
     DeschidereRefuzata},
    {"open a file that vanished after the list filled",
     [](Regie& r, Vazut& v) {
         Scrie("dispare.gvx", Lume(3));
         Deschidere(r, v, gViz, [] { unlink("dispare.gvx"); });
     },
     DeschidereRefuzata},
    {"open a world of 1 TB (a sparse file)",
     [](Regie& r, Vazut& v) {
         Scrie("urias.gvx", Lume(3));
         truncate("urias.gvx", off_t(1) << 40);
         Deschidere(r, v, gViz, [] { gCeaMaiMare = 0; });
     },
     NeCitit},
    {"open a world just over the largest a file can hold",
     [](Regie& r, Vazut& v) {
         Scrie("peste.gvx", Lume(3));
         truncate("peste.gvx", off_t(kLumeMaxOcteti) + 1);
         Deschidere(r, v, gViz, [] { gCeaMaiMare = 0; });
     },
     NeCitit},
    {"open a listed world replaced by a link to /dev/zero",
     [](Regie& r, Vazut& v) {
         Scrie("zero.gvx", Lume(3));
         Deschidere(r, v, gViz, [] {
             unlink("zero.gvx");
             symlink("/dev/zero", "zero.gvx");
         });
     },
     DeschidereRefuzata},
    {"open a listed world replaced by a FIFO",
     [](Regie& r, Vazut& v) {
         Scrie("teava.gvx", Lume(3));
         Deschidere(r, v, gViz, [] {
             unlink("teava.gvx");
             mkfifo("teava.gvx", 0644);
         });
     },
     DeschidereRefuzata},
    {"open and preview a world with no memory for it",
     [](Regie& r, Vazut& v) {
         Scrie("mult.gvx", Lume(3) + std::string(2 << 20, ' ')); // valid, 2 MB
         Deschidere(r, v, gViz, [] { gPragAlocare = 1 << 20; });
     },
     DeschidereRefuzata},
    {"a directory alone is not listed: nothing to open or preview",
     [](Regie& r, Vazut& v) {
         mkdir("numai.gvx", 0755);
         r.Cadre(10).Text("d").Dialog();
         r.Fa([&v] {
             CFereastra* d = watch::control(ID_DESCHIDE);
             CFereastra* p = watch::control(ID_VIZUALIZARE);
             v.deschis = d && p && d->iFocusable == 0 && p->iFocusable == 0;
         });
         r.Taste({keys::ESC}).Cadre(2);
     },
     [](const Vazut& v) { EXPECT_TRUE(v.deschis) << "Deschide and Vizualizare not inactive"; }},

    // Worlds the program writes, it reads back.
    {"a world thrown to infinity and NaN by huge masses saves and reopens exactly",
     [](Regie& r, Vazut& v) {
         Scrie("exploziv.gvx", LumeCareExplodeaza());
         r.Cadre(10).Text("d").Dialog().Click(ID_DESCHIDE).Cadre(2).Text("p").Cadre(60);
         r.Fa([] { unlink("exploziv.gvx"); });
         Salvare(r, v, "nf.gvx");
         r.Cadre(2).Text("d").Dialog().Click(ID_DESCHIDE);
         r.Fa([&v] {
             v.texte.push_back(watch::window() ? "open" : "closed");
             std::ostringstream o;
             Salveaza(o, *apl);
             v.texte.push_back(o.str());
         });
     },
     [](const Vazut& v) {
         SalvareReusita(v, "nf.gvx");
         const std::string& f = In(v.fisiereDupa, "nf.gvx");
         EXPECT_TRUE(f.find("inf") != std::string::npos || f.find("nan") != std::string::npos)
             << "nothing non-finite: the row tests nothing";
         ASSERT_EQ(v.texte.size(), 2u);
         EXPECT_EQ(v.texte[0], "closed") << "the saved world was refused";
         EXPECT_EQ(Acelasi(v.texte[1], f), "") << "the reopened world differs";
     }},
    {"a body added after \"-\" 2000 times (at -inf, -inf) saves and reopens exactly",
     [](Regie& r, Vazut& v) {
         r.Cadre(2).Taste(std::vector<int>(2000, '-')).Cadre(2);
         // Dividing by 1.1 stops at the smallest float, where every click is beyond the
         // float range.
         r.Fa([&v] { v.texte.push_back(apl->fZoom < 1e-44f ? "zero" : "not zero"); });
         ClickEcran(r, 100, 100);
         r.Dialog().Click(ID_ADAUGA).Cadre(2);
         r.Fa([&v] {
             const CCorp& c = *apl->cCorpuri.pCap->pElement;
             v.texte.push_back(std::isinf(c.cPozitie.x) && std::isinf(c.cPozitie.y) ? "inf"
                                                                                    : "finite");
         });
         Salvare(r, v, "z.gvx");
         r.Cadre(2).Text("d").Dialog().Click(ID_DESCHIDE);
         r.Fa([&v] {
             v.texte.push_back(watch::window() ? "open" : "closed");
             std::ostringstream o;
             Salveaza(o, *apl);
             v.texte.push_back(o.str());
         });
     },
     [](const Vazut& v) {
         ASSERT_EQ(v.texte.size(), 4u);
         EXPECT_EQ(v.texte[0], "zero");
         EXPECT_EQ(v.texte[1], "inf");
         SalvareReusita(v, "z.gvx");
         EXPECT_NE(In(v.fisiereDupa, "z.gvx").find("-inf"), std::string::npos);
         EXPECT_EQ(v.texte[2], "closed") << "the saved world was refused";
         EXPECT_EQ(Acelasi(v.texte[3], In(v.fisiereDupa, "z.gvx")), "")
             << "the reopened world differs";
     }},
    {"the add command adds nothing to a world of 32 767 bodies",
     [](Regie& r, Vazut& v) {
         Scrie("plin.gvx", LumeMare(32767));
         r.Cadre(10).Text("d").Dialog().Click(ID_DESCHIDE).Cadre(2);
         ClickEcran(r, 100, 100);
         r.Dialog().Click(ID_ADAUGA).Cadre(2);
         r.Fa([&v] { v.corpuri = apl->cCorpuri.iNumar; });
         r.Fa([] { unlink("plin.gvx"); });
         Salvare(r, v, "plin2.gvx");
     },
     [](const Vazut& v) {
         EXPECT_EQ(v.corpuri, 32767);
         SalvareReusita(v, "plin2.gvx");
         EXPECT_EQ(In(v.fisiereDupa, "plin2.gvx").substr(0, 19), "1\r\n319 174\r\n32767\r\n");
     }},
    {"a followed index outside 16 bits (40000) follows no body",
     [](Regie& r, Vazut& v) {
         Scrie("index.gvx", LumeMare(3, "40000"));
         r.Cadre(10).Text("d").Dialog();
         Inainte(r, v);
         r.Click(ID_DESCHIDE);
         Dupa(r, v);
     },
     [](const Vazut& v) {
         EXPECT_FALSE(v.deschis) << v.titlu;
         EXPECT_EQ(v.dupa.corpuri.size(), 3u);
         EXPECT_EQ(v.dupa.follow, -1);
     }},

    // Lists and fields that do not fit.
    {"a directory of 32 800 worlds lists the first 32 767",
     [](Regie& r, Vazut& v) {
         for (int i = 0; i < 32800; i++) {
             char n[32];
             std::snprintf(n, sizeof n, "f%05d.gvx", i);
             close(open(n, O_WRONLY | O_CREAT, 0644));
         }
         r.Cadre(10).Text("s").Dialog();
         r.Fa([&v] {
             CControlLista* l = static_cast<CControlLista*>(watch::control(ID_LISTA));
             v.corpuri = l ? l->items.iNumar : -1;
             CElementLista<mystring>* u = l ? l->items.GetAt(32766) : nullptr;
             v.texte.push_back(u && u->pElement ? sir(*u->pElement) : "");
             CFereastra* nume = watch::control(ID_NUME);
             v.texte.push_back(nume ? nume->szText : "");
         });
         r.Taste({keys::ESC}).Cadre(2);
     },
     [](const Vazut& v) {
         EXPECT_EQ(v.corpuri, 32767);
         ASSERT_EQ(v.texte.size(), 2u);
         EXPECT_EQ(v.texte[0], "f32766.gvx");
         EXPECT_EQ(v.texte[1], "f00000.gvx");
     }},
    {"a 39-character name picked from the list stays inside the name field",
     [](Regie& r, Vazut& v) {
         Scrie("a.gvx", Lume(2));
         Scrie(kNumeLung, Lume(2));
         r.Cadre(10).Text("s").Dialog();
         // Everything right of the field, in its rows, to the page's edge.
         auto banda = [&v] {
             const CRect c = watch::control(ID_NUME)->rect;
             v.benzi.push_back(Banda(int(c.p2.x) + 1, int(c.p1.y), 639, int(c.p2.y)));
             v.texte.push_back(watch::control(ID_NUME)->szText);
         };
         r.Fa(banda);
         r.Taste({keys::TAB, keys::extended(keys::DOWN)})
             .Sondaje(300)
             .Fa(banda); // Tab to the list, Down: the long name
         r.Taste({keys::extended(keys::UP)}).Sondaje(300).Fa(banda); // Up: the short one again
         r.Taste({keys::ESC}).Cadre(2);
     },
     [](const Vazut& v) {
         ASSERT_EQ(v.benzi.size(), 3u);
         EXPECT_EQ(v.texte[0], "a.gvx");
         EXPECT_EQ(v.texte[1], kNumeLung) << "the text itself changed";
         EXPECT_EQ(v.texte[2], "a.gvx");
         EXPECT_TRUE(v.benzi[1] == v.benzi[0]) << "the long name was drawn outside the field";
         EXPECT_TRUE(v.benzi[2] == v.benzi[0]) << "a stale tail stayed outside the field";
     }},
    {"a speed of 9 999 999 999 stays inside its number field",
     [](Regie& r, Vazut& v) {
         Scrie("rapid.gvx", "1\r\n319 174\r\n1\r\n10000\r\n0 0\r\n0 0\r\n0 9999999999\r\n15.849\r\n"
                            "0\r\n14 9\r\n-1\r\n");
         r.Cadre(10).Text("d").Dialog().Click(ID_DESCHIDE).Cadre(2);
         ClickEcran(r, 319, 174);
         r.Dialog();
         r.Fa([&v] {
             CFereastra* c = watch::control(ID_MODUL);
             if (!c) return;
             v.texte.push_back(c->szText);
             // The gap between the field and the direction box beside it.
             v.benzi.push_back(Banda(int(c->rect.p2.x) + 1, int(c->rect.p1.y),
                                     int(c->rect.p2.x) + 8, int(c->rect.p2.y)));
         });
         r.Taste({keys::ESC}).Cadre(2);
     },
     [](const Vazut& v) {
         ASSERT_EQ(v.texte.size(), 1u) << "the modify dialog did not open";
         EXPECT_EQ(v.texte[0], "10000000000.000");
         for (int p : v.benzi.at(0))
             if (p != LIGHTGRAY) {
                 ADD_FAILURE() << "the number ran out of its field";
                 break;
             }
     }},

    // Keys that could stop the program answering.
    {"PgUp 130 times: the speed stops below 100x and every key is still answered",
     [](Regie& r, Vazut& v) {
         r.Cadre(2).Taste(std::vector<int>(130, keys::extended(keys::PGUP))).Cadre(2);
         r.Fa([&v] {
             v.texte.push_back(std::to_string(apl->fViteza));
             for (int i = 0; i < apl->cText.iNumar; i++)
                 if (std::strncmp(apl->cText.sLinii[i], "Viteza:", 7) == 0)
                     v.texte.push_back(apl->cText.sLinii[i]);
         });
         r.Text("p").Cadre(2);
         r.Fa([&v] { v.corpuri = apl->iPauza; });
     },
     [](const Vazut& v) {
         ASSERT_EQ(v.texte.size(), 2u);
         EXPECT_EQ(v.texte[0], std::to_string(97.0172424f));
         EXPECT_EQ(v.texte[1], "Viteza: 9701%");
         EXPECT_EQ(v.corpuri, 1) << "\"p\" was not answered";
     }},

    // A quit while a giant world's frame runs ends the frame's steps.
    RandOprire("Esc while a frame of 32 767 bodies has its steps to run",
               [](Regie& r) {
                   r.Taste({'p', keys::ESC});
               }),
    RandOprire("the window closed while a frame of 32 767 bodies has its steps to run",
               [](Regie& r) { r.Taste({'p'}).Fa([] { script::close_window(); }); }),
    RandOprire("SIGTERM while a frame of 32 767 bodies has its steps to run",
               [](Regie& r) { r.Taste({'p'}).Fa([] { raise(SIGTERM); }); }),

    // A world that overflows while it runs.
    {"a world whose numbers overflow to infinity keeps running",
     [](Regie& r, Vazut& v) {
         Scrie("exploziv.gvx", LumeCareExplodeaza());
         r.Cadre(10).Text("d").Dialog().Click(ID_DESCHIDE).Cadre(2).Text("p").Cadre(60);
         r.Fa([&v] {
             v.corpuri = apl->cCorpuri.iNumar;
             for (CElementLista<CCorp>* e = apl->cCorpuri.pCap; e; e = e->pUrmator)
                 if (!std::isfinite(e->pElement->cPozitie.x) ||
                     !std::isfinite(e->pElement->cPozitie.y))
                     v.neFinit = true;
             v.cadreDupa = static_cast<long>(script::frames_shown());
         });
         // Keys and a click still work on it.
         r.Text("u").Cadre(2).Text("a").Cadre(2).Text("+").Cadre(30);
         r.Fa([&v] { v.cadreDupa = static_cast<long>(script::frames_shown()) - v.cadreDupa; });
     },
     [](const Vazut& v) {
         EXPECT_EQ(v.corpuri, 2);
         EXPECT_TRUE(v.neFinit) << "the world never overflowed: the row tests nothing";
         EXPECT_GE(v.cadreDupa, 30);
     }},
};

// One row in the current directory: its steps, the program, what is left afterwards.
void RuleazaRand(const Rand& rand) {
    Regie r;
    Vazut v;
    gViz = Vazut();
    rand.pregateste(r, v);
    // The user's own files under the scratch names, which the program must leave alone.
    std::map<std::string, ino_t> ale_utilizatorului;
    for (const char* n : {"save.tmp", "viz.tmp"}) {
        struct stat st;
        if (lstat(n, &st) == 0 && S_ISREG(st.st_mode)) ale_utilizatorului[n] = st.st_ino;
    }
    if (rand.neprivilegiat && Root()) {
        // For good: the row runs in a child of its own.
        const gid_t g = 65534;
        ASSERT_EQ(setgroups(1, &g), 0);
        ASSERT_EQ(setgid(65534), 0);
        ASSERT_EQ(setuid(65534), 0);
    }
    script::reset();
    script::set_pointer(320, 175); // off the edges, where the view would pan
    watch::on_key_wait([] {
        // The preview waits for any key: give it one, and count the waits.
        if (script::keys_waiting() == 0 && watch::top() && !script::window_closed()) {
            gViz.asteptariTasta++;
            script::key(' ');
        }
    });
    testing::internal::CaptureStdout();
    const int rc = r.d.run();
    const std::string out = testing::internal::GetCapturedStdout();
    watch::on_key_wait(nullptr);
    gPragAlocare = 0;

    EXPECT_EQ(rc, 0);
    EXPECT_EQ(out.compare(0, 7, "Gravix\n"), 0) << out;
    EXPECT_EQ(r.d.step_index(), r.d.step_count()) << "the program ended before the row's steps";
    // Nothing left behind: no temporary file of a save, no scratch file of the program's own,
    // and at exit nothing else changed.
    v.fisiereFinal = Director(gDir);
    for (const auto& f : v.fisiereFinal)
        EXPECT_NE(f.first.compare(0, 8, ".gravix-"), 0) << "left behind: " << f.first;
    for (const char* n : {"save.tmp", "viz.tmp"}) {
        struct stat st;
        const bool bRamas = lstat(n, &st) == 0 && S_ISREG(st.st_mode);
        if (ale_utilizatorului.count(n))
            EXPECT_TRUE(bRamas && st.st_ino == ale_utilizatorului[n]) << "the user's " << n;
        else
            EXPECT_FALSE(bRamas) << "left behind: " << n;
    }
    if (v.dupaLuat) {
        EXPECT_EQ(Diferente(v.fisiereDupa, v.fisiereFinal), "") << "the files changed at exit";
    }
    rand.verifica(v);
    if (testing::Test::HasFailure()) {
        std::fprintf(stderr, "  title \"%s\", dialog open %d, files before:", v.titlu.c_str(),
                     v.deschis);
        for (auto& f : v.fisiereInainte)
            std::fprintf(stderr, " %s", f.first.c_str());
        std::fprintf(stderr, "; after:");
        for (auto& f : v.fisiereDupa)
            std::fprintf(stderr, " %s", f.first.c_str());
        std::fprintf(stderr, "\n");
    }
}

// A row in a child of its own: its steps and the program, nothing checked here but how the
// program ended (the parent looks at the status and the directory).
[[noreturn]] void RuleazaInCopil(const Rand& rand) {
    Regie r;
    Vazut v;
    gViz = Vazut();
    rand.pregateste(r, v);
    script::reset();
    script::set_pointer(320, 175);
    std::fflush(nullptr);
    const int rc = r.d.run();
    std::fflush(nullptr);
    _exit(rc == 0 ? 0 : 3);
}

TEST(Faults, Matrix) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // GRAVIX_FAULTS_ROW=text runs only the rows whose name holds it.
    const char* filtru = std::getenv("GRAVIX_FAULTS_ROW");
    for (const Rand& rand : kRanduri) {
        if (filtru && !std::strstr(rand.nume, filtru)) continue;
        SCOPED_TRACE(rand.nume);
        char sablon[] = "/tmp/gravix-faults-XXXXXX";
        ASSERT_NE(mkdtemp(sablon), nullptr);
        gDir = sablon;
        ASSERT_EQ(chdir(sablon), 0);

        if (rand.copil) {
            std::fflush(nullptr);
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) RuleazaInCopil(rand);
            int status = -1;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            rand.copil(status);
        } else if (rand.neprivilegiat && Root()) {
            std::fflush(nullptr);
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                RuleazaRand(rand);
                std::fflush(nullptr);
                _exit(testing::Test::HasFailure() ? 1 : 0);
            }
            int status = -1;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "the unprivileged row failed (its messages are above), status " << status;
        } else {
            RuleazaRand(rand);
        }

        ASSERT_EQ(chdir(cwd), 0);
        const std::string rm = "chmod -R u+rwx '" + gDir + "'; rm -rf '" + gDir + "'";
        EXPECT_EQ(std::system(rm.c_str()), 0);
    }
}

} // namespace
