// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// gravix-fit: the catalogs' checks. Renders every screen and every dialog state of the program
// in each language on the scripted backend, sees every text drawn, and says for each message
// which control it belongs to, how many pixels it has there and how many it takes; fails when a
// text leaves its control or overlaps another, or when a catalog holds a character the font
// cannot draw. With --annotate it writes each message's room into a .pot as a comment for the
// translators.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/panou.h"
#include "dialogs/ferestre.h"
#include "gui/buton.h"
#include "gui/controllista.h"
#include "gui/editare.h"
#include "gui/kernel.h"
#include "gui/unghi.h"
#include "platform/core/font.h"
#include "platform/keys.h"
#include "platform/scripted.h"
#include "tools/driver.h"
#include "tools/kernel-watch.h"
#include "util/tr.h"

namespace fs = std::filesystem;

namespace {

constexpr int kW = 640, kH = 350;
// The heads-up lines are at most 49 characters (their buffer) from x = 5; a window's text at
// most TEXT_MAX characters.
constexpr int kHeadsUpRoom = 49 * 8;
constexpr int kTextRoom = TEXT_MAX * 8;

struct Box {
    int x1, y1, x2, y2; // inclusive-exclusive
    bool inside(const Box& o) const { return x1 >= o.x1 && y1 >= o.y1 && x2 <= o.x2 && y2 <= o.y2; }
    bool meets(const Box& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
};

// A message as drawn: its id, the control it is in and the area it may use there.
struct Seen {
    std::string lang, state, id, text, control;
    const void* owner = nullptr; // the control, or null for the screen's own lines
    Box box{}, room{};
    int page = 0, color = 0;
    int limit = 0; // the room's width, or less where the text's buffer is shorter
    int room_px() const { return std::min(room.x2 - room.x1, limit); }
    int used_px() const { return box.x2 - box.x1; }
};

// Does text come from the message whose translation is fmt? A format takes any number where it
// has %i, %li, %ld (and %s for anything); %% is a percent sign.
bool Matches(const char* fmt, const char* text) {
    while (*fmt) {
        if (fmt[0] == '%' && fmt[1] == '%') {
            if (*text++ != '%') return false;
            fmt += 2;
            continue;
        }
        if (*fmt == '%') {
            ++fmt;
            while (*fmt == 'l' || *fmt == 'h')
                ++fmt;
            const char conv = *fmt ? *fmt++ : 0;
            if (conv == 's') {
                // The rest must match somewhere after.
                for (const char* t = text;; ++t) {
                    if (Matches(fmt, t)) return true;
                    if (!*t) return false;
                }
            }
            if (*text == '-') ++text;
            if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
            while (std::isdigit(static_cast<unsigned char>(*text)))
                ++text;
            continue;
        }
        if (*fmt++ != *text++) return false;
    }
    return *text == '\0';
}

class Fit {
  public:
    std::vector<Seen> seen; // every message drawn, in every state
    std::vector<std::string> faults;
    std::vector<std::string> ids; // every message id

    explicit Fit(std::vector<std::string> all) : ids(std::move(all)) {}

    void start(const std::string& lang) {
        lang_ = lang;
        state_ = "start";
        live_.clear();
    }
    void state(const std::string& name) {
        check_overlaps();
        state_ = name;
    }
    // Everything drawn in the state so far has been seen; the next state starts.
    void end() { check_overlaps(); }

    void text(const script::Text& t) {
        Box b{t.left, t.top, t.left + t.width, t.top + t.height};
        // A text drawn again in black over itself in another colour is erased (the preview's
        // "Un moment...").
        if (t.color == 0) {
            const size_t n = live_.size();
            live_.erase(std::remove_if(live_.begin(), live_.end(),
                                       [&](const Seen& s) {
                                           return s.text == t.text && s.box.x1 == b.x1 &&
                                                  s.box.y1 == b.y1 && s.color != 0;
                                       }),
                        live_.end());
            if (live_.size() != n) return;
        }
        const std::string id = message(t.text.c_str());
        Seen s;
        s.lang = lang_;
        s.state = state_;
        s.id = id;
        s.text = t.text;
        s.box = b;
        s.page = t.page;
        s.color = t.color;
        where(s);
        // A number, a file name, the cursor: not a message, but no message may overlap it.
        if (id.empty() || t.text.empty()) {
            if (!t.text.empty()) replace(s);
            return;
        }
        if (!s.box.inside(s.room) || s.used_px() > s.limit)
            fault(s, "leaves its " + s.control + " (" + std::to_string(s.used_px()) +
                         " pixels used, " + std::to_string(s.room_px()) + " there)");
        if (std::strcmp(t.text.c_str(), gx::tr(id.c_str())) != 0 &&
            !Matches(gx::tr(id.c_str()), t.text.c_str()))
            fault(s, "is drawn cut: \"" + t.text + "\"");
        replace(s);
        seen.push_back(s);
        drawn_.insert(id);
    }
    // A new frame is drawn on a cleared page.
    void page_cleared(int page) {
        live_.erase(std::remove_if(live_.begin(), live_.end(),
                                   [&](const Seen& o) { return o.page == page; }),
                    live_.end());
    }

  private:
    // A control drawn again replaces its texts; a text of the screen, the one at the same place.
    void replace(const Seen& s) {
        live_.erase(std::remove_if(live_.begin(), live_.end(),
                                   [&](const Seen& o) {
                                       return o.page == s.page &&
                                              (s.owner ? o.owner == s.owner
                                                       : !o.owner && o.box.y1 == s.box.y1 &&
                                                             o.box.x1 == s.box.x1);
                                   }),
                    live_.end());
        live_.push_back(s);
    }

    std::string lang_, state_;
    std::vector<Seen> live_;
    std::set<std::string> drawn_; // the ids drawn so far

    void fault(const Seen& s, const std::string& what) {
        faults.push_back(s.lang + ", " + s.state + ": \"" + s.id + "\" -> \"" + s.text + "\" " +
                         what);
    }

    // The id whose translation this text is (a format's, with its numbers in); empty for none.
    // A cut text (a window's text holds TEXT_MAX characters) still names its message.
    std::string message(const char* text) const {
        std::vector<std::string> found;
        for (const std::string& id : ids)
            if (std::strcmp(gx::tr(id.c_str()), text) == 0) found.push_back(id);
        if (found.empty())
            for (const std::string& id : ids)
                if (std::strchr(id.c_str(), '%') && Matches(gx::tr(id.c_str()), text))
                    found.push_back(id);
        const size_t n = std::strlen(text);
        if (found.empty() && n == TEXT_MAX)
            for (const std::string& id : ids)
                if (std::strncmp(gx::tr(id.c_str()), text, n) == 0) found.push_back(id);
        // Two ids with one translation: the one the Romanian run drew (it runs first).
        for (const std::string& id : found)
            if (drawn_.count(id)) return id;
        return found.empty() ? std::string() : found.front();
    }

    // The smallest control of the open dialog that holds the text's centre, and the room it
    // gives; without a dialog, a heads-up line or a line of the preview.
    void where(Seen& s) const {
        const int cx = (s.box.x1 + s.box.x2) / 2, cy = (s.box.y1 + s.box.y2) / 2;
        CFereastra* best = nullptr;
        float area = 1e30f;
        if (CKernel* k = watch::top()) {
            for (CElementLista<CControl>* e = k->controls.pCap; e; e = e->pUrmator) {
                CFereastra* f = dynamic_cast<CFereastra*>(e->pElement);
                if (!f) continue;
                const CRect& r = f->rect;
                if (cx >= r.p1.x && cx <= r.p2.x && cy >= r.p1.y && cy <= r.p2.y) {
                    const float a = (r.p2.x - r.p1.x) * (r.p2.y - r.p1.y);
                    if (a < area) {
                        area = a;
                        best = f;
                    }
                }
            }
        }
        if (!best) {
            s.owner = nullptr;
            // The energy panel: its labels left of the values' column (right-aligned at
            // character 29; a value such as "2.10888e+06" takes 11), its last line across the
            // panel.
            const int px = CPanouEnergie::kStanga, ptop = kH - 1 - 4 - CPanouEnergie::kInaltime;
            if (s.box.x1 == px + 4 && s.box.y1 >= ptop && s.box.y1 < ptop + 4 + 5 * 10) {
                s.control = "energy panel label";
                s.room = {px + 4, ptop + 1, px + 4 + 8 * (29 - 11), kH - 5};
                s.limit = s.room.x2 - s.room.x1;
                return;
            }
            if (s.box.x1 == px + 4 && s.box.y1 >= ptop) {
                s.control = "energy panel line";
                s.room = {px + 4, ptop + 1, px + CPanouEnergie::kLatime - 3, kH - 5};
                s.limit = s.room.x2 - s.room.x1;
                return;
            }
            if (s.box.x1 == 5) {
                s.control = "heads-up line";
                s.room = {5, 1, 5 + kHeadsUpRoom, kH - 1};
                s.limit = kHeadsUpRoom;
            } else {
                s.control = "screen line";
                s.room = {1, 1, kW - 1, kH - 1}; // inside the frame
                s.limit = kW - 2;
            }
            return;
        }
        s.owner = best;
        const int x1 = int(best->rect.p1.x), y1 = int(best->rect.p1.y);
        const int x2 = int(best->rect.p2.x), y2 = int(best->rect.p2.y);
        const int id = best->iID;
        // Inside the outline and the widest bevel (3 pixels), or for a label inside its rectangle
        // and left of the 4 pixels its right-aligned text keeps.
        if (dynamic_cast<CStatic*>(best)) {
            s.control = "label " + std::to_string(id);
            s.room = {x1 + 1, y1 + 1, x2 - 4, y2};
        } else if (dynamic_cast<CButon*>(best)) {
            s.control = "button " + std::to_string(id);
            s.room = {x1 + 3, y1 + 3, x2 - 2, y2 - 2};
        } else if (CEditare* e = dynamic_cast<CEditare*>(best)) {
            s.control = "edit field " + std::to_string(id);
            s.room = {x1 + 4, y1 + 3, x1 + 4 + 8 * std::max<int>(e->iMaxLen, 0), y2 - 2};
        } else if (dynamic_cast<CUnghi*>(best)) {
            s.control = "angle picker " + std::to_string(id);
            s.room = {x1 + 3, y1 + 3, x2 - 2, y2 - 2};
        } else if (dynamic_cast<CControlLista*>(best)) {
            s.control = "list " + std::to_string(id);
            s.room = {x1 + 3, y1 + 3, x2 - 2, y2 - 2};
        } else {
            // The window itself: its title bar, inside the bar's outline and bevel.
            s.control = "title bar";
            s.room = {x1 + 5, y1 + 5, x2 - 4, y1 + 18};
        }
        s.limit = std::min(s.room.x2 - s.room.x1, kTextRoom);
    }

    void check_overlaps() {
        for (size_t i = 0; i < live_.size(); ++i)
            for (size_t j = i + 1; j < live_.size(); ++j) {
                const Seen &a = live_[i], &b = live_[j];
                if (a.page != b.page || !a.box.meets(b.box)) continue;
                if (a.owner && a.owner == b.owner) continue;
                if (a.id.empty() && b.id.empty()) continue; // neither is a message
                const Seen& m = a.id.empty() ? b : a;
                const Seen& o = a.id.empty() ? a : b;
                fault(m, "overlaps \"" + o.text + "\" (" + o.control + ")");
            }
    }
};

// A world file that is not one, for the open dialog's refusal.
void ScrieRupt() {
    std::ofstream("rupt.gvx") << "nu e o lume\r\n";
}

std::vector<int> Backspaces(int n) {
    return std::vector<int>(n, 8);
}

// One run of the whole program in the language, through every state, in an empty directory.
int Ruleaza(const std::string& lang, Fit& fit) {
    gx::set_language(lang);
    script::reset();
    fit.start(lang);
    script::on_text([&fit](const script::Text& t) { fit.text(t); });
    drive::Driver d;
    auto state = [&d, &fit](const char* name) { d.then([&fit, name] { fit.state(name); }); };
    auto dialog_up = [&d] { d.until([] { return watch::top() != nullptr; }).ticks(400); };
    // A click in the world, held over a few passes of the main loop so that it sees it; the
    // dialog waits for the release.
    auto click = [&d, dialog_up](int x, int y) {
        d.pointer(x, y).frames_drawn(2).buttons(1).polls(60).buttons(0);
        dialog_up();
    };
    auto dialog_gone = [&d] { d.until([] { return watch::top() == nullptr; }).frames_drawn(2); };
    // Each frame draws on a cleared page: the texts of the page before it are gone.
    d.every([&fit](drive::Tick t) {
        static uint64_t shown = 0;
        if (t == drive::Tick::Frame && !watch::top() && script::frames_shown() != shown) {
            shown = script::frames_shown();
            fit.page_cleared(1 - script::visual_page());
        }
    });
    const int kEsc = keys::ESC, kDown = keys::extended(keys::DOWN);
    state("main screen");
    d.frames_drawn(4);
    state("help lines");
    d.keys({'m'}).frames_drawn(3);
    state("help lines, following, paused");
    d.keys({'u', 'p'}).frames_drawn(3);
    state("main screen, following, paused");
    d.keys({'m'}).frames_drawn(3);
    state("energy panel");
    d.keys({'e'}).frames_drawn(3);
    state("energy panel, help lines");
    d.keys({'m'}).frames_drawn(3).keys({'m', 'e'}).frames_drawn(3);
    // The followed body stands at the centre, still: its dialog offers to stop following.
    state("modify dialog, followed body");
    click(319, 174);
    d.keys({kEsc});
    dialog_gone();
    state("modify dialog");
    d.keys({'U'}).frames_drawn(3);
    click(319, 174);
    d.keys({kEsc});
    dialog_gone();
    state("add dialog");
    click(40, 320);
    d.keys({kEsc});
    dialog_gone();
    state("open dialog, no worlds");
    d.keys({'d'});
    dialog_up();
    d.keys({kEsc});
    dialog_gone();
    state("save dialog");
    d.keys({'s'});
    dialog_up();
    // A name in a directory that is not there: the save fails and the title says so.
    state("save dialog, failed save");
    d.keys(Backspaces(13)).text("nu/x.gvx").typed().click_control(ID_SALVEAZA).ticks(400);
    d.keys({kEsc});
    dialog_gone();
    // A world to open.
    d.keys({'s'});
    dialog_up();
    d.keys(Backspaces(13)).text("a.gvx").typed().click_control(ID_SALVEAZA);
    dialog_gone();
    d.then(ScrieRupt);
    state("open dialog");
    d.keys({'d'});
    dialog_up();
    state("preview");
    // The click's release starts the preview, whose "any key" must find the driver waiting.
    d.ticks(300).step([](drive::Tick) {
        int x, y;
        if (!drive::centre(ID_VIZUALIZARE, x, y)) return drive::Step::Wait;
        script::set_pointer(x, y);
        return drive::Step::Done;
    });
    d.ticks(3).buttons(1).ticks(5).buttons(0).key_wait();
    state("open dialog after the preview");
    d.keys({' '}).ticks(400);
    state("open dialog, invalid file");
    d.keys({kDown}).typed().click_control(ID_VIZUALIZARE).ticks(400);
    d.keys({kEsc});
    dialog_gone();
    d.then([&fit] { fit.end(); });
    d.close_when_done().give_up_after(2000000);
    const int rc = d.run();
    script::on_text(nullptr);
    if (d.gave_up() || !d.done()) {
        std::fprintf(stderr, "gravix-fit: %s: the run stopped at step %zu of %zu\n", lang.c_str(),
                     d.step_index(), d.step_count());
        return 1;
    }
    return rc;
}

// Every character of every catalog message must be one the font draws (or a line break).
int CheckFont() {
    int bad = 0;
    for (const std::string& lang : gx::languages())
        for (const gx::Message& m : gx::catalog(lang))
            for (const char* p = m.str; *p; ++p) {
                const unsigned char c = static_cast<unsigned char>(*p);
                if (c == '\n' || (c >= gx::FONT_FIRST && c <= gx::FONT_LAST)) continue;
                // The character as UTF-8 spells it (the catalogs are UTF-8).
                const int n = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
                unsigned long cp = n == 1 ? c : c & (0x3f >> (n - 1));
                std::string ch(1, char(c));
                for (int i = 1; i < n && p[i]; ++i) {
                    cp = (cp << 6) | (static_cast<unsigned char>(p[i]) & 0x3f);
                    ch += p[i];
                }
                std::fprintf(stderr,
                             "po/%s.po: message \"%s\": its translation \"%s\" has the character "
                             "'%s' (U+%04lX), which the 8x8 font does not draw\n",
                             lang.c_str(), m.id, m.str, ch.c_str(), cp);
                ++bad;
                break;
            }
    return bad ? 1 : 0;
}

// The desktop entry and the MIME type: each Romanian text (Key[ro]=, xml:lang="ro") has its
// English translation as the plain text (Key=, the comment without a language).
int CheckDesktop(const char* desktop, const char* mime) {
    gx::set_language("en");
    int bad = 0;
    auto agree = [&](const char* file, const std::string& what, const std::string& ro,
                     const std::string& plain) {
        const std::string en = gx::tr(ro.c_str());
        if (en == plain) return;
        std::fprintf(stderr, "%s: %s: \"%s\" is \"%s\" in po/en.po, not \"%s\"\n", file,
                     what.c_str(), ro.c_str(), en.c_str(), plain.c_str());
        ++bad;
    };
    std::map<std::string, std::string> keys;
    std::ifstream d(desktop);
    for (std::string l; std::getline(d, l);) {
        const size_t eq = l.find('=');
        if (eq != std::string::npos && l[0] != '#') keys[l.substr(0, eq)] = l.substr(eq + 1);
    }
    int n = 0;
    for (const char* k : {"Name", "GenericName", "Comment"}) {
        const std::string ro = std::string(k) + "[ro]";
        if (!keys.count(ro) || !keys.count(k)) {
            std::fprintf(stderr, "%s: no %s or no %s\n", desktop, k, ro.c_str());
            ++bad;
            continue;
        }
        agree(desktop, k, keys[ro], keys[k]);
        ++n;
    }
    std::ifstream x(mime);
    std::string plain, ro;
    for (std::string l; std::getline(x, l);) {
        const size_t a = l.find("<comment"), b = l.find("</comment>");
        if (a == std::string::npos || b == std::string::npos) continue;
        const size_t gt = l.find('>', a);
        const std::string v = l.substr(gt + 1, b - gt - 1);
        (l.find("xml:lang=\"ro\"") != std::string::npos ? ro : plain) = v;
    }
    if (ro.empty() || plain.empty()) {
        std::fprintf(stderr, "%s: no comment, or none in Romanian\n", mime);
        ++bad;
    } else {
        agree(mime, "comment", ro, plain);
    }
    gx::set_language("ro");
    if (!bad)
        std::printf(
            "gravix-fit: the desktop entry's %d texts and the MIME comment agree with po/en.po\n",
            n);
    return bad ? 1 : 0;
}

// The smallest room each message has wherever it is drawn.
std::map<std::string, const Seen*> Tightest(const std::vector<Seen>& seen) {
    std::map<std::string, const Seen*> m;
    for (const Seen& s : seen) {
        auto it = m.find(s.id);
        if (it == m.end() || s.room_px() < it->second->room_px()) m[s.id] = &s;
    }
    return m;
}

// The .pot with "#. Room: N pixels (C characters)" before each message drawn on the screen.
int Annotate(const char* pot, const std::vector<Seen>& seen) {
    std::ifstream in(pot);
    if (!in) {
        std::fprintf(stderr, "gravix-fit: cannot read %s\n", pot);
        return 2;
    }
    const std::map<std::string, const Seen*> room = Tightest(seen);
    std::vector<std::string> entry;
    auto flush = [&] {
        // The id: the msgid line and its continuation lines, unquoted.
        std::string id;
        bool in_id = false;
        for (const std::string& l : entry) {
            if (l.rfind("msgid ", 0) == 0)
                in_id = true;
            else if (l.rfind("msgstr", 0) == 0)
                in_id = false;
            if (!in_id) continue;
            const size_t a = l.find('"'), b = l.rfind('"');
            if (a == std::string::npos || b <= a) continue;
            for (size_t i = a + 1; i < b; ++i) {
                if (l[i] == '\\' && i + 1 < b) {
                    ++i;
                    id += l[i] == 'n' ? '\n' : l[i];
                } else {
                    id += l[i];
                }
            }
        }
        auto it = room.find(id);
        for (const std::string& l : entry) {
            if (it != room.end() && (l.rfind("#:", 0) == 0 || l.rfind("msgid ", 0) == 0)) {
                const int px = it->second->room_px();
                std::printf("#. Room: %d pixels (%d characters), %s\n", px, px / 8,
                            it->second->control.c_str());
                it = room.end();
            }
            std::printf("%s\n", l.c_str());
        }
        entry.clear();
    };
    for (std::string l; std::getline(in, l);) {
        if (l.empty()) {
            flush();
            std::printf("\n");
        } else {
            entry.push_back(l);
        }
    }
    flush();
    return 0;
}

const char kHelp[] =
    "usage: gravix-fit [--table] [--tightest N] | --check-font | --annotate FILE.pot |\n"
    "       --check-desktop FILE.desktop FILE.xml\n"
    "\n"
    "Runs Gravix on the scripted backend in a scratch directory, once per language, through\n"
    "every screen and dialog state, and checks that every message drawn stays inside its\n"
    "control and overlaps no other text; exit status 1 when one does not. --table prints every\n"
    "message seen with its control, the pixels it has there and the pixels it takes, tightest\n"
    "first (--tightest N: the N tightest of each language). --check-font checks that every\n"
    "catalog message uses only characters the font draws. --annotate writes FILE.pot to\n"
    "standard output with each drawn message's room as a comment. --check-desktop checks that\n"
    "the desktop entry's and the MIME type's plain texts are po/en.po's translations of their\n"
    "Romanian ones.\n";

} // namespace

int main(int argc, char** argv) {
    bool table = false, font = false;
    long tightest = -1;
    const char* annotate = nullptr;
    const char *desktop = nullptr, *mime = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--table") {
            table = true;
        } else if (a == "--tightest" && i + 1 < argc) {
            table = true;
            tightest = std::atol(argv[++i]);
        } else if (a == "--check-font") {
            font = true;
        } else if (a == "--check-desktop" && i + 2 < argc) {
            desktop = argv[++i];
            mime = argv[++i];
        } else if (a == "--annotate" && i + 1 < argc) {
            annotate = argv[++i];
        } else {
            std::fputs(kHelp, a == "--help" ? stdout : stderr);
            return a == "--help" ? 0 : 2;
        }
    }
    if (font) return CheckFont();
    if (desktop) return CheckDesktop(desktop, mime);

    std::vector<std::string> ids;
    for (const gx::Message& m : gx::catalog("en"))
        ids.push_back(m.id);
    Fit fit(ids);

    // A scratch directory: the run saves and opens worlds.
    const fs::path home = fs::current_path();
    char tmpl[] = "/tmp/gravix-fit.XXXXXX";
    if (!mkdtemp(tmpl)) {
        std::perror("gravix-fit: mkdtemp");
        return 2;
    }
    const fs::path pot = annotate ? fs::absolute(annotate) : fs::path();
    int rc = 0;
    for (const std::string& lang : gx::languages()) {
        const fs::path dir = fs::path(tmpl) / lang;
        fs::create_directories(dir);
        fs::current_path(dir);
        // The program's exit lines go to standard output; keep it for the table.
        std::fflush(stdout);
        const int keep = dup(1);
        std::freopen("/dev/null", "w", stdout);
        const int r = Ruleaza(lang, fit);
        std::fflush(stdout);
        dup2(keep, 1);
        close(keep);
        if (r != 0) rc = 1;
    }
    fs::current_path(home);
    fs::remove_all(tmpl);
    gx::set_language("ro");

    if (annotate) return rc ? rc : Annotate(pot.c_str(), fit.seen);

    for (const std::string& f : fit.faults)
        std::fprintf(stderr, "gravix-fit: %s\n", f.c_str());
    if (table) {
        for (const std::string& lang : gx::languages()) {
            gx::set_language(lang);
            std::vector<const Seen*> rows;
            for (const auto& kv : Tightest(fit.seen)) {
                // Each message with the largest width it took in this language.
                const Seen* best = nullptr;
                for (const Seen& s : fit.seen)
                    if (s.lang == lang && s.id == kv.first &&
                        (!best || s.room_px() - s.used_px() < best->room_px() - best->used_px()))
                        best = &s;
                if (best) rows.push_back(best);
            }
            std::stable_sort(rows.begin(), rows.end(), [](const Seen* a, const Seen* b) {
                return a->room_px() - a->used_px() < b->room_px() - b->used_px();
            });
            if (tightest >= 0 && rows.size() > size_t(tightest)) rows.resize(size_t(tightest));
            std::printf("%s: %-40s %-18s %5s %5s  %s\n", lang.c_str(), "message", "control", "room",
                        "used", "state");
            for (const Seen* s : rows)
                std::printf("%s: %-40s %-18s %5d %5d  %s\n", lang.c_str(),
                            ("\"" + s->text + "\"").c_str(), s->control.c_str(), s->room_px(),
                            s->used_px(), s->state.c_str());
        }
        gx::set_language("ro");
    }
    if (!fit.faults.empty()) rc = 1;
    std::printf("gravix-fit: %zu texts seen in %zu languages, %zu faults\n", fit.seen.size(),
                gx::languages().size(), fit.faults.size());
    return rc;
}
