// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Deviation: web-recording
#include "platform/web/web_record.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdint>

#ifdef GRAVIX_RECORD
#include "platform/core/numbered.h"
#include "platform/core/record.h"
#endif

// clang-format off
// The tab's title follows the recorder's ("Gravix - recording"); the page's button follows too.
EM_JS(void, gx_js_record_state, (const char* title, int on), {
    document.title = UTF8ToString(title);
    if (Module.gravixRecording) Module.gravixRecording(!!on);
});
// A recording ended: the page offers its two files.
EM_JS(void, gx_js_recorded, (const char* gif, const char* csv), {
    if (Module.gravixRecorded) Module.gravixRecorded(UTF8ToString(gif), UTF8ToString(csv));
});
// clang-format on

#ifdef GRAVIX_RECORD
namespace {

// Outside the working folder, which goes to the browser's storage: a recording lives in memory
// until the page has handed it over (the page empties the files; their names keep the numbers
// taken for the rest of the visit).
constexpr const char* kFolder = "/recordings/";

uint64_t now_ms() {
    return uint64_t(emscripten_get_now());
}

// After each step of the recorder: the title, and the files offered once a recording ended
// (F9 again, or a failure).
void follow() {
    static uint64_t seen = 0;
    static bool was_on = false;
    const bool on = gx::rec::active();
    if (seen != gx::rec::title_generation()) {
        seen = gx::rec::title_generation();
        gx_js_record_state(gx::rec::title().c_str(), on ? 1 : 0);
    }
    if (was_on && !on) {
        const int n = gx::rec::last_number();
        gx_js_recorded((kFolder + gx::numbered_name(n, "gif")).c_str(),
                       (kFolder + gx::numbered_name(n, "csv")).c_str());
    }
    was_on = on;
}

} // namespace

namespace gx::webrec {

void toggle() {
    static bool made = false;
    if (!made) {
        made = true;
        ::mkdir("/recordings", 0755);
        gx::rec::set_folder(kFolder);
    }
    gx::rec::toggle(now_ms());
    follow();
}

void sample(bool at_pause) {
    if (!gx::rec::active()) return;
    gx::rec::sample(now_ms(), at_pause);
    follow();
}

void frame_shown() {
    if (gx::rec::active()) gx::rec::frame_shown(now_ms());
}

void stop() {
    gx::rec::stop(now_ms());
    follow();
}

} // namespace gx::webrec

#else

namespace gx::webrec {
void toggle() {}
void sample(bool) {}
void frame_shown() {}
void stop() {}
} // namespace gx::webrec

#endif

// The page shows its record button only where the build can record.
extern "C" EMSCRIPTEN_KEEPALIVE int gravix_can_record() {
#ifdef GRAVIX_RECORD
    return 1;
#else
    return 0;
#endif
}
