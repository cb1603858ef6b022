// The fault matrix: the whole program on the scripted backend, driven through its dialogs with
// real files in a fresh temporary directory per row. Each row makes one thing go wrong (a save
// that cannot be done, a file that is not a world, a world that overflows) and states what the
// user must see and what must stay as it was.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/aplicatie.h"
#include "dialogs/ferestre.h"
#include "gui/control.h"
#include "gui/fereastra.h"
#include "gui/kernel.h"
#include "platform/keys.h"
#include "platform/scripted.h"
#include "tools/kernel-watch.h"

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

// Name -> content of every entry of a directory, a sub-directory as "<dir>"; the program's two
// scratch files are its own business.
std::map<std::string, std::string> Director(const std::string& cale) {
    std::map<std::string, std::string> m;
    DIR* d = opendir(cale.c_str());
    if (!d) return m;
    while (dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        if (n == "." || n == ".." || n == "save.tmp" || n == "viz.tmp") continue;
        struct stat st;
        const std::string p = cale + "/" + n;
        if (stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            m[n] = "<dir>";
            continue;
        }
        std::ifstream f(p, std::ios::binary);
        std::ostringstream o;
        o << f.rdbuf();
        m[n] = o.str();
    }
    closedir(d);
    return m;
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

struct Regie {
    // A step returns true when it is done; the flag says whether this tick is a frame.
    std::vector<std::function<bool(bool)>> pasi;
    size_t urm = 0;
    bool inchis = false;
    long ticuri = 0;
    std::vector<int> taste; // still to go into the 15-key buffer

    void Tick(bool bCadru) {
        // A step that never comes true (a dialog that did not open) must not hang the test.
        if (++ticuri > 1000000 && !inchis) {
            inchis = true;
            script::close_window();
        }
        while (!taste.empty() && script::keys_waiting() < 13) {
            const int k = taste.front();
            taste.erase(taste.begin());
            if (k < 0)
                script::extended_key(-k);
            else
                script::key(k);
        }
        while (urm < pasi.size() && pasi[urm](bCadru))
            urm++;
        if (urm == pasi.size() && taste.empty() && !inchis) {
            inchis = true;
            script::close_window();
        }
    }

    Regie& Cadre(int n) {
        pasi.push_back([n](bool bCadru) mutable { return bCadru && --n <= 0; });
        return *this;
    }
    Regie& Sondaje(int n) {
        pasi.push_back([n](bool) mutable { return --n <= 0; });
        return *this;
    }
    Regie& Taste(std::vector<int> k) {
        pasi.push_back([this, k](bool) {
            taste.insert(taste.end(), k.begin(), k.end());
            return true;
        });
        // Done once the program has taken them all.
        pasi.push_back([this](bool) { return taste.empty() && script::keys_waiting() == 0; });
        return *this;
    }
    Regie& Text(const std::string& s) { return Taste(std::vector<int>(s.begin(), s.end())); }
    // Waits for the dialog to be up and polling: drawing it polls too (the pointer is hidden
    // around every control), and a click given before its loop runs would go unseen.
    Regie& Dialog() {
        pasi.push_back([](bool) { return watch::window() != nullptr; });
        return Sondaje(300);
    }
    Regie& Fa(std::function<void()> f) {
        pasi.push_back([f](bool) {
            f();
            return true;
        });
        return *this;
    }
    // A left click in the middle of a control of the open dialog.
    Regie& Click(int id) {
        // After a redraw (a preview, a new title) the dialog polls a while before it looks at
        // the mouse again.
        Sondaje(300);
        pasi.push_back([id](bool) {
            CFereastra* c = watch::control(id);
            if (!c) return false;
            script::set_pointer(static_cast<int>((c->rect.p1.x + c->rect.p2.x) / 2),
                                static_cast<int>((c->rect.p1.y + c->rect.p2.y) / 2));
            return true;
        });
        Sondaje(3);
        Fa([] { script::set_buttons(1); });
        Sondaje(5);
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
};

struct Rand {
    const char* nume;
    // Prepares the directory (the current one) and the steps; the outcome lands in v.
    std::function<void(Regie&, Vazut&)> pregateste;
    std::function<void(const Vazut&)> verifica;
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
    EXPECT_EQ(v.fisiereInainte, v.fisiereDupa) << "the directory changed";
}

// A file that is refused: the title says so, nothing changed, the pause included; the preview
// shows the same title and no picture (it never waits for a key).
Vazut gViz;
void DeschidereRefuzata(const Vazut& v) {
    EXPECT_TRUE(v.deschis);
    EXPECT_EQ(v.titlu, kInvalid);
    EXPECT_TRUE(v.inainte == v.dupa) << "the world changed";
    EXPECT_EQ(v.fisiereInainte, v.fisiereDupa) << "the directory changed";
    EXPECT_TRUE(gViz.deschis);
    EXPECT_EQ(gViz.titlu, kInvalid) << "preview";
    EXPECT_TRUE(gViz.vizTmp) << "the preview did not run";
    EXPECT_EQ(gViz.asteptariTasta, 0) << "the preview showed a picture";
    EXPECT_TRUE(gViz.inainte == gViz.dupa) << "the preview changed the world";
}

bool Root() {
    return geteuid() == 0;
}

const Rand kRanduri[] = {
    // The control rows: what success looks like on the same path.
    {"a good save closes the dialog and writes the file",
     [](Regie& r, Vazut& v) { Salvare(r, v, "lume.gvx"); },
     [](const Vazut& v) {
         EXPECT_FALSE(v.deschis);
         EXPECT_EQ(v.fisiereDupa.count("lume.gvx"), 1u);
         EXPECT_EQ(v.fisiereDupa.at("lume.gvx").compare(0, 3, "1\r\n"), 0);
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
         // (SIGXFSZ ignored) and the write reports the failure.
         Salvare(
             r, v, "bun.gvx",
             [] {
                 signal(SIGXFSZ, SIG_IGN);
                 rlimit l{300, RLIM_INFINITY};
                 setrlimit(RLIMIT_FSIZE, &l);
             },
             [] {
                 rlimit l{RLIM_INFINITY, RLIM_INFINITY};
                 setrlimit(RLIMIT_FSIZE, &l);
             });
     },
     [](const Vazut& v) {
         SalvareRefuzata(v);
         EXPECT_EQ(v.fisiereDupa.at("bun.gvx"), Lume(2)) << "the good file was touched";
     }},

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

TEST(Faults, Matrix) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    for (const Rand& rand : kRanduri) {
        SCOPED_TRACE(rand.nume);
        char sablon[] = "/tmp/gravix-faults-XXXXXX";
        ASSERT_NE(mkdtemp(sablon), nullptr);
        gDir = sablon;
        ASSERT_EQ(chdir(sablon), 0);

        Regie r;
        Vazut v;
        gViz = Vazut();
        rand.pregateste(r, v);
        script::reset();
        script::set_pointer(320, 175); // off the edges, where the view would pan
        script::on_frame([&r] { r.Tick(true); });
        script::on_poll([&r] { r.Tick(false); });
        watch::on_key_wait([] {
            // The preview waits for any key: give it one, and count the waits.
            if (script::keys_waiting() == 0 && watch::top() && !script::window_closed()) {
                gViz.asteptariTasta++;
                script::key(' ');
            }
        });
        testing::internal::CaptureStdout();
        const int rc = gravix_main();
        const std::string out = testing::internal::GetCapturedStdout();
        script::on_frame(nullptr);
        script::on_poll(nullptr);
        watch::on_key_wait(nullptr);

        EXPECT_EQ(rc, 0);
        EXPECT_EQ(out.compare(0, 7, "Gravix\n"), 0) << out;
        EXPECT_EQ(r.urm, r.pasi.size()) << "the program ended before the row's steps";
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

        ASSERT_EQ(chdir(cwd), 0);
        chmod((gDir + "/ro").c_str(), 0755);
        const std::string rm = "rm -rf '" + gDir + "'";
        EXPECT_EQ(std::system(rm.c_str()), 0);
    }
}

} // namespace
