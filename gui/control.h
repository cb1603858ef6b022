// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The root of the window toolkit: message codes, the abstract control and the argument helpers.
//
// Headers of the toolkit:
//   gui/rect.h          CRect: bevelled box and hit test
//   gui/control.h       message codes, CControl, MsgArg / MsgPtr, gui::max / gui::min
//   gui/kernel.h        CKernel: the modal event loop of one dialog
//   gui/fereastra.h     CFereastra: window and shared widget behaviour; resmaxx, resmaxy
//   gui/buton.h         CButon (push button), CStatic (label)
//   gui/editare.h       CEditare (edit field)
//   gui/unghi.h         CUnghi (angle picker)
//   gui/controllista.h  CControlLista (list box)
//
// A message is a code and five pointer-sized argument words, zero by default. Every argument is
// a pointer or zero; which one is fixed per code (see the table below). A class handles the codes
// it knows and hands every other code to its base with the same five words.
#pragma once
#include <cstdint>

class CKernel;

// Every text of the toolkit (a caption, an edit field's contents, a list item, the buffer a
// MSG_GET_TEXT fills) lives in TEXT_BUFFER bytes: at most TEXT_MAX characters and the 0.
constexpr int TEXT_BUFFER = 40;
constexpr int TEXT_MAX = TEXT_BUFFER - 1;

enum {
    MSG_ATTACH = 0,         // 0; the control has just been added, pKernel is set
    MSG_ERASE = 1,          // 0; paint the rectangle black
    MSG_DRAW = 3,           // int16_t* caption offset or null
    MSG_MOUSE = 4,          // CMouseStare* current, CMouseStare* previous
    MSG_KEY = 5,            // char* character (0 for extended), char* scan code
    MSG_FOCUS_GAINED = 6,   // int16_t* redraw flag or null (null: redraw)
    MSG_FOCUS_LOST = 7,     // 0
    MSG_NOTIFY = 8,         // int16_t* the sender's iID
    MSG_SET_NUMBER = 9,     // float*
    MSG_GET_NUMBER = 10,    // float* (out)
    MSG_SET_TEXT = 11,      // const char*
    MSG_GET_TEXT = 12,      // char* buffer of TEXT_BUFFER bytes (out)
    MSG_SET_ALIGN = 13,     // int16_t*: 0 left, 1 centre, 2 right
    MSG_SET_FRAME = 14,     // int16_t*
    MSG_GET_ANGLE = 15,     // float* (out), radians
    MSG_SET_DIRECTION = 16, // CPunct*
    MSG_ADD_ITEM = 17,      // const char* text, int16_t* redraw flag or null
    MSG_FILL_FROM_DIR = 18, // const char* file-name pattern
    MSG_GET_SELECTION = 19, // char* buffer of TEXT_BUFFER bytes (out)
};

// A pointer as an argument word, and back.
inline intptr_t MsgArg(const void* p) {
    return reinterpret_cast<intptr_t>(p);
}
template <class T> T* MsgPtr(intptr_t a) {
    return reinterpret_cast<T*>(a);
}

class CControl {
  public:
    int16_t iHasFocus;
    int16_t iFocusable;
    int16_t iID;
    CKernel* pKernel;

    CControl() : iHasFocus(0), iFocusable(0), iID(0), pKernel(nullptr) {}
    virtual ~CControl() {}
    // The root ignores every message.
    virtual void ProceseazaMesaj(long msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                                 intptr_t a4 = 0, intptr_t a5 = 0);
};

// Kept in the toolkit's namespace so they never meet std::max and std::min.
namespace gui {
inline int max(int a, int b) {
    return a > b ? a : b;
}
inline int min(int a, int b) {
    return a < b ? a : b;
}
} // namespace gui
