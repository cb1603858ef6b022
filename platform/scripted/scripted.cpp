// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The scripted backend: no window, a virtual clock, input given by the test through
// platform/scripted.h. Nothing here waits for real time, so no test can hang on it.
#include "platform/scripted.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/core.h"
#include "platform/core/png.h"
#include "platform/core/record.h"
#include "platform/graphics.h"

namespace {

struct Script {
    uint64_t now_ms = 0;
    unsigned frame_cost_ms = 25;
    long free_memory = 400000;
    uint64_t frames = 0, polls = 0;
    std::function<void()> on_frame, on_poll, on_key_wait;
    std::function<bool()> frame_unseen;
    bool in_frame_hook = false, in_poll_hook = false;
    uint64_t idle_polls = 0;      // polls since the test last gave input or a frame was shown
    std::string graphics_failure; // the next initgraph fails with this reason
    std::vector<std::string> message_boxes; // the texts shown, in order
};

// A loop that polls this often with nothing given and nothing shown is waiting for input the
// test will never give: the window closes, as when getch waits in vain.
constexpr uint64_t kGiveUpPolls = 1000000;

Script& S() {
    static Script* s = new Script();
    return *s;
}

} // namespace

namespace gx::backend {

void poll() {
    Script& s = S();
    s.polls++;
    if (++s.idle_polls > kGiveUpPolls) gx::close_window();
    gx::rec::sample(s.now_ms, false);
    // A hook that itself polls (it may call kbhit) must not recurse into itself.
    if (s.on_poll && !s.in_poll_hook) {
        s.in_poll_hook = true;
        std::function<void()> hook = s.on_poll; // the hook may replace itself
        hook();
        s.in_poll_hook = false;
    }
}

// Input comes only from the test's hooks, at the program's polls.
void pump_input() {}

void wait_key() {
    Script& s = S();
    gx::rec::sample(s.now_ms, false);
    if (s.on_key_wait) {
        std::function<void()> hook = s.on_key_wait; // the hook may replace itself
        hook();
        if (gx::core().key_count > 0) return;
    }
    // Deviation: closed-window-esc
    // Nobody is going to type: behave as a closed window.
    gx::close_window();
}

void frame_shown() {
    Script& s = S();
    s.frames++;
    s.idle_polls = 0;
    s.now_ms += s.frame_cost_ms;
    gx::rec::frame_shown(s.now_ms);
    if (s.on_frame && !s.in_frame_hook) {
        s.in_frame_hook = true;
        std::function<void()> hook = s.on_frame;
        hook();
        s.in_frame_hook = false;
    }
}

// Tests see every page, unless a test asks for frames the display would not show; those cost
// the clock what a shown frame costs.
bool frame_will_show() {
    Script& s = S();
    if (!s.frame_unseen || !s.frame_unseen()) return true;
    s.now_ms += s.frame_cost_ms;
    return false;
}

void delay(unsigned ms) {
    gx::rec::sample(S().now_ms, true);
    S().now_ms += ms;
}
long time_s() {
    return long(S().now_ms / 1000);
}
uint64_t clock_ms() {
    return S().now_ms;
}
long free_memory() {
    return S().free_memory;
}
void graphics_opened() {
    Script& s = S();
    if (s.graphics_failure.empty()) return;
    gx::set_graph_error(s.graphics_failure.c_str());
    gx::core().result = grNotDetected;
    s.graphics_failure.clear();
}
void graphics_closed() {
    gx::rec::stop(S().now_ms);
}
void pointer_set_by_program(int, int) {}
bool persist_files() {
    return true; // real files in a real directory
}
// Nothing to show: the test reads what would have been shown.
void message_box(const char*, const char* text) {
    S().message_boxes.push_back(text);
}

void refresh_files() {} // the folder is the file system's own

void dialog(bool) {} // a keyboard is there
void text_field(int) {}

size_t read_bound() {
    return SIZE_MAX; // the system's memory: an allocation that fails is caught where it happens
}

} // namespace gx::backend

namespace script {

void reset() {
    gx::rec::stop(S().now_ms);
    gx::core_reset();
    Script& s = S();
    s.now_ms = 0;
    s.frame_cost_ms = 25;
    s.free_memory = 400000;
    s.frames = s.polls = s.idle_polls = 0;
    s.on_frame = nullptr;
    s.frame_unseen = nullptr;
    s.on_poll = nullptr;
    s.graphics_failure.clear();
    s.message_boxes.clear();
}

void record_key() {
    gx::rec::toggle(S().now_ms);
}
bool recording() {
    return gx::rec::active();
}
std::string window_title() {
    return gx::rec::title();
}
int recording_number() {
    return gx::rec::last_number();
}

void fail_graphics(const std::string& why) {
    S().graphics_failure = why;
}

const std::vector<std::string>& message_boxes() {
    return S().message_boxes;
}

void key(int code) {
    S().idle_polls = 0;
    gx::push_key(code);
}
void extended_key(int scan) {
    S().idle_polls = 0;
    gx::push_extended(scan);
}
int keys_waiting() {
    return gx::codes_waiting();
}

void close_window() {
    gx::close_window();
}
bool window_closed() {
    return gx::core().closed;
}

void set_pointer(int x, int y) {
    S().idle_polls = 0;
    gx::set_pointer(x, y);
}
void set_buttons(int mask) {
    S().idle_polls = 0;
    // The test's input comes between the program's calls, as time passing: the read before it
    // is over.
    gx::end_mouse_read();
    gx::set_buttons(mask);
}
void set_free_memory(long bytes) {
    S().free_memory = bytes;
}

uint64_t now_ms() {
    return S().now_ms;
}
void advance_ms(uint64_t ms) {
    S().now_ms += ms;
}
void set_frame_cost_ms(unsigned ms) {
    S().frame_cost_ms = ms;
}

int pixel(int page, int x, int y) {
    if ((page != 0 && page != 1) || x < 0 || x >= gx::W || y < 0 || y >= gx::H) return -1;
    return gx::core().page[page][y][x];
}

int visual_page() {
    return gx::core().visual;
}
int active_page() {
    return gx::core().active;
}
bool driver_cursor_visible() {
    return gx::cursor_visible();
}

void shown_image(uint8_t out[350][640]) {
    gx::compose_shown(out);
}

bool save_png(const std::string& path) {
    std::vector<uint8_t> img(size_t(gx::W) * gx::H);
    gx::compose_shown(reinterpret_cast<uint8_t(*)[gx::W]>(img.data()));
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = gx::write_png(f, img.data(), gx::W, gx::H);
    return std::fclose(f) == 0 && ok;
}

void set_frame_unseen(std::function<bool()> unseen) {
    S().frame_unseen = std::move(unseen);
}

void on_frame(std::function<void()> hook) {
    S().on_frame = std::move(hook);
}
void on_poll(std::function<void()> hook) {
    S().on_poll = std::move(hook);
}
void on_key_wait(std::function<void()> hook) {
    S().on_key_wait = std::move(hook);
}
uint64_t frames_shown() {
    return S().frames;
}
uint64_t polls() {
    return S().polls;
}

} // namespace script
