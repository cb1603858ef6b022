// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The list boxes of the save and open dialogs with more files than rows: after every key and
// scroll the box's frame keeps its colours and nothing outside the box changed, except the
// controls the dialog itself redraws.
#include <array>

#include "dialogs_test_support.h"

namespace {

using namespace dlg;

constexpr int kPgUp = -73, kPgDn = -81;

struct Box {
    int x1, y1, x2, y2;
    bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

using Page = std::array<std::array<uint8_t, 640>, 350>;

Page Shown() {
    Page p;
    for (int y = 0; y < 350; y++)
        for (int x = 0; x < 640; x++)
            p[y][x] = static_cast<uint8_t>(script::pixel(script::visual_page(), x, y));
    return p;
}

// The outer ring of a raised box: white top and left edges, dark grey bottom and right edges.
int FrameFaults(const Page& p, const Box& b) {
    int bad = 0;
    for (int x = b.x1; x <= b.x2; x++) {
        bad += p[b.y2][x] != DARKGRAY;
        bad += x < b.x2 && p[b.y1][x] != WHITE;
    }
    for (int y = b.y1; y <= b.y2; y++) {
        bad += p[y][b.x2] != DARKGRAY;
        bad += y < b.y2 && p[y][b.x1] != WHITE;
    }
    return bad;
}

// Pixels that differ outside the list box and the controls the dialog redraws.
int ChangedOutside(const Page& a, const Page& b, const std::vector<Box>& redrawn) {
    int n = 0;
    for (int y = 0; y < 350; y++)
        for (int x = 0; x < 640; x++) {
            bool skip = false;
            for (const Box& r : redrawn)
                skip = skip || r.Contains(x, y);
            n += !skip && a[y][x] != b[y][x];
        }
    return n;
}

class Liste : public Dialog {
  protected:
    void SetUp() override {
        Dialog::SetUp();
        for (int i = 0; i < 12; i++)
            Scrie("lume" + std::to_string(10 + i) + ".gvx", "x");
    }
};

TEST_F(Liste, RowsStayInsideTheFrame) {
    struct Case {
        const char* what;
        void (*dialog)(CAplicatie*);
        std::vector<int> focus; // keys that put the focus on the list
        Box list, up, down;
        std::vector<Box> redrawn; // besides the list and its buttons
    };
    const Case cases[] = {
        {"save",
         FerSalveaza,
         {kTab},
         {254, 134, 359, 228},
         {360, 134, 384, 159},
         {360, 203, 384, 228},
         {{262, 104, 376, 124}}}, // the name field shows the selection
        {"open",
         FerDeschide,
         {},
         {254, 121, 359, 215},
         {360, 121, 384, 146},
         {360, 190, 384, 215},
         {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, Page>> shots;
        {
            Regizor r;
            auto shot = [&](const char* after) {
                r.Apoi([&shots, after] { shots.push_back({after, Shown()}); });
            };
            r.Taste(c.focus);
            shot("drawn");
            r.Taste({kPgDn});
            shot("PgDn");
            r.Taste({kPgDn});
            shot("PgDn again");
            r.Taste({kPgUp});
            shot("PgUp");
            r.Click((c.down.x1 + c.down.x2) / 2, (c.down.y1 + c.down.y2) / 2);
            shot("scroll down");
            r.Click((c.up.x1 + c.up.x2) / 2, (c.up.y1 + c.up.y2) / 2);
            shot("scroll up");
            c.dialog(a);
        }
        ASSERT_EQ(shots.size(), 6u) << c.what;
        std::vector<Box> redrawn = c.redrawn;
        redrawn.insert(redrawn.end(), {c.list, c.up, c.down});
        for (const auto& s : shots) {
            EXPECT_EQ(FrameFaults(s.second, c.list), 0) << c.what << " after " << s.first;
            EXPECT_EQ(ChangedOutside(shots[0].second, s.second, redrawn), 0)
                << c.what << " after " << s.first;
        }
        // The keys did move the list: the shots differ inside the box.
        EXPECT_GT(ChangedOutside(shots[0].second, shots[1].second, {}), 0) << c.what;
    }
}

} // namespace
