// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The save dialog on real files in a temporary directory.
#include <sys/stat.h>

#include <set>

#include "dialogs_test_support.h"
#include "worldfile/worldfile.h"

namespace {

using namespace dlg;
namespace fs = std::filesystem;

// The title bar's text centre, and the name field and list box on the 640 x 350 screen.
constexpr int kTitluX = 319, kTitluY = 85;
// Titlu redraws these strings and compares yellow pixels over the bar, so they must match the
// dialog's wording exactly.
const char kTitlu[] = "Salveaza lumea (cu extensia .gvx)";
const char kEroare[] = "Eroare la salvare!";

// The offered name "nume.gvx" has 8 characters, so Sterge(8) empties the field before another name
// is typed.
std::vector<int> Sterge(int n) {
    return std::vector<int>(n, kBackspace);
}

// Names only, files and directories alike; the set makes the comparison independent of the order
// in which the directory is read.
std::set<std::string> Fisiere() {
    std::set<std::string> s;
    for (const auto& e : fs::directory_iterator("."))
        if (e.path().filename() != "save.tmp") s.insert(e.path().filename().string());
    return s;
}

// SetUp runs once for the whole table, so every case shares one application and one directory; the
// loop has to restore whatever a case may have left behind.
TEST_F(Dialog, SaveDialog) {
    struct Case {
        const char* nume;
        // Path and contents; a path ending in '/' creates a directory and its contents are
        // ignored.
        std::vector<std::pair<std::string, std::string>> inainte; // files there first
        std::function<void(Regizor&)> joc;
        std::string salvat;            // the file that must hold the world, "" for none
        std::set<std::string> fisiere; // all files afterwards
        bool eroare = false;           // the dialog said "Eroare la salvare!" and stayed open
    };
    const std::string vechi = "old\r\n";
    const Case cases[] = {
        {"no world file: the default name at once",
         {},
         [](Regizor& r) {
             // Focus starts in the name field: the Tabs pass the list and its two arrows, and the
             // fourth lands on "Salveaza".
             r.Taste({kTab, kTab, kTab, kTab, kEnter});
         },
         "nume.gvx",
         {"nume.gvx"}},
        {"a typed name",
         {},
         [](Regizor& r) {
             r.Taste(Sterge(8)).Text("lume.gvx").Taste({kTab, kTab, kTab, kTab, kEnter});
         },
         "lume.gvx",
         {"lume.gvx"}},
        {"a name without the extension is kept as typed",
         {},
         [](Regizor& r) {
             r.Taste(Sterge(8)).Text("fara").Taste({kTab, kTab, kTab, kTab, kEnter});
         },
         "fara",
         {"fara"}},
        {"an emptied name writes nothing and closes",
         {},
         [](Regizor& r) {
             r.Taste(Sterge(8)).Taste({kTab, kTab, kTab, kTab, kEnter});
         },
         "",
         {}},
        {"a click into the empty list empties the name",
         {},
         [](Regizor& r) {
             // With no row to select, the click leaves an empty name, which then behaves like the
             // emptied one above: nothing written, dialog closed.
             r.Taste({kTab}).Click(300, 150).Taste({kTab, kTab, kTab, kEnter});
         },
         "",
         {}},
        {"Renuntare", {}, [](Regizor& r) { r.Click(374, 248); }, "", {}},
        {"Esc", {}, [](Regizor& r) { r.Taste({kEsc}); }, "", {}},
        {"the first listed name is offered and overwritten",
         {{"b.gvx", vechi}, {"a.gvx", vechi}},
         [](Regizor& r) { r.Click(264, 248); },
         "a.gvx",
         {"a.gvx", "b.gvx"}},
        {"a new selection replaces the name",
         {{"b.gvx", vechi}, {"a.gvx", vechi}},
         [](Regizor& r) {
             // The list is sorted, so a.gvx is offered although b.gvx was created first, and one
             // Down reaches b.gvx. From the list, three Tabs are enough.
             r.Taste({kTab, kDown, kTab, kTab, kTab, kEnter});
         },
         "b.gvx",
         {"a.gvx", "b.gvx"}},
        {"a press that jumps from the list onto Salveaza saves the file chosen",
         {{"a.gvx", vechi}, {"b.gvx", vechi}, {"c.gvx", vechi}},
         [](Regizor& r) {
             // b.gvx is the list's second row; then pointer and press reach the button at once.
             r.Taste({kTab}).Click(300, 156).Mouse(264, 248, 1).Mouse(264, 248, 0);
         },
         "b.gvx",
         {"a.gvx", "b.gvx", "c.gvx"}},
        {"Enter in the name saves",
         {},
         [](Regizor& r) { r.Taste(Sterge(8)).Text("x.gvx").Taste({kEnter}); },
         "x.gvx",
         {"x.gvx"}},
        {"control characters in the name are not typed",
         {},
         [](Regizor& r) {
             // The four control codes between a and b must be dropped. The newline must not act as
             // Enter either, or the world would be saved as "a".
             r.Taste(Sterge(8))
                 .Text("a\x01\x1a\x1f\nb.gvx")
                 .Taste({kTab, kTab, kTab, kTab, kEnter});
         },
         "ab.gvx",
         {"ab.gvx"}},
        {"Enter on a name that cannot be saved: the error, then corrected",
         {},
         [](Regizor& r) {
             // The trailing slash makes the save fail. The dialog stays open with the name field
             // still focused, so one Backspace gives "x.gvx" and Enter saves it.
             r.Taste(Sterge(8)).Text("x.gvx/").Taste({kEnter});
             r.Apoi([] {
                 EXPECT_TRUE(Titlu(kEroare, kTitluX, kTitluY));
                 EXPECT_FALSE(fs::exists("x.gvx"));
             });
             r.Taste({kBackspace, kEnter});
         },
         "x.gvx",
         {"x.gvx"}},
        {"no such directory",
         {},
         [](Regizor& r) {
             r.Taste(Sterge(8)).Text("nu/x.gvx").Taste({kTab, kTab, kTab, kTab, kEnter});
         },
         "",
         {},
         true},
        {"a directory of that name",
         {{"d.gvx/", ""}},
         [](Regizor& r) {
             r.Taste(Sterge(8)).Text("d.gvx").Taste({kTab, kTab, kTab, kTab, kEnter});
         },
         "",
         {"d.gvx"},
         true},
        {"a full disk",
         {},
         [](Regizor& r) {
             // On Linux this device can be opened, but writing to it reports that no space is
             // left.
             r.Taste(Sterge(8)).Text("/dev/full").Taste({kTab, kTab, kTab, kTab, kEnter});
         },
         "",
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nume);
        // Files from the previous case, "referinta" among them, would otherwise appear in the list
        // and change the offered name.
        for (const auto& e : fs::directory_iterator("."))
            fs::remove_all(e.path());
        for (const auto& f : c.inainte) {
            if (f.first.back() == '/')
                fs::create_directory(f.first);
            else
                Scrie(f.first, f.second);
        }
        // A followed body makes the saved world carry a real follow entry, and lets the end of the
        // loop check that saving kept it.
        a->pCorpFollow = Corp(2);
        const float fZoom = a->fZoom;
        const CPunct cOrigine = a->cOrigine;
        bool eroare = false, titlu = false;
        {
            Regizor r;
            // Steps are only queued here and play in order once FerSalveaza polls, so this look at
            // the title comes before the case's own keys.
            r.Apoi([&] { titlu = Titlu(kTitlu, kTitluX, kTitluY); });
            c.joc(r);
            // Still open after the case's keys means it is showing the error.
            r.Apoi([&] { eroare = Titlu(kEroare, kTitluX, kTitluY); });
            // Returns once the dialog closes, by the case's keys or by the Esc that Regizor
            // presses after its last step. If it closes early, the error check never runs and
            // eroare stays false.
            FerSalveaza(a);
        }
        EXPECT_TRUE(titlu);
        EXPECT_EQ(eroare, c.eroare);
        // Has to come before "referinta" is written below, which would add a name to the set.
        EXPECT_EQ(Fisiere(), c.fisiere);
        for (const auto& f : c.inainte)
            if (f.first != c.salvat && f.first.back() != '/') {
                // Files the case did not choose must keep their old bytes.
                EXPECT_EQ(Citeste(f.first), f.second);
            }
        if (!c.salvat.empty()) {
            // The same world written directly gives the expected bytes.
            ASSERT_TRUE(SalveazaLume("referinta", *a));
            EXPECT_EQ(Citeste(c.salvat), Citeste("referinta"));
        }
        // Saving changes nothing of the simulation.
        EXPECT_EQ(a->iPauza, 0);
        EXPECT_EQ(a->fZoom, fZoom);
        EXPECT_EQ(a->cOrigine.x, cOrigine.x);
        EXPECT_EQ(a->cOrigine.y, cOrigine.y);
        EXPECT_EQ(a->pCorpFollow, Corp(2));
        EXPECT_EQ(a->cCorpuri.iNumar, 5);
    }
}

} // namespace
