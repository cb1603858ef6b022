// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Shared fixtures of the toolkit tests: a fresh scripted machine, a spy control that logs the
// messages it gets, a parent window that counts notifications, and pixel helpers.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/buton.h"
#include "gui/kernel.h"
#include "mouse/mouse.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/scripted.h"

inline void FreshScreen() {
    script::reset();
    int driver = VGA, mode = VGAMED;
    initgraph(&driver, &mode, "Grafica");
    setactivepage(0);
    setvisualpage(0);
}

// Logs focus, draw, key, attach, erase and destruction as short words: "G3" focus gained by
// id 3, "L3" lost, "D3:-1" drawn with offset -1, "K3:97,0" key, "A3" attach, "E3" erase, "X3".
class CSpion : public CFereastra {
  public:
    std::string* log;
    CSpion(std::string* l, int focusable, CRect r, int id, CFereastra* parent = nullptr)
        : CFereastra("", focusable, r, parent, id), log(l) {}
    ~CSpion() override { Scrie("X" + std::to_string(iID)); }

    void ProceseazaMesaj(long msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                         intptr_t a4 = 0, intptr_t a5 = 0) override {
        const std::string id = std::to_string(iID);
        switch (msg) {
        case MSG_ATTACH:
            Scrie("A" + id);
            break;
        case MSG_ERASE:
            Scrie("E" + id);
            break;
        case MSG_FOCUS_GAINED:
            Scrie("G" + id);
            break;
        case MSG_FOCUS_LOST:
            Scrie("L" + id);
            break;
        case MSG_DRAW:
            Scrie("D" + id + ":" + std::to_string(a1 ? *MsgPtr<int16_t>(a1) : 0));
            break;
        case MSG_KEY:
            Scrie("K" + id + ":" + std::to_string(*MsgPtr<char>(a1)) + "," +
                  std::to_string(*MsgPtr<char>(a2)));
            break;
        default:
            break;
        }
        CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
    }

  private:
    void Scrie(const std::string& w) {
        if (!log) return;
        if (!log->empty()) *log += " ";
        *log += w;
    }
};

// A dialog window that remembers who notified it.
class CParinte : public CFereastra {
  public:
    std::vector<int> notify;
    explicit CParinte(CRect r = CRect(CPunct(0, 0), CPunct(639, 349)))
        : CFereastra("", 0, r, nullptr, 0) {}
    void ProceseazaMesaj(long msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                         intptr_t a4 = 0, intptr_t a5 = 0) override {
        if (msg == MSG_NOTIFY) notify.push_back(*MsgPtr<int16_t>(a1));
        CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
    }
};

inline CRect R(float x1, float y1, float x2, float y2) {
    return CRect(CPunct(x1, y1), CPunct(x2, y2));
}

// One pass of the kernel's mouse step with the pointer and buttons set first.
inline void Mouse(CKernel& k, int x, int y, int buttons) {
    script::set_pointer(x, y);
    script::set_buttons(buttons);
    if (k.pMouse->modificat())
        k.ForAll(MSG_MOUSE, MsgArg(&k.pMouse->cCurent), MsgArg(&k.pMouse->cAnterior));
}

inline void Key(CControl* c, char ch, char scan = 0) {
    c->ProceseazaMesaj(MSG_KEY, MsgArg(&ch), MsgArg(&scan));
}

// Pixels of one colour inside a box of the active page (inclusive bounds).
struct Extent {
    int count = 0, x1 = 9999, y1 = 9999, x2 = -1, y2 = -1;
};
inline Extent Pixels(int colour, int x1, int y1, int x2, int y2, int page = 0) {
    Extent e;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            if (script::pixel(page, x, y) == colour) {
                e.count++;
                e.x1 = std::min(e.x1, x);
                e.y1 = std::min(e.y1, y);
                e.x2 = std::max(e.x2, x);
                e.y2 = std::max(e.y2, y);
            }
    return e;
}

// Hands the program one key at a time, whenever its buffer is empty: {ch, 0} an ordinary key,
// {0, scan} an extended one.
struct Tasta {
    int ch, scan;
};
inline void FeedKeys(std::vector<Tasta> keys) {
    auto rest = std::make_shared<std::vector<Tasta>>(std::move(keys));
    auto next = std::make_shared<size_t>(0);
    script::on_poll([rest, next] {
        if (*next >= rest->size() || script::keys_waiting() > 0) return;
        const Tasta t = (*rest)[(*next)++];
        if (t.ch == 0)
            script::extended_key(t.scan);
        else
            script::key(t.ch);
    });
}
