// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "platform/desktop.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/core/backend.h"
#include "platform/core/core.h"
#include "platform/core/system.h"
#include "platform/graphics.h"

namespace {

// A function-local static is built at the first call, so these settings can be used even from
// constructors that run before main.
desktop::Window& requested() {
    static desktop::Window w;
    return w;
}

bool& boxes() {
    static bool on = false;
    return on;
}

std::string& failure() {
    static std::string why;
    return why;
}

} // namespace

namespace desktop {

void set_window(const Window& w) {
    requested() = w;
}
const Window& window() {
    return requested();
}

void set_message_boxes(bool on) {
    boxes() = on;
}
bool message_boxes() {
    return boxes();
}

void report(const std::string& line) {
    std::fprintf(stderr, "gravix: %s\n", line.c_str());
    std::fflush(stderr);
    // The line is already flushed to stderr, so it survives even if no box can be shown.
    if (boxes()) gx::backend::message_box("Gravix", line.c_str());
}

bool quit_pending() {
    using clock = std::chrono::steady_clock;
    static clock::time_point last{};
    const clock::time_point now = clock::now();
    // A call 19 ms after the last pump only looks at the buffer; one at 20 ms pumps again.
    if (now - last >= std::chrono::milliseconds(20)) {
        last = now;
        gx::backend::pump_input();
    }
    gx::take_quit_signal();
    const gx::Core& c = gx::core();
    // Esc counts only as the key the next getch would return, and stays buffered; a waiting scan
    // code would come first.
    return c.closed ||
           (c.pending_scan < 0 && c.key_count > 0 && c.keys[c.key_head].code == keys::ESC);
}

} // namespace desktop

namespace gx {

void set_graph_error(const char* why) {
    failure() = why ? why : "";
}

} // namespace gx

const char* grapherrormsg(int errorcode) {
    switch (errorcode) {
    case grOk:
        return "no error";
    case grNotDetected:
        // The pointer is into the stored text, so the next set_graph_error can invalidate it.
        return failure().empty() ? "graphics hardware not detected" : failure().c_str();
    default:
        return "graphics error";
    }
}
