// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The SDL2 backend: the program's window. The visual page goes through the palette and the
// "sharp" scaling (an integer nearest-neighbour pre-scale, then linear filtering to the
// aspect-correct, letterboxed rectangle). Normally our own scaler writes straight into the
// window's pixels, only where the page changed: on a machine without a GPU (Xvfb, CI, plain X
// servers) a GL renderer is a CPU rasteriser with many threads. Where the window system gives
// no such pixels, or SDL_RENDER_DRIVER asks for a renderer, a streaming texture and two
// render copies do the same scaling. Presenting happens when the program polls or waits, at
// most once per refresh, and only when what is shown changed.
#include <SDL.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/core.h"
#include "platform/core/icon.h"
#include "platform/core/numbered.h"
#include "platform/core/png.h"
#include "platform/core/record.h"
#include "platform/core/scale.h"
#include "platform/core/system.h"
#include "platform/core/window.h"
#include "platform/desktop.h"
#include "platform/graphics.h"
#include "platform/sdl/x11.h"
#include "util/tr.h"

static_assert(int(SDL_SCANCODE_A) == gx::HID_A && int(SDL_SCANCODE_Z) == gx::HID_Z);
static_assert(int(SDL_SCANCODE_RETURN) == gx::HID_ENTER &&
              int(SDL_SCANCODE_ESCAPE) == gx::HID_ESCAPE);
static_assert(int(SDL_SCANCODE_BACKSPACE) == gx::HID_BACKSPACE &&
              int(SDL_SCANCODE_TAB) == gx::HID_TAB);
static_assert(int(SDL_SCANCODE_F1) == gx::HID_F1 && int(SDL_SCANCODE_F10) == gx::HID_F10 &&
              int(SDL_SCANCODE_F11) == gx::HID_F11);
static_assert(int(SDL_SCANCODE_INSERT) == gx::HID_INSERT &&
              int(SDL_SCANCODE_HOME) == gx::HID_HOME &&
              int(SDL_SCANCODE_PAGEUP) == gx::HID_PAGEUP &&
              int(SDL_SCANCODE_DELETE) == gx::HID_DELETE && int(SDL_SCANCODE_END) == gx::HID_END &&
              int(SDL_SCANCODE_PAGEDOWN) == gx::HID_PAGEDOWN);
static_assert(int(SDL_SCANCODE_RIGHT) == gx::HID_RIGHT && int(SDL_SCANCODE_LEFT) == gx::HID_LEFT &&
              int(SDL_SCANCODE_DOWN) == gx::HID_DOWN && int(SDL_SCANCODE_UP) == gx::HID_UP);
static_assert(int(SDL_SCANCODE_KP_ENTER) == gx::HID_KP_ENTER &&
              int(SDL_SCANCODE_KP_1) == gx::HID_KP_1 && int(SDL_SCANCODE_KP_0) == gx::HID_KP_0 &&
              int(SDL_SCANCODE_KP_PERIOD) == gx::HID_KP_PERIOD);

namespace {

using clock_type = std::chrono::steady_clock;

constexpr auto kIdleAfter = std::chrono::milliseconds(3);
constexpr auto kStillAfter = std::chrono::milliseconds(100); // then longer waits
constexpr auto kFramedWithin = std::chrono::seconds(3);      // a window manager frames a new window
// Polls a frame of the main loop makes between frames::will_show and its pause; more mean the
// frame opened a dialog, whose pauses are its own.
constexpr int kFramePolls = 64;
// Behind the frames' schedule by more than this (a stall), the schedule starts again from now.
constexpr auto kMostBehind = std::chrono::milliseconds(250);
constexpr auto kEventsEvery = std::chrono::milliseconds(1);
constexpr auto kLookAnyway = std::chrono::milliseconds(50);

struct Window {
    SDL_Window* win = nullptr;
    bool direct = false;            // our scaler into the window surface; else the renderer below
    SDL_Surface* surf = nullptr;    // the window surface the last present wrote
    SDL_Surface* staging = nullptr; // ARGB, when the window's pixels are in another format
    gx::SharpScaler scaler;
    int out_w = 1, out_h = 1;   // the window in pixels, where the page is laid out
    int surf_w = 0, surf_h = 0; // what SDL draws into; may exceed the window (update_layout)
    int win_w = 1, win_h = 1;   // the window in window coordinates
    clock_type::time_point recheck_until{}, last_recheck{}; // the window's size, after a change
    SDL_Renderer* ren = nullptr;
    SDL_Texture* page = nullptr; // 640 x 350, the palette applied
    SDL_Texture* pre = nullptr;  // the integer pre-scale, a render target
    int pre_w = 0, pre_h = 0;
    gx::Layout layout{};
    bool fullscreen = false; // the pointer is confined to the window then
    bool focused = true;
    clock_type::time_point last_button_check{};
    clock_type::time_point fs_change_until{}; // a full-screen change in progress until then
    int fs_from_w = 0, fs_from_h = 0;         // the window's size when it began
    gx::PointerTracker pointer;
    bool dirty = true;                   // the window needs a redraw whatever the page does
    bool shot_pending = false;           // F12 was pressed (shoot_if_pending)
    clock_type::time_point note_until{}; // the title shows a note until then (title_note)
    bool noted = false;
    clock_type::duration refresh = std::chrono::microseconds(16667); // the display's, when known
    clock_type::time_point last_present{};
    clock_type::time_point last_activity{};
    clock_type::time_point last_events{};              // the event queue's last look
    clock_type::time_point last_full_look{};           // and SDL's last one
    clock_type::time_point fit_until{}, fit_checked{}; // refit_when_framed
    // The frames' schedule (frame_will_show, frame_delay): when the current frame was due to
    // start had every frame slept its own pause after its own work.
    bool in_frame = false;    // between frame_will_show and the frame's pause
    bool frame_shown = false; // setvisualpage since frame_will_show
    int frame_polls = 0;      // polls since frame_will_show
    bool scheduled = false;
    clock_type::time_point due{};         // the current frame's start on the schedule
    clock_type::time_point started{};     // its start in fact
    clock_type::duration work{}, pause{}; // of the last frame
    // What the last present showed.
    int shown_visual = -1;
    uint64_t shown_generation = 0, shown_cursor = 0;
    bool shown_cursor_visible = false;
    uint64_t seen_generation[2] = {0, 0};
    std::vector<uint8_t> composed = std::vector<uint8_t>(size_t(gx::W) * gx::H);
    std::vector<uint8_t> shown = std::vector<uint8_t>(size_t(gx::W) * gx::H);  // as presented
    std::vector<uint8_t> shown_drawn = std::vector<uint8_t>(size_t(gx::H), 1); // Core::drawn of it
};

Window& Wnd() {
    static Window* w = new Window();
    return *w;
}

// The window's size in window coordinates, as events give positions.
void window_size(int& ww, int& wh) {
    ww = Wnd().win_w;
    wh = Wnd().win_h;
}

void update_layout() {
    Window& w = Wnd();
    int ow = 0, oh = 0;
    if (w.direct) {
        SDL_Surface* s = SDL_GetWindowSurface(w.win);
        if (s) {
            ow = s->w;
            oh = s->h;
        } else {
            SDL_GetWindowSize(w.win, &ow, &oh);
        }
    } else {
        SDL_GetRendererOutputSize(w.ren, &ow, &oh);
    }
    w.surf_w = ow;
    w.surf_h = oh;
    int ww = 0, wh = 0, xw = 0, xh = 0;
    SDL_GetWindowSize(w.win, &ww, &wh);
    // Deviation: fullscreen-layout
    // The page is laid out in the window as it is, not as SDL believes it to be. Under X11
    // window coordinates are pixels, so the drawing surface may then be larger than the window.
    if (x11_window_size(w.win, xw, xh) && (xw != ww || xh != wh)) {
        ww = xw;
        wh = xh;
        ow = std::min(ow, xw);
        oh = std::min(oh, xh);
    }
    w.win_w = std::max(ww, 1);
    w.win_h = std::max(wh, 1);
    w.out_w = std::max(ow, 1);
    w.out_h = std::max(oh, 1);
    w.layout = gx::compute_layout(ow, oh);
    w.dirty = true;
    if (w.direct) {
        w.scaler.configure(gx::W, gx::H, w.layout.w, w.layout.h, w.layout.prescale_x,
                           w.layout.prescale_y);
        return;
    }
    int pw = gx::W * w.layout.prescale_x, ph = gx::H * w.layout.prescale_y;
    if (w.pre && (pw != w.pre_w || ph != w.pre_h)) {
        SDL_DestroyTexture(w.pre);
        w.pre = nullptr;
    }
    if (!w.pre && SDL_RenderTargetSupported(w.ren)) {
        w.pre =
            SDL_CreateTexture(w.ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pw, ph);
        if (w.pre) SDL_SetTextureScaleMode(w.pre, SDL_ScaleModeLinear);
        w.pre_w = pw;
        w.pre_h = ph;
    }
    w.dirty = true;
}

// A pointer event at window coordinates (as events give them, which may differ from the window's
// pixels) becomes the driver's position.
void pointer_at(int wx, int wy) {
    Window& w = Wnd();
    int ww = 1, wh = 1, ow = w.out_w, oh = w.out_h;
    window_size(ww, wh);
    // Floor division, so that a position left of or above the window stays outside it.
    auto scale = [](long long v, long long to, long long from) {
        if (from <= 0) return v;
        long long p = v * to;
        return p >= 0 ? p / from : -((-p + from - 1) / from);
    };
    gx::PagePoint p = w.pointer.moved(int(scale(wx, ow, ww)), int(scale(wy, oh, wh)), ow, oh,
                                      w.layout, w.fullscreen);
    gx::set_pointer(p.x, p.y);
}

// Our scaler into the window surface: only the pixels that sample page bytes changed since the
// last present are redrawn and sent to the window system. False when there is no surface now.
bool present_direct() {
    Window& w = Wnd();
    SDL_Surface* s = SDL_GetWindowSurface(w.win);
    if (!s) return false;
    if (s->w != w.surf_w || s->h != w.surf_h) update_layout();
    bool full = w.dirty || s != w.surf;
    w.surf = s;
    // The visual page itself while the driver's arrow is hidden (the main loop's case); with
    // the arrow, a composed copy.
    const bool arrow = gx::cursor_visible();
    if (arrow) gx::compose_shown(reinterpret_cast<uint8_t(*)[gx::W]>(w.composed.data()));
    const gx::Core& c = gx::core();
    const uint8_t* px = arrow ? w.composed.data() : &c.page[c.visual][0][0];
    // What changed since the last present.
    gx::RowChange changed[gx::H];
    // Rows that neither the page nor the picture shown holds anything in but the border's
    // columns: only those two bytes can differ there.
    uint8_t edges_only[gx::H];
    for (int y = 0; y < gx::H; ++y)
        edges_only[y] = !arrow && !c.drawn[c.visual][y] && !w.shown_drawn[y];
    bool any = full || gx::changed_rows(px, w.shown.data(), gx::H, gx::W, changed, edges_only);
    if (!any) return true;

    bool argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                s->format->format == SDL_PIXELFORMAT_RGB888;
    if (!argb && (!w.staging || w.staging->w != s->w || w.staging->h != s->h)) {
        if (w.staging) SDL_FreeSurface(w.staging);
        w.staging = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
        full = true;
        if (!w.staging) return false;
    }
    SDL_Surface* t = argb ? s : w.staging;
    if (full) SDL_FillRect(t, nullptr, SDL_MapRGB(t->format, 0, 0, 0));
    if (SDL_MUSTLOCK(t) && SDL_LockSurface(t) != 0) return false;
    const gx::Layout& l = w.layout;
    uint8_t* origin = static_cast<uint8_t*>(t->pixels) + size_t(l.y) * size_t(t->pitch) +
                      size_t(l.x) * sizeof(uint32_t);
    w.scaler.draw(px, full ? nullptr : changed, reinterpret_cast<uint32_t*>(origin),
                  size_t(t->pitch));
    if (SDL_MUSTLOCK(t)) SDL_UnlockSurface(t);

    std::vector<SDL_Rect> rects;
    if (full) {
        rects.push_back({0, 0, s->w, s->h});
    } else {
        for (const gx::Span& r : w.scaler.spans())
            rects.push_back({l.x + r.x0, l.y + r.y0, r.x1 - r.x0, r.y1 - r.y0});
    }
    if (t != s)
        for (SDL_Rect r : rects) {
            SDL_Rect to = r;
            SDL_BlitSurface(t, &r, s, &to);
        }
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(w.win, rects.data(), int(rects.size()));
    // What the shown picture holds beyond the border, as the page did (the arrow: anywhere).
    for (int y = 0; y < gx::H; ++y)
        w.shown_drawn[y] = arrow ? 1 : c.drawn[c.visual][y];
    if (arrow) {
        w.composed.swap(w.shown);
    } else if (full) {
        std::memcpy(w.shown.data(), px, w.shown.size());
    } else {
        for (int y = 0; y < gx::H; ++y)
            if (changed[y].hi > changed[y].lo)
                std::memcpy(&w.shown[size_t(y) * gx::W + size_t(changed[y].lo)],
                            px + size_t(y) * gx::W + size_t(changed[y].lo),
                            size_t(changed[y].hi - changed[y].lo));
    }
    return true;
}

void present_renderer() {
    Window& w = Wnd();
    gx::compose_shown(reinterpret_cast<uint8_t(*)[gx::W]>(w.composed.data()));
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(w.page, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < gx::H; ++y)
            gx::indices_to_argb(&w.composed[size_t(y) * gx::W],
                                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                                            size_t(y) * size_t(pitch)),
                                gx::W);
        SDL_UnlockTexture(w.page);
    }
    SDL_Rect dst{w.layout.x, w.layout.y, w.layout.w, w.layout.h};
    bool via_pre = w.pre && SDL_SetRenderTarget(w.ren, w.pre) == 0;
    if (via_pre) {
        SDL_RenderCopy(w.ren, w.page, nullptr, nullptr);
        SDL_SetRenderTarget(w.ren, nullptr);
    }
    SDL_SetRenderDrawColor(w.ren, 0, 0, 0, 255);
    SDL_RenderClear(w.ren);
    SDL_RenderCopy(w.ren, via_pre ? w.pre : w.page, nullptr, &dst);
    SDL_RenderPresent(w.ren);
}

void present(clock_type::time_point now) {
    Window& w = Wnd();
    const gx::Core& c = gx::core();
    w.last_present = now; // a failed present, too, is tried again a refresh later
    if (w.direct) {
        if (!present_direct()) return; // no window surface just now
    } else {
        present_renderer();
    }
    w.dirty = false;
    w.shown_visual = c.visual;
    w.shown_generation = c.generation[c.visual];
    w.shown_cursor_visible = gx::cursor_visible();
    w.shown_cursor = c.cursor_generation;
}

bool needs_present() {
    const Window& w = Wnd();
    const gx::Core& c = gx::core();
    bool vis = gx::cursor_visible();
    return w.dirty || w.shown_visual != c.visual || w.shown_generation != c.generation[c.visual] ||
           w.shown_cursor_visible != vis || (vis && w.shown_cursor != c.cursor_generation);
}

// Between a frame's setvisualpage and its pause the program draws its pointer over the shown
// page: the pause presents the whole.
void present_if_due(clock_type::time_point now) {
    const Window& w = Wnd();
    if (w.in_frame && w.frame_shown) return;
    if (needs_present() && now - w.last_present >= w.refresh) present(now);
}

// The earliest time the window may take a new picture.
clock_type::time_point next_present() {
    return Wnd().last_present + Wnd().refresh;
}

// A window manager carries out a change in its own time, and SDL may have reported the size it
// expected: for a while after each change, the window's size is asked again.
void watch_size() {
    Wnd().recheck_until = clock_type::now() + std::chrono::seconds(2);
}

void recheck_size(clock_type::time_point now) {
    Window& w = Wnd();
    if (now >= w.recheck_until || now - w.last_recheck < std::chrono::milliseconds(50)) return;
    w.last_recheck = now;
    int ww = 0, wh = 0;
    if (!x11_window_size(w.win, ww, wh)) SDL_GetWindowSize(w.win, &ww, &wh);
    if (ww != w.win_w || wh != w.win_h) update_layout();
}

// Deviation: fullscreen-change-in-progress
// A full-screen change is in progress from the request until the window system shows the
// window at another size, for at most half a second. Without a window manager each request
// blocks for a tenth of a second and the window never changes: F11 held or pressed again and
// again would keep the program deaf, so an F11 during a change is ignored.
bool fullscreen_change_in_progress() {
    const Window& w = Wnd();
    return clock_type::now() < w.fs_change_until && w.win_w == w.fs_from_w &&
           w.win_h == w.fs_from_h;
}

void toggle_fullscreen() {
    Window& w = Wnd();
    w.fs_from_w = w.win_w;
    w.fs_from_h = w.win_h;
    w.fullscreen = !w.fullscreen;
    SDL_SetWindowFullscreen(w.win, w.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_SetWindowGrab(w.win, w.fullscreen ? SDL_TRUE : SDL_FALSE); // the pointer stays inside
    update_layout();
    watch_size();
    w.fs_change_until = clock_type::now() + std::chrono::milliseconds(500);
}

constexpr auto kNoteFor = std::chrono::seconds(4);

// Deviation: screenshot-failure-in-title
// A failed F12 is told on standard error, which a user who started Gravix from the desktop never
// sees: the window's title says it too, for a few seconds.
void title_note(const std::string& note) {
    Window& w = Wnd();
    if (!w.win) return;
    SDL_SetWindowTitle(w.win, ("Gravix - " + note).c_str());
    w.note_until = clock_type::now() + kNoteFor;
    w.noted = true;
}

void title_tick(clock_type::time_point now) {
    Window& w = Wnd();
    if (!w.noted || now < w.note_until) return;
    w.noted = false;
    SDL_SetWindowTitle(w.win, "Gravix");
}

// Deviation: screenshot-key
// F12: what is on screen, as the page in its 16 colours with the pointer as shown, to
// gravix-NNNN.png in the working directory, the first free number from 0001. A failure is told
// on standard error and in the title; the program's screen stays as it is.
void screenshot() {
    std::vector<uint8_t> img(size_t(gx::W) * gx::H);
    gx::compose_shown(reinterpret_cast<uint8_t(*)[gx::W]>(img.data()));
    // Written to a hidden file, then given its name without replacing anything: no one sees a
    // gravix-NNNN.png half written, and no file is ever overwritten.
    char tmp[] = ".gravix-shot-XXXXXX";
    const int fd = ::mkstemp(tmp);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    int err = errno;
    bool ok = false;
    if (f) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask); // as any new file, not mkstemp's 0600
        errno = EIO;                // what libpng does not say
        ok = gx::write_png(f, img.data(), gx::W, gx::H);
        err = errno;
        if (std::fclose(f) != 0 && ok) {
            ok = false;
            err = errno;
        }
    } else if (fd >= 0) {
        ::close(fd);
    }
    if (ok) {
        ok = gx::claim_first_free([&](int n) {
            const std::string name = gx::numbered_name(n, "png");
            int r = ::renameat2(AT_FDCWD, tmp, AT_FDCWD, name.c_str(), RENAME_NOREPLACE);
            if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
                // A file system without that rename: a hard link claims the name as surely.
                r = ::link(tmp, name.c_str());
                if (r == 0) ::unlink(tmp);
            }
            return r == 0;
        });
        if (ok) return;
        err = errno;
    }
    if (fd >= 0) ::unlink(tmp);
    const std::string why = gx::numbered_failure(err, "png");
    std::fprintf(stderr, gx::tr("gravix: nu se poate scrie o captura: %s\n"), why.c_str());
    title_note(gx::tr("Captura de ecran nereusita: ") + why);
}

// F12 arrives in the middle of a frame as often as not: the program draws its pointer after
// showing the page. The shot is taken where the program next pauses or waits for input, so it
// holds the whole frame as the window then shows it.
void shoot_if_pending() {
    if (!Wnd().shot_pending) return;
    Wnd().shot_pending = false;
    screenshot();
}

// Deviation: release-never-seen
// The buttons the pointer really holds, as the window system tells it now.
int real_buttons() {
    const Uint32 m = SDL_GetGlobalMouseState(nullptr, nullptr);
    return ((m & SDL_BUTTON_LMASK) ? 1 : 0) | ((m & SDL_BUTTON_RMASK) ? 2 : 0) |
           ((m & SDL_BUTTON_MMASK) ? 4 : 0);
}

// A release can happen where the window does not see it: while it is unmapped, after it lost
// the pointer or the focus. Then the buttons held are asked of the window system again, and
// any it no longer holds are released (a press is only ever taken from the window's events).
void recheck_buttons() {
    const int b = gx::core().buttons;
    if (b) gx::set_buttons(b & real_buttons());
    Wnd().last_button_check = clock_type::now();
}

// F9 and what the recording takes: the shown page where the program pauses or polls
// (platform/core/record.h), and its state in the title.
uint64_t record_clock() {
    return uint64_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now().time_since_epoch())
            .count());
}

void record_title() {
    static uint64_t seen = 0;
    if (seen == gx::rec::title_generation() || !Wnd().win) return;
    seen = gx::rec::title_generation();
    SDL_SetWindowTitle(Wnd().win, gx::rec::title().c_str());
}

void record_key() {
    gx::rec::toggle(record_clock());
    record_title();
}

void record_sample(bool at_pause) {
    if (!gx::rec::active()) return;
    gx::rec::sample(record_clock(), at_pause);
    record_title();
}

int mods_of(Uint16 m) {
    return ((m & KMOD_SHIFT) ? gx::MOD_SHIFT : 0) | ((m & KMOD_CTRL) ? gx::MOD_CTRL : 0) |
           ((m & KMOD_ALT) ? gx::MOD_ALT : 0) | ((m & KMOD_NUM) ? gx::MOD_NUMLOCK : 0);
}

void handle(const SDL_Event& e) {
    Window& w = Wnd();
    switch (e.type) {
    case SDL_QUIT:
        gx::close_window();
        break;
    case SDL_SYSWMEVENT: // Deviation: window-destroyed-closes
        if (x11_window_destroyed(e.syswm.msg, w.win)) gx::close_window();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            gx::close_window();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            update_layout();
            watch_size();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            w.dirty = true;
            recheck_buttons();
            break;
        case SDL_WINDOWEVENT_LEAVE: { // Deviation: edge-pan-inside-window
            gx::PagePoint p = w.pointer.left(w.fullscreen);
            gx::set_pointer(p.x, p.y);
            recheck_buttons();
            break;
        }
        case SDL_WINDOWEVENT_ENTER:
            w.pointer.entered();
            recheck_buttons();
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_HIDDEN:
            recheck_buttons();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            w.focused = true;
            recheck_buttons();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            w.focused = false;
            recheck_buttons();
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN: {
        gx::KeyResult k = gx::translate_key(e.key.keysym.scancode, mods_of(e.key.keysym.mod));
        if (k.toggle_fullscreen) {
            if (!e.key.repeat && !fullscreen_change_in_progress()) toggle_fullscreen();
        } else if (k.screenshot) {
            if (!e.key.repeat) w.shot_pending = true;
        } else if (k.record) {
            if (!e.key.repeat) record_key();
        } else if (k.count == 1) {
            gx::push_key(k.codes[0]);
        } else if (k.count == 2) {
            gx::push_extended(k.codes[1]);
        }
        break;
    }
    case SDL_TEXTINPUT: {
        int codes[SDL_TEXTINPUTEVENT_TEXT_SIZE];
        int n = gx::translate_text(e.text.text, codes, SDL_TEXTINPUTEVENT_TEXT_SIZE);
        for (int i = 0; i < n; ++i)
            gx::push_key(codes[i]);
        break;
    }
    case SDL_MOUSEMOTION:
        pointer_at(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int bit = e.button.button == SDL_BUTTON_LEFT     ? 1
                  : e.button.button == SDL_BUTTON_RIGHT  ? 2
                  : e.button.button == SDL_BUTTON_MIDDLE ? 4
                                                         : 0;
        // Where the button changed first, then the change: the driver latches a press.
        pointer_at(e.button.x, e.button.y);
        int b = gx::core().buttons;
        gx::set_buttons(e.type == SDL_MOUSEBUTTONDOWN ? (b | bit) : (b & ~bit));
        break;
    }
    default:
        break;
    }
}

// The starting size and place: asked for, or the largest that fits the display's usable area
// with the window manager's frame as now known (none before it has framed the window); centred
// in that area.
void place_window(SDL_Window* win, int top, int left, int bottom, int right) {
    const int display = std::max(SDL_GetWindowDisplayIndex(win), 0);
    SDL_Rect area{0, 0, gx::DEFAULT_WINDOW_W, gx::DEFAULT_WINDOW_H};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0) SDL_GetDisplayBounds(display, &area);
    const int aw = area.w - left - right, ah = area.h - top - bottom;
    const desktop::Window& asked = desktop::window();
    gx::WindowSize s =
        asked.w > 0 && asked.h > 0 ? gx::WindowSize{asked.w, asked.h} : gx::fit_window(aw, ah);
    SDL_SetWindowSize(win, s.w, s.h);
    SDL_SetWindowPosition(win, area.x + left + std::max((aw - s.w) / 2, 0),
                          area.y + top + std::max((ah - s.h) / 2, 0));
}

// A window manager frames the window once it is shown, in its own time; without one there is
// no frame. The first frame does not wait for it: the window is fitted again when the frame's
// sizes arrive, if they arrive while the window is new.
void refit_when_framed(clock_type::time_point now) {
    Window& w = Wnd();
    if (now >= w.fit_until || w.fullscreen || now - w.fit_checked < std::chrono::milliseconds(10))
        return;
    w.fit_checked = now;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(w.win, &top, &left, &bottom, &right) != 0 ||
        !(top || left || bottom || right))
        return;
    w.fit_until = now; // once
    place_window(w.win, top, left, bottom, right);
    update_layout();
    watch_size();
}

// Events and presenting; true when anything new arrived. The program polls several times a
// frame and each look at the event queue is a read on the X server's socket: a poll looks
// only when the last look is kEventsEvery old (waits always look).
bool pump(clock_type::time_point now, bool from_poll = false) {
    Window& w = Wnd();
    bool any = false;
    bool look = !from_poll || now - w.last_events >= kEventsEvery;
    // SDL's look reads the X server's socket and more; most looks find nothing. Unless SDL
    // holds events of its own, the socket is asked first (one poll), and SDL looks anyway every
    // kLookAnyway for what it keeps to itself.
    if (look && now - w.last_full_look < kLookAnyway &&
        SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0 &&
        x11_input_waiting(w.win) == 0) {
        w.last_events = now;
        look = false;
    }
    if (look) {
        w.last_events = w.last_full_look = now;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            handle(e);
            any = true;
        }
    }
    // Deviation: release-never-seen
    // While a button is held, the window system is asked now and then whether it still is: an
    // unmapped window hears of no release, nor of the map that ends it without a window manager.
    if (gx::core().buttons && now - Wnd().last_button_check > std::chrono::milliseconds(100))
        recheck_buttons();
    recheck_size(now);
    refit_when_framed(now);
    present_if_due(now);
    title_tick(now);
    return any;
}

// One precise sleep, then what arrived meanwhile.
void sleep_until(clock_type::time_point t) {
    shoot_if_pending();
    if (clock_type::now() < t) std::this_thread::sleep_until(t);
    pump(clock_type::now());
}

std::string& start_failure() {
    static std::string why;
    return why;
}

bool failed(const std::string& what) {
    start_failure() = what;
    return false;
}

// SDL falls back on drivers that show nothing when there is no display; those only on request.
bool invisible_driver(const char* driver) {
    if (!driver) return true;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    std::string list = asked ? asked : "";
    for (size_t at = 0; at <= list.size();) {
        size_t end = std::min(list.find(',', at), list.size());
        if (list.compare(at, end - at, driver) == 0) return false;
        at = end + 1;
    }
    return true;
}

void set_icon(SDL_Window* win) {
    constexpr int kSize = 64;
    std::vector<uint8_t> idx = gx::icon_image(kSize);
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return; // no icon is no reason to stop
    for (int y = 0; y < kSize; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) +
                                                    size_t(y) * size_t(icon->pitch));
        gx::indices_to_argb(&idx[size_t(y) * kSize], row, kSize);
        for (int x = 0; x < kSize; ++x)
            if (idx[size_t(y) * kSize + size_t(x)] == gx::ICON_TRANSPARENT) row[x] = 0;
    }
    SDL_SetWindowIcon(win, icon);
    SDL_FreeSurface(icon);
}

// With no XDG_RUNTIME_DIR no Wayland display can be reached (its socket lives there), and the
// Wayland library's probe would print its own complaint before any line of ours: SDL chooses
// among its other drivers then, unless the user named one.
void quiet_missing_runtime_dir() {
    static bool done = false;
    if (done) return;
    done = true;
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    if ((run && *run) || std::getenv("SDL_VIDEODRIVER") || (wl && wl[0] == '/')) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* d = SDL_GetVideoDriver(i);
        if (!d || std::strcmp(d, "wayland") == 0) continue;
        drivers += (drivers.empty() ? "" : ",") + std::string(d);
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

bool open_window() {
    Window& w = Wnd();
    start_failure().clear();
    quiet_missing_runtime_dir();
    // The window surface as plain memory the window system shows (X11 shared memory), not a
    // texture of a renderer; the environment may still say otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The quit signals are the core's (gx::install_quit_signals), whatever SDL would do.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Before SDL's own handler, which hands on to this one and puts it back when SDL closes
    // its connections, the moment a late wakeup's error arrives.
    x11_ignore_late_wakeups();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return failed(SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (invisible_driver(driver))
        return failed(std::string("no display (SDL offers only its ") + (driver ? driver : "no") +
                      " driver; is DISPLAY set?)");
    // Hidden until placed, so it never shows off the screen.
    const desktop::Window& asked = desktop::window();
    w.win = SDL_CreateWindow("Gravix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             asked.w > 0 ? asked.w : gx::DEFAULT_WINDOW_W,
                             asked.h > 0 ? asked.h : gx::DEFAULT_WINDOW_H,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!w.win) return failed(SDL_GetError());
    SDL_SetWindowMinimumSize(w.win, gx::MIN_WINDOW_W, gx::MIN_WINDOW_H);
    // The window system's own events, for the window's destruction by another client.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    set_icon(w.win);
    place_window(w.win, 0, 0, 0, 0);
    SDL_ShowWindow(w.win);
    w.fit_until = clock_type::now() + kFramedWithin;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(w.win), &mode) == 0 &&
        mode.refresh_rate >= 30 && mode.refresh_rate <= 500)
        w.refresh = std::chrono::microseconds(1000000 / mode.refresh_rate);
    // Our own scaler into the window's pixels unless SDL_RENDER_DRIVER asks for a renderer.
    w.direct = !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && SDL_GetWindowSurface(w.win);
    if (!w.direct) {
        // A GL renderer when there is one; the software renderer otherwise.
        w.ren = SDL_CreateRenderer(w.win, -1, 0);
        if (!w.ren) w.ren = SDL_CreateRenderer(w.win, -1, SDL_RENDERER_SOFTWARE);
        if (!w.ren) return failed(SDL_GetError());
        w.page = SDL_CreateTexture(w.ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   gx::W, gx::H);
        if (!w.page) return failed(SDL_GetError());
        SDL_SetTextureScaleMode(w.page, SDL_ScaleModeNearest);
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    if (asked.fullscreen) toggle_fullscreen();
    update_layout();
    w.focused = (SDL_GetWindowFlags(w.win) & SDL_WINDOW_INPUT_FOCUS) != 0;
    // Until the first pointer event the pointer is at the page centre, away from the edges.
    gx::PagePoint p = w.pointer.position();
    gx::set_pointer(p.x, p.y);
    w.last_activity = clock_type::now();
    present(clock_type::now());
    return true;
}

} // namespace

namespace gx::backend {

void poll() {
    Window& w = Wnd();
    if (!w.win) return;
    clock_type::time_point now = clock_type::now();
    // A frame of the main loop is activity, drawn or not.
    bool news = gx::pages_drawn_since(w.seen_generation) || w.in_frame;
    if (w.in_frame && ++w.frame_polls > kFramePolls) w.in_frame = w.scheduled = false;
    // The program's loops poll without pause. When nothing has happened for a few milliseconds,
    // give the core back for a millisecond; after a longer stillness, wait on the event queue
    // (input ends the wait at once), so that an idle program wakes about 100 times a second:
    // each wake costs a dozen system calls to the X server's socket.
    if (!news && now - w.last_activity > kStillAfter && !needs_present()) {
        shoot_if_pending();
        SDL_Event e;
        bool got = SDL_WaitEventTimeout(&e, 10) != 0;
        now = clock_type::now();
        if (got) {
            handle(e);
            pump(now);
            news = true;
        }
    } else {
        news = pump(now, true) || news;
        if (!news && now - w.last_activity > kIdleAfter) SDL_Delay(1);
    }
    if (news) w.last_activity = now;
    record_sample(false);
}

void pump_input() {
    if (Wnd().win) pump(clock_type::now());
}

void wait_key() {
    Window& w = Wnd();
    const gx::Core& c = gx::core();
    if (!w.win) {
        gx::close_window(); // no window, nobody can type
        return;
    }
    w.in_frame = w.scheduled = false; // a dialog waits for a key
    while (c.key_count == 0 && !c.closed && !gx::quit_signalled()) {
        shoot_if_pending();
        record_sample(false);
        SDL_WaitEventTimeout(nullptr, 5);
        pump(clock_type::now());
    }
}

void frame_shown() {
    Wnd().frame_shown = true;
    if (gx::rec::active()) gx::rec::frame_shown(record_clock());
}

// The frame after this one would start at due + work + pause. When that is no later than the
// window's next picture, this frame would be replaced before anyone sees it.
bool frame_will_show() {
    Window& w = Wnd();
    const clock_type::time_point now = clock_type::now();
    const bool resumed = w.in_frame || !w.scheduled; // no pause since the last question
    w.in_frame = true;
    w.frame_shown = false;
    w.frame_polls = 0;
    if (!w.win || resumed) {
        w.scheduled = false;
        return true;
    }
    if (needs_present() && now >= next_present()) return true; // e.g. the window was exposed
    return w.due + w.work + w.pause > std::max(now, next_present());
}

void delay(unsigned ms) {
    Window& w = Wnd();
    const clock_type::time_point now = clock_type::now();
    const clock_type::duration pause = std::chrono::milliseconds(ms);
    if (!w.win) {
        std::this_thread::sleep_for(pause);
        return;
    }
    const bool frame = w.in_frame;
    w.in_frame = false;
    pump(now, true); // the frame's polls have just looked; the sleep's end looks again
    record_sample(true);
    if (!frame) {
        // A pause of its own (the dialogs'): one sleep, broken only to present a change the
        // refresh limit held back.
        const clock_type::time_point end = now + pause;
        if (needs_present() && next_present() < end) sleep_until(next_present());
        sleep_until(end);
        return;
    }
    // A frame's pause. Each frame keeps its work and its pause on the schedule; the sleeps
    // follow the schedule, once per picture: a frame whose successor would not be shown wakes
    // nobody, and the pause before a shown frame lasts until the window can take it.
    if (!w.scheduled) {
        w.scheduled = true;
        w.due = w.started = now;
    }
    w.work = now - w.started;
    w.pause = pause;
    w.due += w.work + pause;
    if (w.due < now - kMostBehind) w.due = now;
    if (needs_present()) sleep_until(next_present()); // a shown frame ahead of the refresh
    const clock_type::time_point after = w.due + w.work + w.pause; // the next frame's successor
    const bool next_unseen = after <= std::max(clock_type::now(), next_present());
    if (!next_unseen) sleep_until(std::max(w.due, next_present()));
    w.started = clock_type::now();
}

long time_s() {
    return long(std::time(nullptr));
}

uint64_t clock_ms() {
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

long free_memory() {
    return gx::system_free_memory();
}

void graphics_opened() {
    Window& w = Wnd();
    if (w.win) return;
    // Deviation: window-must-open
    // Every step is checked: a program without its window would run unseen for ever.
    if (!open_window()) {
        std::string why = start_failure();
        if (w.win) SDL_DestroyWindow(w.win);
        Wnd() = Window();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        gx::set_graph_error(why.c_str());
        gx::core().result = grNotDetected;
    }
}

void graphics_closed() {
    Window& w = Wnd();
    gx::rec::stop(record_clock());
    if (!w.win) return;
    SDL_StopTextInput();
    if (w.pre) SDL_DestroyTexture(w.pre);
    if (w.page) SDL_DestroyTexture(w.page);
    if (w.staging) SDL_FreeSurface(w.staging);
    if (w.ren) SDL_DestroyRenderer(w.ren);
    // Deviation: window-destroyed-closes
    // A window another client destroyed is left to the process's end: SDL would wait for ever
    // to see it unmapped.
    if (!x11_window_gone()) {
        SDL_DestroyWindow(w.win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Wnd() = Window();
}

// Files on disk last once written and flushed.
bool persist_files() {
    return true;
}

void refresh_files() {} // the folder is the file system's own

void dialog(bool) {} // a keyboard is there
void text_field(int) {}

size_t read_bound() {
    return SIZE_MAX; // the system's memory: an allocation that fails is caught where it happens
}

// SDL's own box: it needs no window of ours and no video subsystem; without a display it fails
// at once and the line on standard error stays the only report.
void message_box(const char* title, const char* text) {
    quiet_missing_runtime_dir();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, Wnd().win);
}

void pointer_set_by_program(int x, int y) {
    Window& w = Wnd();
    w.pointer.placed({x, y});
    if (!w.win || !w.focused) return;
    int ww = 1, wh = 1, ow = w.out_w, oh = w.out_h;
    window_size(ww, wh);
    // The centre of the page pixel, in window coordinates.
    long long px = w.layout.x + (2LL * x + 1) * w.layout.w / (2 * gx::W);
    long long py = w.layout.y + (2LL * y + 1) * w.layout.h / (2 * gx::H);
    SDL_WarpMouseInWindow(w.win, int(px * ww / (ow ? ow : 1)), int(py * wh / (oh ? oh : 1)));
}

} // namespace gx::backend
