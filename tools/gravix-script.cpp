// gravix-script: the program on the scripted backend, driven by a scenario file.
//
// The interpreter advances from the backend's frame and poll hooks, on the program's own thread:
// commands that only queue or set something run at once, "frames" and "polls" hand control back
// to the program until enough frames or polls have gone by.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/aplicatie.h"
#include "platform/keys.h"
#include "platform/scripted.h"
#include "worldfile/worldfile.h"

namespace {

const char kAjutor[] =
    "usage: gravix-script [--world WORLD.gvx] FILE\n"
    "\n"
    "Runs Gravix on the scripted backend (no window, virtual clock starting at 0 ms) in the\n"
    "current directory, driven by the scenario FILE. With --world the program starts with that\n"
    "world, paused, as gravix WORLD.gvx does (but in the current directory). Standard output is\n"
    "the program's; the exit code is the program's (2 for a bad scenario or world, 3 when a shot\n"
    "could not be written).\n"
    "\n"
    "One command a line; a line whose first non-blank character is '#' is a comment. Commands run\n"
    "in order; those that only queue or set something take no time:\n"
    "  frames N         let the program show N more frames (a frame is a call of setvisualpage);\n"
    "                   the commands after it run once the Nth frame is complete, pointer drawn\n"
    "  polls N          let the program poll its input N more times (each kbhit, getch or\n"
    "                   mouse-driver call is a poll)\n"
    "  wait-key         let the program run until it waits for a key with none queued (the\n"
    "                   preview's \"any key\"); the commands after it run there\n"
    "  key K ...        queue keys; K is one printable character or one of Esc Enter Tab\n"
    "                   ShiftTab Backspace Space Up Down Left Right PgUp PgDn Home End Del\n"
    "  text STRING      queue the characters of the rest of the line\n"
    "  mouse X Y        move the pointer to page pixel (X, Y)\n"
    "  down left|right|both\n"
    "  up               set the buttons (up releases them all)\n"
    "  frame-ms N       virtual milliseconds each shown frame costs besides the program's own\n"
    "                   delay calls (default 25)\n"
    "  free-mem BYTES   the free-memory figure\n"
    "  shot FILE        write what is on screen now as a PNG\n"
    "Queued keys enter the 15-key keyboard buffer as room frees up, so a long text is typed\n"
    "whole. At the end of the file the runner closes the window (every later key is Esc) and\n"
    "waits for the program to exit.\n";

enum class Tip { Frames, Polls, WaitKey, Key, Text, Mouse, Down, Up, FrameMs, FreeMem, Shot };

struct Comanda {
    Tip tip = Tip::Up;
    long n = 0, y = 0;
    std::vector<int> taste; // >= 0 a code, < 0 an extended key -scan
    std::string text;
};

bool Numar(const std::string& s, long& n) {
    if (s.empty()) return false;
    char* end = nullptr;
    n = std::strtol(s.c_str(), &end, 10);
    return *end == '\0' && n >= 0;
}

bool Citeste(const char* cale, std::vector<Comanda>& comenzi) {
    std::ifstream f(cale);
    if (!f) {
        std::fprintf(stderr, "gravix-script: cannot read %s\n", cale);
        return false;
    }
    std::string rand;
    int nr = 0;
    bool bun = true;
    while (std::getline(f, rand)) {
        nr++;
        if (!rand.empty() && rand.back() == '\r') rand.pop_back();
        std::istringstream in(rand);
        std::string cuv;
        if (!(in >> cuv) || cuv[0] == '#') continue;
        std::vector<std::string> arg;
        for (std::string a; in >> a;)
            arg.push_back(a);
        Comanda c;
        auto eroare = [&](const char* ce) {
            std::fprintf(stderr, "gravix-script: %s:%d: %s: %s\n", cale, nr, ce, rand.c_str());
            bun = false;
        };
        auto unNumar = [&](Tip t) {
            c.tip = t;
            if (arg.size() != 1 || !Numar(arg[0], c.n)) eroare("expected one whole number");
        };
        if (cuv == "frames") {
            unNumar(Tip::Frames);
        } else if (cuv == "polls") {
            unNumar(Tip::Polls);
        } else if (cuv == "wait-key") {
            c.tip = Tip::WaitKey;
            if (!arg.empty()) eroare("wait-key takes nothing");
        } else if (cuv == "frame-ms") {
            unNumar(Tip::FrameMs);
        } else if (cuv == "free-mem") {
            unNumar(Tip::FreeMem);
        } else if (cuv == "key") {
            c.tip = Tip::Key;
            if (arg.empty()) eroare("expected keys");
            for (const std::string& a : arg) {
                if (a.size() == 1 && a[0] > ' ' && a[0] < 127) {
                    c.taste.push_back(a[0]);
                    continue;
                }
                bool gasit = false;
                for (const keys::Name& t : keys::kNames)
                    if (a == t.name) {
                        c.taste.push_back(t.key);
                        gasit = true;
                    }
                if (!gasit) eroare("unknown key");
            }
        } else if (cuv == "text") {
            c.tip = Tip::Text;
            const size_t p = rand.find("text") + 4;
            c.text = p < rand.size() ? rand.substr(p + 1) : std::string();
        } else if (cuv == "mouse") {
            c.tip = Tip::Mouse;
            if (arg.size() != 2 || !Numar(arg[0], c.n) || !Numar(arg[1], c.y))
                eroare("expected X Y");
        } else if (cuv == "down") {
            c.tip = Tip::Down;
            if (arg.size() == 1 && arg[0] == "left")
                c.n = 1;
            else if (arg.size() == 1 && arg[0] == "right")
                c.n = 2;
            else if (arg.size() == 1 && arg[0] == "both")
                c.n = 3;
            else
                eroare("expected left, right or both");
        } else if (cuv == "up") {
            c.tip = Tip::Up;
            if (!arg.empty()) eroare("up takes nothing");
        } else if (cuv == "shot") {
            c.tip = Tip::Shot;
            if (arg.size() != 1)
                eroare("expected one file name");
            else
                c.text = arg[0];
        } else {
            eroare("unknown command");
        }
        comenzi.push_back(c);
    }
    return bun;
}

// The interpreter's state, advanced from the hooks.
struct Interpret {
    std::vector<Comanda> comenzi;
    size_t urm = 0;
    long cadre = 0;   // frames still to wait for
    long sondaje = 0; // polls still to wait for
    // After the last awaited frame: polls seen since it, -1 when not waiting for its end.
    int dupaCadru = -1;
    bool asteaptaTasta = false; // until the program waits for a key with none queued
    bool inchis = false;
    bool shotEsuat = false;
    // Keys not yet in the keyboard buffer: it holds 15, so they go in as room frees up.
    std::deque<int> taste;

    void Alimenteaza() {
        while (!taste.empty()) {
            const int k = taste.front();
            if (script::keys_waiting() > (k < 0 ? 13 : 14)) break;
            taste.pop_front();
            if (k < 0)
                script::extended_key(-k);
            else
                script::key(k);
        }
        // The window closes once the file has ended and every key has gone in.
        if (urm >= comenzi.size() && cadre == 0 && sondaje == 0 && dupaCadru < 0 &&
            !asteaptaTasta && taste.empty() && !inchis) {
            inchis = true;
            script::close_window();
        }
    }

    // Runs commands until one waits or the file ends.
    void Continua() {
        while (urm < comenzi.size()) {
            const Comanda& c = comenzi[urm++];
            switch (c.tip) {
            case Tip::Frames:
                cadre = c.n;
                if (cadre > 0) return;
                break;
            case Tip::Polls:
                sondaje = c.n;
                if (sondaje > 0) return;
                break;
            case Tip::WaitKey:
                asteaptaTasta = true;
                return;
            case Tip::Key:
                taste.insert(taste.end(), c.taste.begin(), c.taste.end());
                Alimenteaza();
                break;
            case Tip::Text:
                for (unsigned char ch : c.text)
                    taste.push_back(ch);
                Alimenteaza();
                break;
            case Tip::Mouse:
                script::set_pointer(static_cast<int>(c.n), static_cast<int>(c.y));
                break;
            case Tip::Down:
                script::set_buttons(static_cast<int>(c.n));
                break;
            case Tip::Up:
                script::set_buttons(0);
                break;
            case Tip::FrameMs:
                script::set_frame_cost_ms(static_cast<unsigned>(c.n));
                break;
            case Tip::FreeMem:
                script::set_free_memory(c.n);
                break;
            case Tip::Shot:
                if (!script::save_png(c.text)) {
                    std::fprintf(stderr, "gravix-script: cannot write %s\n", c.text.c_str());
                    shotEsuat = true;
                }
                break;
            }
        }
        Alimenteaza();
    }

    void LaCadru() {
        Alimenteaza();
        if (dupaCadru >= 0) { // the previous frame ended without further polls
            dupaCadru = -1;
            Continua();
        }
        if (cadre > 0 && --cadre == 0) dupaCadru = 0;
    }

    void LaSondaj() {
        Alimenteaza();
        if (dupaCadru >= 0) {
            // A frame is complete once the program's pointer is drawn on it: after showing the
            // page the frame makes up to three driver calls, then draws into the other page.
            dupaCadru++;
            if (script::active_page() != script::visual_page() || dupaCadru > 3) {
                dupaCadru = -1;
                Continua();
            }
            return;
        }
        if (sondaje > 0 && --sondaje == 0) Continua();
    }

    void LaAsteptareTasta() {
        if (!asteaptaTasta) return;
        asteaptaTasta = false;
        Continua();
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kAjutor, stdout);
        return 0;
    }
    CLume lume;
    const bool cuLume = argc == 4 && std::string(argv[1]) == "--world";
    if (argc != 2 && !cuLume) {
        std::fputs(kAjutor, stderr);
        return 2;
    }
    if (cuLume && !DeschideLume(argv[2], lume)) {
        std::fprintf(stderr, "gravix-script: %s is not a world file\n", argv[2]);
        return 2;
    }
    static Interpret in;
    if (!Citeste(argv[argc - 1], in.comenzi)) return 2;
    script::on_frame([] { in.LaCadru(); });
    script::on_poll([] { in.LaSondaj(); });
    script::on_key_wait([] { in.LaAsteptareTasta(); });
    in.Continua();
    const int rc = gravix_main(cuLume ? &lume : nullptr);
    script::on_frame(nullptr);
    script::on_poll(nullptr);
    script::on_key_wait(nullptr);
    if (rc == 0 && in.shotEsuat) return 3;
    return rc;
}
