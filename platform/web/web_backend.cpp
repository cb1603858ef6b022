// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The browser backend: the program's page in a <canvas>. The visual page goes through the
// palette and the same CPU sharp scaler as the SDL window (integer nearest-neighbour pre-scale,
// then linear filtering to the aspect-correct, letterboxed rectangle) into pixels in the wasm
// heap, and only the rectangles that changed are put into the canvas. The program's blocking
// loops run under ASYNCIFY: a poll that finds nothing, a delay and a wait for a key hand the
// thread back to the browser, so events arrive and the page stays live.
#include <emscripten.h>
#include <emscripten/heap.h>
#include <emscripten/html5.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/core.h"
#include "platform/core/icon.h"
#include "platform/core/scale.h"
#include "platform/core/webkeys.h"
#include "platform/core/window.h"
#include "platform/web/web_record.h"

// --- The JavaScript side (the page's script and platform/web/pre.js provide the rest) ---
// clang-format off

// Hands the thread to the browser for up to ms milliseconds; input ends an interruptible wait
// at once (gx_js_wake).
EM_JS(void, gx_js_wait, (int ms, int interruptible), {
    Asyncify.handleSleep(function(wakeUp) {
        var done = false;
        var finish = function() {
            if (done) return;
            done = true;
            clearTimeout(timer);
            if (Module.gxWake === finish) Module.gxWake = null;
            wakeUp();
        };
        var timer = setTimeout(finish, ms);
        if (interruptible) Module.gxWake = finish;
    });
});

// Called from event callbacks, inside the browser's handler: the wait ends once it returns.
EM_JS(void, gx_js_wake, (void), {
    var f = Module.gxWake;
    if (!f) return;
    Module.gxWake = null;
    Promise.resolve().then(f);
});

// The room the page gives the canvas (its stage) in whole CSS pixels, and the device pixel
// ratio when it is a whole number of 2 or more (0 otherwise). Returns false when there is no
// canvas.
EM_JS(int, gx_js_canvas_room, (int* out), {
    var c = document.getElementById('canvas');
    if (!c || !c.parentElement) return 0;
    var r = c.parentElement.getBoundingClientRect();
    var dpr = window.devicePixelRatio || 1, k = Math.round(dpr);
    HEAP32[out >> 2] = Math.max(1, Math.floor(r.width));
    HEAP32[(out >> 2) + 1] = Math.max(1, Math.floor(r.height));
    HEAP32[(out >> 2) + 2] = k >= 2 && Math.abs(dpr - k) < 1e-6 ? k : 0;
    // A canvas of a fixed CSS size does not follow its stage by itself.
    if (!Module.gxStageObserver && typeof ResizeObserver !== 'undefined') {
        Module.gxStageObserver = new ResizeObserver(function() {
            if (Module.gxRelayout) Module.gxRelayout();
        });
        Module.gxStageObserver.observe(c.parentElement);
    }
    return 1;
});

// Sizes the canvas. css_w > 0: a canvas of exactly css_w x css_h CSS pixels whose backing has
// one pixel per CSS pixel, each shown as k x k device pixels (pixelated: at a whole ratio the
// nearest sample is a plain copy, no row is resampled). Otherwise the canvas fills its stage
// with a backing of its device pixels (crisp at every zoom). Writes the backing size and the
// canvas's CSS size (x 1000).
EM_JS(int, gx_js_size_canvas, (int* out, int css_w, int css_h), {
    var c = document.getElementById('canvas');
    if (!c) return 0;
    var w, h, r;
    if (css_w > 0) {
        c.style.width = css_w + 'px';
        c.style.height = css_h + 'px';
        c.style.imageRendering = 'pixelated';
        r = c.getBoundingClientRect();
        w = css_w;
        h = css_h;
    } else {
        c.style.width = c.style.height = c.style.imageRendering = '';
        r = c.getBoundingClientRect();
        var dpr = window.devicePixelRatio || 1;
        w = Math.max(1, Math.round(r.width * dpr));
        h = Math.max(1, Math.round(r.height * dpr));
        // The exact device pixels of the canvas where the browser reports them (at ratios such
        // as 3 the rounded product can be off by one, and a row would be resampled).
        var d = Module.gxDeviceBox;
        // (Only when it agrees with the ratio to a pixel or two: an emulated ratio is not in
        // it.)
        if (d && d.cssW === r.width && d.cssH === r.height && Math.abs(d.w - w) <= 2 &&
            Math.abs(d.h - h) <= 2) {
            w = Math.max(1, d.w);
            h = Math.max(1, d.h);
        }
        if (!Module.gxBoxObserver && typeof ResizeObserver !== 'undefined') {
            Module.gxBoxObserver = new ResizeObserver(function(entries) {
                var e = entries[entries.length - 1];
                var b = e.devicePixelContentBoxSize && e.devicePixelContentBoxSize[0];
                if (!b) return;
                var cr = e.target.getBoundingClientRect();
                Module.gxDeviceBox = {w: b.inlineSize, h: b.blockSize, cssW: cr.width,
                                      cssH: cr.height};
                if (Module.gxRelayout) Module.gxRelayout();
            });
            try {
                Module.gxBoxObserver.observe(c, {box: 'device-pixel-content-box'});
            } catch (e) {
            }
        }
    }
    if (c.width !== w || c.height !== h) {
        c.width = w;
        c.height = h;
    }
    Module.gxRect = r;
    // Desynchronized: the canvas goes to the screen without waiting on the page's compositing,
    // which costs a few per cent of a core less in software-rendered Chromium.
    Module.gxCtx = Module.gxCtx || c.getContext('2d', {alpha: false, desynchronized: true});
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
    HEAP32[(out >> 2) + 2] = Math.round(r.width * 1000);
    HEAP32[(out >> 2) + 3] = Math.round(r.height * 1000);
    return 1;
});

// Puts the changed spans (y0, y1, x0, x1 each) of the w x h RGBA pixels at px into the canvas
// at (ox, oy); full: clear the letterbox and put everything.
EM_JS(void, gx_js_put, (const void* px, int w, int h, int ox, int oy, const int* spans, int n,
                        int full),
      {
          var c = document.getElementById('canvas');
          var ctx = Module.gxCtx;
          if (!c || !ctx) return;
          var img = Module.gxImg;
          // A view on the heap: rebuilt when the buffer moves or the memory grows.
          if (!img || Module.gxImgPtr !== px || img.width !== w || img.height !== h ||
              img.data.buffer !== HEAPU8.buffer) {
              img = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, px, w * h * 4), w, h);
              Module.gxImg = img;
              Module.gxImgPtr = px;
          }
          if (full) {
              ctx.fillStyle = '#000';
              ctx.fillRect(0, 0, c.width, c.height);
              ctx.putImageData(img, ox, oy);
              return;
          }
          var s = spans >> 2;
          for (var i = 0; i < n; i++, s += 4) {
              var y0 = HEAP32[s], y1 = HEAP32[s + 1], x0 = HEAP32[s + 2], x1 = HEAP32[s + 3];
              ctx.putImageData(img, ox, oy, x0, y0, x1 - x0, y1 - y0);
          }
      });

// Presenting follows the display: the program asks for the next animation frame when its page
// changed, and the frame's callback marks a present as due and ends an interruptible wait.
EM_JS(void, gx_js_want_frame, (void), {
    if (Module.gxFrameAsked) return;
    Module.gxFrameAsked = true;
    requestAnimationFrame(function(t) {
        Module.gxFrameAsked = false;
        Module.gxFrameDue = true;
        var at = performance.now();
        var last = Module.gxRefreshAt || 0;
        if (last && at - last < 100) {
            var d = at - last, e = Module.gxRefreshEvery || d;
            Module.gxRefreshEvery = e + (d - e) / 8; // steady against one late frame
        }
        Module.gxRefreshAt = at;
        var f = Module.gxWake;
        if (f) {
            Module.gxWake = null;
            f();
        }
    });
});
// When the display last refreshed (an animation frame ran), and the time between refreshes;
// 0 when none has run for a while (a hidden tab).
EM_JS(double, gx_js_last_refresh, (void), {
    return Module.gxRefreshAt || 0;
});
EM_JS(double, gx_js_refresh_interval, (void), {
    return Module.gxRefreshEvery || 0;
});

EM_JS(int, gx_js_take_frame, (void), {
    var due = !!Module.gxFrameDue;
    Module.gxFrameDue = false;
    return due ? 1 : 0;
});

// The program's edit field with the keyboard: 0 none, 1 text, 2 a number.
EM_JS(void, gx_js_text_field, (int kind), {
    if (Module.gravixTextField) Module.gravixTextField(kind);
});

// A dialog of the program opened or closed: the page's bar follows.
EM_JS(void, gx_js_dialog, (int open), {
    if (Module.gravixDialog) Module.gravixDialog(!!open);
});

EM_JS(void, gx_js_toggle_fullscreen, (void), {
    if (Module.gravixToggleFullscreen) Module.gravixToggleFullscreen();
});

// Keys typed into the page's own controls are theirs, not the program's.
EM_JS(int, gx_js_focus_on_control, (void), {
    var a = document.activeElement;
    return a && /^(INPUT|SELECT|BUTTON|TEXTAREA|A)$/.test(a.tagName) ? 1 : 0;
});

// What the page and the tests can see: frames shown, the first one's time, free memory.
EM_JS(void, gx_js_status, (double frames, double free_bytes, int first), {
    var g = window.gravix = window.gravix || {};
    g.frames = frames;
    g.freeMemory = free_bytes;
    if (first && g.firstFrameMs === undefined) g.firstFrameMs = performance.now();
});

// Test options, set by a test before the page loads (window.gravixTest): clockZero starts the
// calendar clock at 0 s, as the scripted runner's does, so both draw the same random colours;
// holdAtFrame N stops the program at its first pause after the Nth shown page (each
// setvisualpage, as the scripted runner counts frames) until the test changes it.
EM_JS(int, gx_js_test_clock_zero, (void), {
    var t = window.gravixTest;
    return t && t.clockZero ? 1 : 0;
});
EM_JS(double, gx_js_test_hold_at, (void), {
    var t = window.gravixTest;
    return t && t.holdAtFrame ? t.holdAtFrame : 0;
});
EM_JS(void, gx_js_set_held, (int held), {
    (window.gravix = window.gravix || {}).held = !!held;
});

// Writes the working folder to the browser's storage and waits for the answer.
EM_JS(int, gx_js_sync_files, (void), {
    return Asyncify.handleSleep(function(wakeUp) {
        if (!Module.gravixSyncFiles) {
            wakeUp(1);
            return;
        }
        Module.gravixSyncFiles(function(ok) { wakeUp(ok ? 1 : 0); });
    });
});

// clang-format on

namespace {

constexpr double kYieldEveryMs = 12;  // a busy program still lets the browser run
constexpr double kStillAfterMs = 100; // then a poll waits for input
constexpr int kStillWaitMs = 250;     // input ends it at once
constexpr double kBusyGapMs = 20;     // work between two polls that counts as activity
constexpr double kMidFrameMs = 100;   // a program that never pauses after a frame is shown anyway

struct Screen {
    bool open = false;
    int out_w = 1, out_h = 1;    // the canvas's backing pixels
    double css_w = 1, css_h = 1; // its size in CSS pixels
    gx::Layout layout{};
    gx::SharpScaler scaler;
    std::vector<uint32_t> pixels; // layout.w x layout.h, as the scaler writes them (ARGB)
    std::vector<uint32_t> rgba;   // the same in the canvas's byte order
    std::vector<int> span_list;
    gx::RowChange changed[gx::H]; // here, not on the page's small stack
    bool dirty = true;            // everything must be drawn again
    bool layout_stale = true;     // the canvas may have changed size
    double last_yield = 0, last_activity = 0, last_poll_end = 0;
    bool input = false;        // an event arrived since the last poll
    bool touched = false;      // the user gave the program input since its last save
    bool record_asked = false; // F9 or the page's button, for the next poll
    bool in_dialog = false;    // the program's toolkit runs a dialog
    int dialog_told = -1;      // what the page was last told (dialog open or not)
    int field_told = 0;        // and the kind of edit field with the keyboard
    gx::PointerTracker pointer;
    // Pointer changes waiting for the program to see the one before (see feed_pointer).
    struct PointerStep {
        int x, y, buttons;
    };
    std::vector<PointerStep> steps;
    int polls_since_move = 0;
    bool fullscreen = false; // the pointer cannot leave the canvas
    int shown_visual = -1;
    uint64_t shown_generation = 0, shown_cursor = 0;
    bool shown_cursor_visible = false;
    uint64_t seen_generation[2] = {0, 0};
    uint64_t frames = 0, held_frame = 0;
    bool presented_once = false;
    bool mid_frame = false; // a page was shown and the program has not paused since
    double frame_shown_at = 0;
    double clock_origin_ms = 0;
    double last_question = 0, frame_every = 10; // frame_will_show's view of the frame rate
    bool clock_zero = false, clock_known = false;
    std::vector<uint8_t> composed = std::vector<uint8_t>(size_t(gx::W) * gx::H);
    std::vector<uint8_t> shown = std::vector<uint8_t>(size_t(gx::W) * gx::H); // as presented
};

Screen& Scr() {
    static Screen* s = new Screen();
    return *s;
}

void update_layout() {
    Screen& s = Scr();
    int room[3] = {0, 0, 0}, size[4] = {0, 0, 0, 0};
    s.layout_stale = false;
    if (!gx_js_canvas_room(room)) return;
    // At a whole device pixel ratio of 2 or more the canvas has a pixel per CSS pixel, which
    // the browser copies to k x k device pixels: a k*k times smaller canvas to draw and
    // composite. Not where the page would be shown smaller than its own pixels (a phone):
    // there every device pixel keeps columns and rows of the page that would be dropped.
    bool per_css_pixel = room[2] >= 2 && gx::compute_layout(room[0], room[1]).w >= gx::W;
    if (!gx_js_size_canvas(size, per_css_pixel ? room[0] : 0, per_css_pixel ? room[1] : 0)) return;
    s.css_w = std::max(size[2] / 1000.0, 1.0);
    s.css_h = std::max(size[3] / 1000.0, 1.0);
    if (size[0] == s.out_w && size[1] == s.out_h && !s.pixels.empty()) return;
    s.out_w = std::max(size[0], 1);
    s.out_h = std::max(size[1], 1);
    s.layout = gx::compute_layout(s.out_w, s.out_h);
    s.scaler.configure(gx::W, gx::H, s.layout.w, s.layout.h, s.layout.prescale_x,
                       s.layout.prescale_y);
    s.pixels.assign(size_t(s.layout.w) * size_t(s.layout.h), 0xFF000000u);
    s.rgba.assign(s.pixels.size(), 0xFF000000u);
    s.dirty = true;
}

// The canvas wants bytes R, G, B, A; the scaler gives 0xAARRGGBB words, little-endian B, G, R, A.
// A copy, not in place: the spans of one draw may overlap.
void to_rgba(const uint32_t* from, uint32_t* to, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t v = from[i];
        to[i] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
    }
}

void present(double now) {
    Screen& s = Scr();
    const gx::Core& c = gx::core();
    (void)now;
    if (s.layout_stale) update_layout();
    gx::compose_shown(reinterpret_cast<uint8_t(*)[gx::W]>(s.composed.data()));
    bool full = s.dirty;
    gx::RowChange* changed = s.changed;
    bool any = full || gx::changed_rows(s.composed.data(), s.shown.data(), gx::H, gx::W, changed);
    if (any) {
        const gx::Layout& l = s.layout;
        size_t pitch = size_t(l.w) * sizeof(uint32_t);
        s.scaler.draw(s.composed.data(), full ? nullptr : changed, s.pixels.data(), pitch);
        s.span_list.clear();
        for (const gx::Span& r : s.scaler.spans()) {
            for (int y = r.y0; y < r.y1; ++y) {
                size_t at = size_t(y) * size_t(l.w) + size_t(r.x0);
                to_rgba(&s.pixels[at], &s.rgba[at], r.x1 - r.x0);
            }
            s.span_list.insert(s.span_list.end(), {r.y0, r.y1, r.x0, r.x1});
        }
        gx_js_put(s.rgba.data(), l.w, l.h, l.x, l.y, s.span_list.data(),
                  int(s.span_list.size() / 4), full ? 1 : 0);
        s.composed.swap(s.shown);
    }
    s.dirty = false;
    s.shown_visual = c.visual;
    s.shown_generation = c.generation[c.visual];
    s.shown_cursor_visible = gx::cursor_visible();
    s.shown_cursor = c.cursor_generation;
    if (!s.presented_once) {
        s.presented_once = true;
        gx_js_status(double(s.frames), double(gx::backend::free_memory()), 1);
    }
}

bool needs_present() {
    const Screen& s = Scr();
    const gx::Core& c = gx::core();
    bool vis = gx::cursor_visible();
    return s.dirty || s.layout_stale || s.shown_visual != c.visual ||
           s.shown_generation != c.generation[c.visual] || s.shown_cursor_visible != vis ||
           (vis && s.shown_cursor != c.cursor_generation);
}

// A present waits for the display's next refresh (one animation frame), so each refresh shows
// the latest page once and nothing is drawn for a refresh that never comes (a hidden tab).
void present_if_due(double now) {
    Screen& s = Scr();
    // Between showing a page and its pause the main loop draws its pointer on that page: a
    // present there would show the frame without it. The pause presents.
    if (s.mid_frame && now - s.frame_shown_at < kMidFrameMs) return;
    if (!needs_present()) return;
    if (gx_js_take_frame())
        present(now);
    else
        gx_js_want_frame();
}

void wait(int ms, bool interruptible) {
    gx_js_wait(std::max(ms, 0), interruptible ? 1 : 0);
    Scr().last_yield = emscripten_get_now();
}

bool pump(double now);

// F9 or the page's button asked since the last step; then the recording's frame when due.
void record_step(bool at_pause) {
    Screen& s = Scr();
    if (s.record_asked) {
        s.record_asked = false;
        gx::webrec::toggle();
    }
    gx::webrec::sample(at_pause);
}

// The test's hold: after the frame it names, the program stands still, shown, until released.
void hold_if_asked() {
    Screen& s = Scr();
    double at = gx_js_test_hold_at();
    if (at <= 0 || double(s.frames) < at || double(s.held_frame) >= at) return;
    s.held_frame = uint64_t(at);
    present(emscripten_get_now());
    gx_js_set_held(1);
    while (gx_js_test_hold_at() == at) {
        wait(20, false);
        pump(emscripten_get_now()); // a resized canvas is drawn again
    }
    gx_js_set_held(0);
}

// --- Events (they run while the program waits) ---

int mods_of(const EmscriptenKeyboardEvent* e) {
    return (e->shiftKey ? gx::MOD_SHIFT : 0) | (e->ctrlKey ? gx::MOD_CTRL : 0) |
           (e->altKey ? gx::MOD_ALT : 0) | (e->metaKey ? gx::MOD_META : 0);
}

// Whether a dialog of the program is open (its toolkit says, backend::dialog).
bool dialog_open() {
    return Scr().in_dialog;
}

EM_BOOL on_key(int, const EmscriptenKeyboardEvent* e, void*) {
    if (gx_js_focus_on_control()) return EM_FALSE;
    gx::KeyResult k = gx::translate_dom_key(e->code, e->key, mods_of(e));
    // Deviation: page-tab-order
    // The main screen has no Tab command: there Tab and Shift+Tab move through the page.
    bool tab = (k.count == 1 && k.codes[0] == keys::TAB) ||
               (k.count == 2 && k.codes[0] == 0 && k.codes[1] == keys::SHIFT_TAB);
    if (tab && !dialog_open()) return EM_FALSE;
    if (k.toggle_fullscreen) {
        if (!e->repeat) gx_js_toggle_fullscreen();
        return EM_TRUE;
    }
    if (k.record) {
        // A window key: the program never sees it. Started at the program's next poll, not
        // inside the browser's handler.
        if (!e->repeat) Scr().record_asked = true;
        Scr().input = true;
        gx_js_wake();
        return EM_TRUE;
    }
    if (k.count == 0) return EM_FALSE; // the browser's own keys (F12, Ctrl+C, ...) stay its own
    if (k.count == 1)
        gx::push_key(k.codes[0]);
    else
        gx::push_extended(k.codes[1]);
    Scr().input = true;
    Scr().touched = true;
    gx_js_wake();
    return EM_TRUE;
}

// Client coordinates to canvas pixels, then to the driver's position by the rules every window
// backend shares (the canvas is the window: a motion beyond it, over the page's controls, is a
// pointer that has left).
gx::PagePoint page_point(double client_x, double client_y) {
    Screen& s = Scr();
    double left = EM_ASM_DOUBLE({ return Module.gxRect ? Module.gxRect.left : 0; });
    double top = EM_ASM_DOUBLE({ return Module.gxRect ? Module.gxRect.top : 0; });
    double x = (client_x - left) * s.out_w / s.css_w;
    double y = (client_y - top) * s.out_h / s.css_h;
    return s.pointer.moved(int(std::floor(x)), int(std::floor(y)), s.out_w, s.out_h, s.layout,
                           s.fullscreen);
}

// Polls the program makes, after the pointer moved, before a button change is given to it: a
// few whole reads of the mouse, so that it has seen the pointer arrive before the press.
constexpr int kPollsAfterMove = 12;

// Deviation: touch-moves-pointer-first
// A tap, or a click that comes without a move before it, lands where the program's pointer is
// not: the program would see the press at once at a new place, where a dialog's button has
// not yet seen the pointer come in. The move goes first; the button change waits until the
// program has read the mouse a few times since. Changes queue in order, so a drag that
// follows its press stays behind it.
void feed_steps() {
    Screen& s = Scr();
    const gx::Core& c = gx::core();
    size_t i = 0;
    for (; i < s.steps.size(); ++i) {
        const Screen::PointerStep& st = s.steps[i];
        if (st.buttons != c.buttons) {
            bool moved = st.x != c.mouse_x || st.y != c.mouse_y;
            if (moved) {
                gx::set_pointer(st.x, st.y);
                s.polls_since_move = 0;
                break;
            }
            if (s.polls_since_move < kPollsAfterMove) break;
            gx::set_buttons(st.buttons);
            s.polls_since_move = 0;
        } else if (st.x != c.mouse_x || st.y != c.mouse_y) {
            gx::set_pointer(st.x, st.y);
            s.polls_since_move = 0;
        }
    }
    s.steps.erase(s.steps.begin(), s.steps.begin() + long(i));
    if (!s.steps.empty()) s.input = true; // keep the program awake until all are given
}

void feed_pointer(gx::PagePoint p, int buttons) {
    Screen& s = Scr();
    if (buttons) s.touched = true;
    s.steps.push_back({p.x, p.y, buttons});
    feed_steps();
    s.input = true;
    gx_js_wake();
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void*) {
    int b = Scr().steps.empty() ? gx::core().buttons : Scr().steps.back().buttons;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) {
        int bit = e->button == 0 ? 1 : e->button == 2 ? 2 : e->button == 1 ? 4 : 0;
        b = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? (b | bit) : (b & ~bit);
    }
    feed_pointer(page_point(double(e->clientX), double(e->clientY)), b);
    // A press on the canvas is the program's (no text selection, no context menu).
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

// One finger is the left button; the page neither scrolls nor zooms under it, and no mouse
// events are made up from it.
EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void*) {
    const EmscriptenTouchPoint* t = nullptr;
    for (int i = 0; i < e->numTouches; ++i)
        if (e->touches[i].isChanged) {
            t = &e->touches[i];
            break;
        }
    if (!t) return EM_TRUE;
    bool down = type == EMSCRIPTEN_EVENT_TOUCHSTART || type == EMSCRIPTEN_EVENT_TOUCHMOVE;
    int b = Scr().steps.empty() ? gx::core().buttons : Scr().steps.back().buttons;
    b = down ? (b | 1) : (b & ~1);
    feed_pointer(page_point(double(t->clientX), double(t->clientY)), b);
    EM_ASM({
        if (Module.gravixTouched) Module.gravixTouched();
    });
    return EM_TRUE;
}

EM_BOOL on_enter_leave(int type, const EmscriptenMouseEvent*, void*) {
    Screen& s = Scr();
    if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
        gx::PagePoint p = s.pointer.left(s.fullscreen); // Deviation: edge-pan-inside-window
        gx::set_pointer(p.x, p.y);
    } else {
        s.pointer.entered();
    }
    (void)s;
    s.input = true;
    gx_js_wake();
    return EM_FALSE;
}

void relayout() {
    Scr().layout_stale = true;
    gx_js_wake();
}
EM_BOOL on_resize(int, const EmscriptenUiEvent*, void*) {
    relayout();
    return EM_FALSE;
}
// Full screen changes the canvas's size without resizing the window.
EM_BOOL on_fullscreen(int, const EmscriptenFullscreenChangeEvent* e, void*) {
    Scr().fullscreen = e->isFullscreen != 0;
    relayout();
    return EM_FALSE;
}

// Events already delivered, the page presented when due; true when anything new arrived.
bool pump(double now) {
    Screen& s = Scr();
    int open = dialog_open() ? 1 : 0;
    if (open != s.dialog_told) {
        s.dialog_told = open;
        if (!open) s.field_told = 0; // the page lets its keyboard go with the dialog
        gx_js_dialog(open);
    }
    bool news = s.input;
    s.input = false;
    present_if_due(now);
    return news;
}

// The page's events while the graphics are open; none once they close.
void listen(bool on) {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                    on ? on_key : nullptr);
    emscripten_set_mousedown_callback("#canvas", nullptr, EM_FALSE, on ? on_mouse : nullptr);
    // Moves and releases anywhere in the page: a pointer beyond the canvas's edge counts as on
    // that edge, and a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE,
                                      on ? on_mouse : nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE,
                                    on ? on_mouse : nullptr);
    emscripten_set_touchstart_callback("#canvas", nullptr, EM_FALSE, on ? on_touch : nullptr);
    emscripten_set_touchmove_callback("#canvas", nullptr, EM_FALSE, on ? on_touch : nullptr);
    emscripten_set_touchend_callback("#canvas", nullptr, EM_FALSE, on ? on_touch : nullptr);
    emscripten_set_touchcancel_callback("#canvas", nullptr, EM_FALSE, on ? on_touch : nullptr);
    emscripten_set_mouseenter_callback("#canvas", nullptr, EM_FALSE, on ? on_enter_leave : nullptr);
    emscripten_set_mouseleave_callback("#canvas", nullptr, EM_FALSE, on ? on_enter_leave : nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                   on ? on_resize : nullptr);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE,
                                             on ? on_fullscreen : nullptr);
}

} // namespace

namespace gx::backend {

void poll() {
    Screen& s = Scr();
    if (!s.open) return;
    if (s.polls_since_move < kPollsAfterMove) s.polls_since_move++;
    if (!s.steps.empty()) feed_steps();
    double now = emscripten_get_now();
    bool news = pump(now);
    if (gx::pages_drawn_since(s.seen_generation)) news = true;
    // A program that worked for a while since its last poll (a save, a world read) is busy, not
    // idle: its next polls must not wait.
    if (now - s.last_poll_end > kBusyGapMs) news = true;
    if (news) s.last_activity = now;
    // The program's loops poll without pause: when nothing has happened for a while, wait for
    // input (which ends the wait at once); a busy program still yields every few milliseconds,
    // so that events arrive and the canvas is shown.
    // (Not while a change waits for the display: the program is busy showing something.)
    if (!news && now - s.last_activity > kStillAfterMs && !needs_present()) {
        wait(kStillWaitMs, true);
        pump(emscripten_get_now());
    } else if (now - s.last_yield > kYieldEveryMs) {
        wait(0, false);
        pump(emscripten_get_now());
    }
    record_step(false);
    s.last_poll_end = emscripten_get_now();
}

// The page's events arrive only when the program yields to the browser.
void pump_input() {}

void wait_key() {
    Screen& s = Scr();
    const gx::Core& c = gx::core();
    if (!s.open) {
        gx::close_window(); // no canvas, nobody can type
        return;
    }
    s.mid_frame = false;
    while (c.key_count == 0 && !c.closed) {
        pump(emscripten_get_now());
        record_step(false);
        wait(kStillWaitMs, true); // input or the display's refresh ends it
    }
    pump(emscripten_get_now());
}

void frame_shown() {
    Screen& s = Scr();
    s.frames++;
    s.mid_frame = true;
    s.frame_shown_at = emscripten_get_now();
    gx_js_status(double(s.frames), double(free_memory()), 0);
    gx::webrec::frame_shown();
}

// A frame is shown when no later frame is ready before the display's next refresh: the
// program's frames come about every frame_every ms, so the frame asked about now is replaced
// when the next one is ready before the refresh that would show it. The refreshes keep coming
// while the program runs frames (each question asks for one), and until they are known, or
// while the page is hidden (none come), every frame is drawn.
bool frame_will_show() {
    Screen& s = Scr();
    double now = emscripten_get_now();
    if (s.last_question > 0 && now - s.last_question < 200)
        s.frame_every += (now - s.last_question - s.frame_every) / 8;
    s.last_question = now;
    gx_js_want_frame();
    double last = gx_js_last_refresh(), every = gx_js_refresh_interval();
    if (!s.open || last <= 0 || every <= 0 || now - last > 200) return true;
    double next = last + every * std::ceil(std::max(now - last, 0.0) / every + 1e-9);
    return now + s.frame_every >= next - 1.0;
}

void delay(unsigned ms) {
    Screen& s = Scr();
    if (!s.open) {
        wait(int(ms), false);
        return;
    }
    s.mid_frame = false;
    hold_if_asked();
    record_step(true);
    double end = emscripten_get_now() + ms;
    // The page cannot change while the program pauses: show it when the refresh allows, sleep
    // the rest.
    for (;;) {
        double now = emscripten_get_now();
        pump(now);
        if (now >= end) break;
        // The display's refresh ends the wait early when the page has a change to show.
        wait(int(std::max(std::ceil(end - now), 1.0)), needs_present());
    }
}

long time_s() {
    Screen& s = Scr();
    if (!s.clock_known) {
        // The program reads the clock before it opens the screen (to seed its generator).
        s.clock_known = true;
        s.clock_zero = gx_js_test_clock_zero() != 0;
        s.clock_origin_ms = emscripten_get_now();
    }
    if (s.clock_zero) return long((emscripten_get_now() - s.clock_origin_ms) / 1000.0);
    return long(std::time(nullptr));
}

uint64_t clock_ms() {
    return uint64_t(emscripten_get_now());
}

long heap_free_bytes() {
    // What the heap can still give: the unused part of the largest memory the page may grow
    // to, and the free blocks inside the part in use.
    struct mallinfo mi = mallinfo();
    size_t top = reinterpret_cast<size_t>(sbrk(0));
    size_t max = emscripten_get_heap_max();
    size_t free_bytes = (max > top ? max - top : 0) + size_t(mi.fordblks);
    return long(std::min<size_t>(free_bytes, 0x7FFFFFFF));
}

long free_memory() {
    // mallinfo walks the whole heap, and the program asks at every trail point: the figure is
    // read a few times a second, as the desktop reads its system's.
    static double last = -1e9;
    static long cached = 0;
    double now = emscripten_get_now();
    if (now - last > 250) {
        cached = heap_free_bytes();
        last = now;
    }
    return cached;
}

void refresh_files() {
    gx_js_sync_files();
}

// A world read whole takes its text, then about as much again for its bodies and trails, and
// its save needs a text of the same size: a third of what the heap can still give. (A test
// may set a smaller bound.)
size_t read_bound() {
    double test = EM_ASM_DOUBLE({ return window.gravixTest && window.gravixTest.readBound || 0; });
    if (test > 0) return size_t(test);
    return size_t(heap_free_bytes()) / 3;
}

void graphics_opened() {
    Screen& s = Scr();
    if (s.open) return;
    s.open = true;
    listen(true);
    // Until the first pointer event the pointer is at the page centre, away from the edges.
    gx::PagePoint p = s.pointer.position();
    gx::set_pointer(p.x, p.y);
    s.last_activity = s.last_yield = emscripten_get_now();
    EM_ASM({
        Module.gxRelayout = function() {
            Module._gravix_relayout();
        };
    });
    update_layout();
    present(emscripten_get_now());
}

void graphics_closed() {
    Screen& s = Scr();
    gx::webrec::stop();
    if (!s.open) return;
    listen(false);
    s.open = false;
}

void dialog(bool open) {
    Scr().in_dialog = open;
}

void text_field(int kind) {
    Screen& s = Scr();
    if (kind == s.field_told) return;
    s.field_told = kind;
    gx_js_text_field(kind);
}

// The browser cannot move the user's pointer; the program's idea of it moves all the same.
void pointer_set_by_program(int x, int y) {
    Scr().pointer.placed({x, y});
}

bool persist_files() {
    bool ok = gx_js_sync_files() != 0;
    if (ok) Scr().touched = false;
    return ok;
}

// The page starts without a command line: nothing reports through a box.
void message_box(const char*, const char*) {}

} // namespace gx::backend

// The canvas's device pixels changed (a ResizeObserver in the page saw it).
extern "C" EMSCRIPTEN_KEEPALIVE void gravix_relayout() {
    relayout();
}

// The page's own buttons: one key as the keyboard would give it (scan 0: the character code).
extern "C" EMSCRIPTEN_KEEPALIVE void gravix_press_key(int code, int scan) {
    if (!Scr().open) return;
    if (code == 0)
        gx::push_extended(scan);
    else
        gx::push_key(code);
    Scr().input = true;
    Scr().touched = true;
    gx_js_wake();
}

// The page's record button: as F9.
extern "C" EMSCRIPTEN_KEEPALIVE void gravix_record() {
    if (!Scr().open) return;
    Scr().record_asked = true;
    Scr().input = true;
    gx_js_wake();
}

// For the page: a dialog of the program is open; the user gave input since the last save.
extern "C" EMSCRIPTEN_KEEPALIVE int gravix_dialog_open() {
    return dialog_open() ? 1 : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE int gravix_unsaved_input() {
    return Scr().open && Scr().touched ? 1 : 0;
}

// The program's icon as size x size RGBA bytes (black transparent), for the page's favicon.
extern "C" EMSCRIPTEN_KEEPALIVE const uint32_t* gravix_icon_rgba(int size) {
    static std::vector<uint32_t> out;
    std::vector<uint8_t> idx = gx::icon_image(size);
    std::vector<uint32_t> argb(idx.size());
    gx::indices_to_argb(idx.data(), argb.data(), idx.size());
    out.resize(idx.size());
    to_rgba(argb.data(), out.data(), int(idx.size()));
    for (size_t i = 0; i < idx.size(); ++i)
        if (idx[i] == gx::ICON_TRANSPARENT) out[i] = 0;
    return out.data();
}

// For the page's tests: key codes the program has not read yet.
extern "C" EMSCRIPTEN_KEEPALIVE int gravix_keys_waiting() {
    return gx::codes_waiting();
}
