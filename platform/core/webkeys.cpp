// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "platform/core/webkeys.h"

#include <cstring>

namespace gx {

namespace {

struct Named {
    const char* code;
    int hid;
};
// KeyboardEvent.code names of the keys the program or the window knows, by HID usage.
const Named kNamed[] = {
    {"Enter", HID_ENTER},
    {"Escape", HID_ESCAPE},
    {"Backspace", HID_BACKSPACE},
    {"Tab", HID_TAB},
    {"Insert", HID_INSERT},
    {"Home", HID_HOME},
    {"PageUp", HID_PAGEUP},
    {"Delete", HID_DELETE},
    {"End", HID_END},
    {"PageDown", HID_PAGEDOWN},
    {"ArrowRight", HID_RIGHT},
    {"ArrowLeft", HID_LEFT},
    {"ArrowDown", HID_DOWN},
    {"ArrowUp", HID_UP},
    {"NumpadEnter", HID_KP_ENTER},
    {"NumpadDecimal", HID_KP_PERIOD},
};

bool starts(const char* s, const char* prefix, const char** rest) {
    size_t n = std::strlen(prefix);
    if (std::strncmp(s, prefix, n) != 0) return false;
    *rest = s + n;
    return true;
}

} // namespace

int hid_of_dom_code(const char* code) {
    if (!code) return 0;
    const char* r = nullptr;
    if (starts(code, "Key", &r) && r[0] >= 'A' && r[0] <= 'Z' && !r[1]) return HID_A + (r[0] - 'A');
    if (starts(code, "Numpad", &r) && r[0] >= '0' && r[0] <= '9' && !r[1])
        return r[0] == '0' ? HID_KP_0 : HID_KP_1 + (r[0] - '1');
    if (starts(code, "F", &r) && r[0] >= '1' && r[0] <= '9') {
        int n = r[0] - '0';
        if (r[1] >= '0' && r[1] <= '9' && !r[2])
            n = n * 10 + (r[1] - '0');
        else if (r[1])
            return 0;
        if (n >= 1 && n <= 11) return HID_F1 + n - 1; // F11 follows F10 in the usage table
        return 0;
    }
    for (const Named& k : kNamed)
        if (std::strcmp(code, k.code) == 0) return k.hid;
    return 0;
}

KeyResult translate_dom_key(const char* code, const char* key, int mods) {
    if (!key) key = "";
    if (mods & MOD_META) return KeyResult();
    int hid = hid_of_dom_code(code);
    // A keypad key types its digit with Num Lock on; the event says which by its text.
    if (hid >= HID_KP_1 && hid <= HID_KP_PERIOD) {
        mods &= ~MOD_NUMLOCK;
        if (key[0] && !key[1]) mods |= MOD_NUMLOCK;
    }
    KeyResult r = translate_key(hid, mods);
    if (r.count || r.toggle_fullscreen) return r;
    if ((mods & MOD_CTRL) && !(mods & MOD_ALT)) return r;
    int c = 0;
    if (translate_text(key, &c, 1) == 1 && !key[1]) {
        r.count = 1;
        r.codes[0] = c;
    }
    return r;
}

} // namespace gx
