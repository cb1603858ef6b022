// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "platform/core/window.h"

#include <algorithm>
#include <cstdint>

#include "platform/keys.h"

namespace gx {

namespace {

// Keys that give 0 and a PC scan code.
struct Extended {
    int hid;
    int scan;
};
const Extended kExtended[] = {
    {HID_UP, keys::UP},       {HID_PAGEUP, keys::PGUP}, {HID_LEFT, keys::LEFT},
    {HID_RIGHT, keys::RIGHT}, {HID_DOWN, keys::DOWN},   {HID_PAGEDOWN, keys::PGDN},
    {HID_DELETE, keys::DEL},  {HID_HOME, keys::HOME},   {HID_END, keys::END},
    {HID_INSERT, keys::INS},
};

// The keypad without Num Lock, KP1..KP0 then the period: the keys printed on the caps.
const int kKeypadScan[11] = {
    keys::END,   // KP1
    keys::DOWN,  // KP2
    keys::PGDN,  // KP3
    keys::LEFT,  // KP4
    0,           // KP5 nothing
    keys::RIGHT, // KP6
    keys::HOME,  // KP7
    keys::UP,    // KP8
    keys::PGUP,  // KP9
    keys::INS,   // KP0
    keys::DEL,   // KP.
};

KeyResult plain(int code) {
    KeyResult r;
    r.count = 1;
    r.codes[0] = code;
    return r;
}

KeyResult extended(int scan) {
    KeyResult r;
    r.count = 2;
    r.codes[1] = scan;
    return r;
}

} // namespace

KeyResult translate_key(int hid, int mods) {
    switch (hid) {
    case HID_ESCAPE:
        return plain(keys::ESC);
    case HID_ENTER:
    case HID_KP_ENTER:
        return plain(keys::ENTER);
    case HID_BACKSPACE:
        return plain(keys::BACKSPACE);
    case HID_TAB:
        return (mods & MOD_SHIFT) ? extended(keys::SHIFT_TAB) : plain(keys::TAB);
    case HID_F11: {
        KeyResult r;
        r.toggle_fullscreen = true;
        return r;
    }
    case HID_F12: { // Deviation: screenshot-key
        KeyResult r;
        r.screenshot = true;
        return r;
    }
    case HID_F9: { // Deviation: recording
        KeyResult r;
        r.record = true;
        return r;
    }
    default:
        break;
    }
    // Ctrl with a letter; not with Alt too, which is how some layouts type their symbols.
    if (hid >= HID_A && hid <= HID_Z && (mods & MOD_CTRL) && !(mods & MOD_ALT))
        return plain(keys::CTRL_A + hid - HID_A);
    if (hid >= HID_F1 && hid <= HID_F10) return extended(keys::F1 + hid - HID_F1);
    for (const Extended& e : kExtended)
        if (e.hid == hid) return extended(e.scan);
    if (hid >= HID_KP_1 && hid <= HID_KP_PERIOD && !(mods & MOD_NUMLOCK)) {
        int scan = kKeypadScan[hid - HID_KP_1];
        if (scan) return extended(scan);
    }
    return KeyResult();
}

// Deviation: no-glyph-blank
int translate_text(const char* utf8, int* out, int max) {
    if (!utf8 || !out) return 0;
    int n = 0;
    for (const unsigned char* p = (const unsigned char*)utf8; *p && n < max; ++p)
        if (*p >= 32 && *p <= 126) out[n++] = *p; // bytes of multi-byte characters are >= 128
    return n;
}

Layout compute_layout(int out_w, int out_h) {
    out_w = std::max(out_w, 1);
    out_h = std::max(out_h, 1);
    // Shown height / width = (350 / 0.775) / 640 = 350 / 496.
    long long w = out_w, h = (w * 350 * 2 + 496) / (2 * 496);
    if (h > out_h) {
        h = out_h;
        w = (h * 496 * 2 + 350) / (2 * 350);
        w = std::min<long long>(std::max<long long>(w, 1), out_w);
    }
    h = std::max<long long>(h, 1);
    Layout l;
    l.w = int(w);
    l.h = int(h);
    l.x = int((out_w - w) / 2);
    l.y = int((out_h - h) / 2);
    l.prescale_x = std::clamp(int((w + 639) / 640), 1, 8);
    l.prescale_y = std::clamp(int((h + 349) / 350), 1, 8);
    return l;
}

WindowSize fit_window(int avail_w, int avail_h) {
    // Shown height / width = 350 / 496, as in compute_layout.
    long long w = std::min(avail_w, DEFAULT_WINDOW_W);
    long long h = (w * 350 * 2 + 496) / (2 * 496);
    if (h > avail_h) {
        h = avail_h;
        w = std::min<long long>((h * 496 * 2 + 350) / (2 * 350), avail_w);
        h = std::min<long long>(h, (w * 350 * 2 + 496) / (2 * 496));
    }
    if (w < MIN_WINDOW_W || h < MIN_WINDOW_H) return {MIN_WINDOW_W, MIN_WINDOW_H};
    return {int(w), int(h)};
}

PagePoint map_pointer(int wx, int wy, const Layout& l) {
    auto axis = [](long long v, long long origin, long long size, int pixels) {
        long long d = v - origin;
        if (d <= 0 || size <= 0) return 0;
        long long p = d * pixels / size;
        return int(std::min<long long>(p, pixels - 1));
    };
    return {axis(wx, l.x, l.w, 640), axis(wy, l.y, l.h, 350)};
}

// Deviation: edge-pan-inside-window
PagePoint PointerTracker::moved(int wx, int wy, int win_w, int win_h, const Layout& l,
                                bool confined) {
    const bool beyond = wx < 0 || wy < 0 || wx >= win_w || wy >= win_h;
    if (beyond && !confined) return left(false);
    inside_ = true;
    pos_ = map_pointer(wx, wy, l);
    return pos_;
}

PagePoint PointerTracker::left(bool confined) {
    if (confined) return pos_;
    inside_ = false;
    // One pixel in from every page edge the pointer was on, so no edge pans while it is away.
    pos_.x = std::clamp(pos_.x, 1, 638);
    pos_.y = std::clamp(pos_.y, 1, 348);
    return pos_;
}

} // namespace gx
