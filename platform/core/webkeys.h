// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The browser's side of key translation that needs no browser: a KeyboardEvent (its physical
// key "code", its "key" text and the modifiers) to the codes the PC keyboard would have given.
// Pure, so the tests run it in every build.
#pragma once
#include "platform/core/window.h"

namespace gx {

// Beside KeyMods: the Meta (Command, Windows) key.
constexpr int MOD_META = 16;

// The USB HID usage of a KeyboardEvent.code ("KeyA", "ArrowUp", "Numpad7", ...); 0 unknown.
int hid_of_dom_code(const char* code);

// A key press: the extended keys and control codes through translate_key, as the SDL backend
// does; otherwise a printable ASCII character from the key's text. mods are KeyMods (Num Lock
// is read from the keypad key's text, which the event gives). Nothing for keys typed with Ctrl
// alone or with Meta, which belong to the browser or the system.
KeyResult translate_dom_key(const char* code, const char* key, int mods);

} // namespace gx
