// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// gravix-monkey: the whole program on the scripted backend, fed a seeded random stream of keys,
// pointer moves, clicks and drags, in a scratch directory holding good and malformed world
// files. After every event, and at every frame and poll, it checks what holds by construction:
//   - the followed body is null or an element of the body list;
//   - every list's count matches its nodes (bodies, each trail, the open dialog's controls);
//   - no trail holds more than 400 points;
//   - at most one control of the open dialog has the focus.
// A failure prints the seed and the event index; the same seed replays the same run.
//
// The open dialog's kernel comes from tools/kernel-watch.h; the program driver (tools/driver.h)
// runs the monkey from the backend's hooks. Where the program waits for a key and the stream has
// none queued, the monkey types one instead of letting the backend close the window.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

#include "app/aplicatie.h"
#include "app/comenzi.h"
#include "dialogs/ferestre.h"
#include "gui/kernel.h"
#include "platform/keys.h"
#include "platform/scripted.h"
#include "sim/corp.h"
#include "tools/driver.h"
#include "tools/kernel-watch.h"

// --- The monkey -------------------------------------------------------------------------------

namespace {

// A small generator of our own, so a seed means the same run on every system.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint64_t next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 0x2545F4914F6CDD1Dull;
    }
    int in(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); } // 0..n-1
    int between(int a, int b) { return a + in(b - a + 1); }
    bool chance(int percent) { return in(100) < percent; }
};

// Keys in one int as in keys.h: >= 0 a code, < 0 an extended key -scan. The main screen's are
// the commands of app/comenzi.h that the monkey presses (Esc would end the run).
using keys::extended;
const std::vector<int> kTasteBucla = [] {
    std::vector<int> v;
    for (const Comanda& c : kComenzi)
        if (c.bMaimuta)
            for (int k : c.iCoduri)
                if (k) v.push_back(k);
    return v;
}();
const int kTasteDialog[] = {keys::TAB,
                            keys::TAB,
                            keys::TAB,
                            extended(keys::SHIFT_TAB),
                            keys::ENTER,
                            keys::ENTER,
                            keys::SPACE,
                            keys::BACKSPACE,
                            extended(keys::HOME),
                            extended(keys::END),
                            extended(keys::DEL),
                            extended(keys::UP),
                            extended(keys::DOWN),
                            extended(keys::LEFT),
                            extended(keys::RIGHT),
                            extended(keys::PGUP),
                            extended(keys::PGDN),
                            '0',
                            '1',
                            '5',
                            '9',
                            '.',
                            '-',
                            'e',
                            'a',
                            'g',
                            'v',
                            'x',
                            'D'};
// Name characters, few so that saved names repeat and the directory stays small.
const char kNume[] = "ab1.gvx";

struct Esec {
    bool b = false;
    std::string ce;
};

class Maimuta {
  public:
    Maimuta(uint64_t seed_, long evenimente, bool bVerbose_)
        : seed(seed_), total(evenimente), rng(seed_), bVerbose(bVerbose_) {}

    uint64_t seed;
    long total;
    long eveniment = 0; // events injected so far
    long verificari = 0;
    long verificariFocus = 0; // checks that found a control with the focus
    long dialoguri = 0;       // kernels seen
    long pornite = 0;         // program runs (a stray Esc in the main loop ends one)
    long maxCorpuri = 0;
    long cadre = 0;
    // Events by where they landed: main loop, add/modify, save, open dialog, and keys typed
    // where the program waited for one (the preview).
    long locuri[5] = {};
    Esec esec;

    static int Loc() {
        if (!watch::top()) return 0;
        CKernel* k = watch::top();
        CControl* c = k->controls.pCap ? k->controls.pCap->pElement : nullptr;
        if (dynamic_cast<CFerAdauga*>(c)) return 1;
        if (dynamic_cast<CFerSalveaza*>(c)) return 2;
        if (dynamic_cast<CFerDeschide*>(c)) return 3;
        return 0;
    }

    void LaSondaj() {
        Verifica("poll");
        if (esec.b || gata) return;
        if (kernelVazut != (watch::top())) {
            kernelVazut = watch::top();
            if (kernelVazut) dialoguri++;
        }
        if (--asteapta > 0) return;
        Urmatorul();
    }
    void LaCadru() {
        cadre++;
        Verifica("frame");
    }

    // The program waits for a key: give it one rather than a closed window.
    void Tasta() {
        if (gata || script::keys_waiting() > 0) return;
        const int k = AlegeTasta(watch::top() != nullptr);
        drive::press(k);
        eveniment++;
        locuri[4]++;
        Verifica("key typed at getch");
    }

    bool Gata() const { return gata; }

  private:
    Rng rng;
    bool bVerbose;
    bool gata = false;
    long asteapta = 1;
    CKernel* kernelVazut = nullptr;
    // A click or drag in progress: the steps still to make.
    int apasat = 0;      // button mask held
    int pasiTragere = 0; // moves left before the release

    int AlegeTasta(bool bDialog) {
        int k;
        const int r = rng.in(100);
        if (r < 15) {
            k = rng.chance(30) ? -rng.between(1, 255) : rng.between(1, 255); // anything at all
        } else if (bDialog && r < 72) {
            k = kTasteDialog[rng.in(sizeof kTasteDialog / sizeof kTasteDialog[0])];
            if (rng.chance(30)) k = kNume[rng.in(sizeof kNume - 1)];
        } else if (bDialog && r < 82) {
            k = keys::ESC;
        } else {
            k = kTasteBucla[rng.in(static_cast<int>(kTasteBucla.size()))];
        }
        if (!bDialog) {
            // Esc would end the run; keep the world small and the speed sane so every event
            // costs about the same.
            if (k == keys::ESC) k = 'p';
            if (k == extended(keys::PGUP) && apl && apl->fViteza > 3.0f) k = extended(keys::PGDN);
            if (apl && apl->cCorpuri.iNumar > 40 && rng.chance(50)) k = 'i';
        }
        return k;
    }

    // A control of the open dialog, for the pointer to land on (the first is the window).
    CFereastra* Control() {
        if (!watch::top()) return nullptr;
        const CLista<CControl>& l = watch::top()->controls;
        if (l.iNumar <= 0) return nullptr;
        int i = rng.in(l.iNumar);
        CElementLista<CControl>* e = l.pCap;
        while (e && i-- > 0)
            e = e->pUrmator;
        return e ? dynamic_cast<CFereastra*>(e->pElement) : nullptr;
    }

    void Mouse(bool bDialog) {
        int x, y;
        CFereastra* f = bDialog && rng.chance(85) ? Control() : nullptr;
        if (f) { // on one of the dialog's controls, sometimes just beside it
            x = rng.between(static_cast<int>(f->rect.p1.x) - 2, static_cast<int>(f->rect.p2.x) + 2);
            y = rng.between(static_cast<int>(f->rect.p1.y) - 2, static_cast<int>(f->rect.p2.y) + 2);
        } else if (rng.chance(15)) { // on an edge or a corner, where the view pans
            x = rng.chance(50) ? (rng.chance(50) ? 0 : 639) : rng.in(640);
            y = rng.chance(50) ? (rng.chance(50) ? 0 : 349) : rng.in(350);
        } else {
            x = rng.in(640);
            y = rng.in(350);
        }
        script::set_pointer(x, y);
    }

    void Urmatorul() {
        if (eveniment >= total) {
            if (apasat) script::set_buttons(apasat = 0);
            gata = true;
            script::close_window();
            return;
        }
        const bool bDialog = watch::top() != nullptr;
        eveniment++;
        locuri[Loc()]++;
        asteapta = rng.between(1, bDialog ? 12 : 8);
        if (apasat) { // finish the click or drag under way
            if (pasiTragere > 0) {
                pasiTragere--;
                Mouse(bDialog);
            } else {
                script::set_buttons(apasat = 0);
            }
            return;
        }
        // Outside a dialog most clicks open one, and dialogs take many events to leave: fewer
        // clicks there keep the main loop's share up.
        int r = rng.in(100);
        if (!bDialog && r >= 70 && r < 92 && rng.chance(50)) r = 50;
        if (r < 45) {
            // Keys pile up in the 15-key buffer while a dialog ignores them; mostly wait.
            if (script::keys_waiting() < 14) drive::press(AlegeTasta(bDialog));
        } else if (r < 70) {
            Mouse(bDialog);
        } else if (r < 92) {
            if (!bDialog && apl && apl->cCorpuri.iNumar > 40) return; // no more bodies
            Mouse(bDialog);
            const int b = rng.in(10);
            apasat = b < 8 ? 1 : b == 8 ? 2 : 3;
            script::set_buttons(apasat);
            pasiTragere = 0;
        } else {
            Mouse(bDialog);
            script::set_buttons(apasat = 1);
            pasiTragere = rng.between(1, 6);
        }
        if (rng.chance(1)) CuratDirector();
        if (bVerbose && eveniment % 10000 == 0)
            std::fprintf(stderr, "gravix-monkey: %ld events\n", eveniment);
    }

    // Saved names pile up: remove what the run created, now and then, whatever is open (the
    // open dialog may then meet a listed file that has vanished).
    void CuratDirector() {
        DIR* d = opendir(".");
        if (!d) return;
        std::vector<std::string> nume;
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != ".." && n.compare(0, 4, "bun") != 0 && n.compare(0, 3, "rau") != 0)
                nume.push_back(n);
        }
        closedir(d);
        if (nume.size() < 30) return;
        for (const std::string& n : nume)
            unlink(n.c_str());
    }

    template <class T> bool Numara(const CLista<T>& l, int maxim, int& n) {
        n = 0;
        for (CElementLista<T>* e = l.pCap; e; e = e->pUrmator)
            if (++n > maxim) return false; // a loop in the list, or a count gone wrong
        return true;
    }

    void Esueaza(const char* unde, const std::string& ce) {
        if (esec.b) return;
        esec.b = true;
        char s[200];
        std::snprintf(s, sizeof s,
                      "seed %llu, event %ld (%s): ", static_cast<unsigned long long>(seed),
                      eveniment, unde);
        esec.ce = s + ce;
        std::fprintf(stderr, "gravix-monkey: FAIL %s\n", esec.ce.c_str());
        gata = true;
        script::close_window();
    }

    void Verifica(const char* unde) {
        // Once the main loop has ended the program tears its world down.
        if (!apl || esec.b || apl->iIesire) return;
        verificari++;
        const CLista<CCorp>& l = apl->cCorpuri;
        int n = 0;
        if (!Numara(l, l.iNumar, n) || n != l.iNumar)
            return Esueaza(unde, "body list count " + std::to_string(l.iNumar) +
                                     " does not match its nodes");
        if (n > maxCorpuri) maxCorpuri = n;
        bool bFollow = apl->pCorpFollow == nullptr;
        for (CElementLista<CCorp>* e = l.pCap; e; e = e->pUrmator) {
            if (!e->pElement) return Esueaza(unde, "a body list node without a body");
            if (e->pElement == apl->pCorpFollow) bFollow = true;
            const CLista<CPunct>& t = e->pElement->cTrail.cPuncte;
            int m = 0;
            if (!Numara(t, CTrail::kMaxPuncte, m))
                return Esueaza(unde, "a trail holds more than 400 points");
            if (m != t.iNumar)
                return Esueaza(unde, "trail count " + std::to_string(t.iNumar) +
                                         " does not match its nodes " + std::to_string(m));
        }
        if (!bFollow) return Esueaza(unde, "the followed body is not in the body list");
        for (CKernel* k : watch::kernels()) {
            int c = 0, focus = 0;
            if (!Numara(k->controls, k->controls.iNumar, c) || c != k->controls.iNumar)
                return Esueaza(unde, "control list count does not match its nodes");
            for (CElementLista<CControl>* e = k->controls.pCap; e; e = e->pUrmator)
                if (e->pElement && e->pElement->iHasFocus) focus++;
            if (focus == 1) verificariFocus++;
            if (focus > 1) return Esueaza(unde, std::to_string(focus) + " controls have the focus");
        }
    }
};

// A valid world: zoom, origin, N bodies, followed index (see worldfile/worldfile.h).
std::string Lume(int corpuri, int follow) {
    std::string s = "1\r\n319 174\r\n" + std::to_string(corpuri) + "\r\n";
    for (int i = 0; i < corpuri; i++) {
        const bool soare = i == 0;
        s += soare ? "10000\r\n0 0\r\n0 0\r\n0 0\r\n15.849\r\n0\r\n" : "1\r\n";
        if (!soare) {
            const int r = 50 + 30 * i;
            s += std::to_string(r) + " 0\r\n" + std::to_string(r) + " 0\r\n1.5708 " +
                 std::to_string(-100 / static_cast<int>(std::sqrt(r) + 0.5)) + "\r\n5\r\n3\r\n" +
                 std::to_string(r) + " 2\r\n" + std::to_string(r) + " 1\r\n" + std::to_string(r) +
                 " 0\r\n";
        }
        s += std::to_string(10 + i % 6) + " " + std::to_string(i % 10) + "\r\n";
    }
    return s + std::to_string(follow) + "\r\n";
}

bool Scrie(const char* nume, const std::string& text) {
    FILE* f = std::fopen(nume, "wb");
    if (!f) return false;
    const bool bun = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && bun;
}

// The scratch directory's world files: "bun*" open, "rau*" are refused.
bool Pregateste() {
    const std::string bun = Lume(4, 1);
    std::string cifre = bun;
    cifre[cifre.find("10000")] = 'x';
    return Scrie("bun1.gvx", bun) && Scrie("bun2.gvx", Lume(7, -1)) &&
           Scrie("BUN3.GVX", Lume(1, 0)) && Scrie("rau-gol.gvx", "") &&
           Scrie("rau-trunchiat.gvx", bun.substr(0, bun.size() / 2)) &&
           Scrie("rau-litere.gvx", cifre) &&
           Scrie("rau-mare.gvx", "1\r\n319 174\r\n2000000000\r\n" + bun.substr(12)) &&
           Scrie("rau-infinit.gvx", "1e39\r\n319 174\r\n0\r\n-1\r\n") &&
           mkdir("rau-director.gvx", 0755) == 0;
}

const char kAjutor[] =
    "usage: gravix-monkey [--seed S] [--events N] [--dir DIR] [--verbose]\n"
    "\n"
    "Feeds Gravix (scripted backend) N random events (default 10000) from seed S (default 1)\n"
    "in DIR (default: a new directory under /tmp, removed afterwards), checking the program's\n"
    "invariants after each. Exit code 0 when none broke, 1 otherwise (the seed and the event\n"
    "index are printed), 2 for bad arguments.\n";

} // namespace

int main(int argc, char** argv) {
    uint64_t seed = 1;
    long evenimente = 10000;
    std::string dir;
    bool bVerbose = false;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--events" && i + 1 < argc) {
            evenimente = std::atol(argv[++i]);
        } else if (a == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else if (a == "--verbose") {
            bVerbose = true;
        } else {
            const bool bAjutor = a == "--help" || a == "-h";
            std::fputs(kAjutor, bAjutor ? stdout : stderr);
            return bAjutor ? 0 : 2;
        }
    }
    bool bTemporar = false;
    if (dir.empty()) {
        char sablon[] = "/tmp/gravix-monkey-XXXXXX";
        if (!mkdtemp(sablon)) {
            std::perror("gravix-monkey: mkdtemp");
            return 2;
        }
        dir = sablon;
        bTemporar = true;
    }
    if (chdir(dir.c_str()) != 0 || !Pregateste()) {
        std::fprintf(stderr, "gravix-monkey: cannot prepare %s\n", dir.c_str());
        return 2;
    }

    static Maimuta m(seed, evenimente, bVerbose);
    drive::Driver d;
    d.every([](drive::Tick t) {
        if (t == drive::Tick::Poll) m.LaSondaj();
        if (t == drive::Tick::Frame) m.LaCadru();
        if (t == drive::Tick::KeyWait) m.Tasta();
    });
    // The program's exit lines, once per run, are not wanted here.
    if (!std::freopen("/dev/null", "w", stdout)) return 2;
    while (!m.Gata()) {
        script::reset();
        script::set_pointer(320, 175);
        m.pornite++;
        const int rc = d.run();
        if (rc != 0 && !m.esec.b) {
            m.esec.b = true;
            m.esec.ce = "the program exited with " + std::to_string(rc);
        }
        if (watch::top() != nullptr && !m.esec.b) {
            m.esec.b = true;
            m.esec.ce = "a kernel outlived the program";
        }
        if (m.esec.b) break;
    }
    std::fprintf(stderr,
                 "gravix-monkey: seed %llu: %ld events, %ld checks (%ld with a focused control), "
                 "%ld dialogs, %ld runs, "
                 "%ld frames, at most %ld bodies: %s\n"
                 "gravix-monkey: events in the main loop %ld, add/modify %ld, save %ld, open %ld, "
                 "typed at a key wait %ld\n",
                 static_cast<unsigned long long>(seed), m.eveniment, m.verificari,
                 m.verificariFocus, m.dialoguri, m.pornite, m.cadre, m.maxCorpuri,
                 m.esec.b ? m.esec.ce.c_str() : "ok", m.locuri[0], m.locuri[1], m.locuri[2],
                 m.locuri[3], m.locuri[4]);
    if (bTemporar) {
        if (chdir("/") == 0) {
            const std::string rm = "rm -rf '" + dir + "'";
            if (std::system(rm.c_str()) != 0) std::fprintf(stderr, "gravix-monkey: rm failed\n");
        }
    }
    return m.esec.b ? 1 : 0;
}
