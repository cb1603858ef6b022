// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "platform/sdl/x11.h"

#include <SDL.h>
#ifdef GRAVIX_X11
#include <SDL_syswm.h>
#include <X11/Xproto.h>
#include <poll.h>

#include "platform/core/core.h"

namespace {
// Stays null until x11_ignore_late_wakeups stores the handler it replaced, hence the null check
// before forwarding.
XErrorHandler g_previous = nullptr;
bool g_gone = false; // another client destroyed the window

int ignore_late_wakeup(Display* d, XErrorEvent* e) {
    // Must come before the next test: a late wakeup is also a BadWindow, and would otherwise mark
    // the window as gone during a normal quit.
    if (e->error_code == BadWindow && e->request_code == X_SendEvent) return 0;
    // Deviation: window-destroyed-closes
    // Our one window destroyed by another client (xdotool windowclose, a task manager): every
    // later request on it fails so. The program ends as when the window is closed.
    if (e->error_code == BadWindow || e->error_code == BadDrawable) {
        g_gone = true;
        gx::close_window();
        return 0;
    }
    return g_previous ? g_previous(d, e) : 0;
}
} // namespace
#endif

bool x11_window_size(SDL_Window* win, int& ww, int& wh) {
#ifdef GRAVIX_X11
    SDL_SysWMinfo info;
    // SDL fills in the info only if the caller has first stated the version it was compiled
    // against.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(win, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return false;
    ww = a.width;
    wh = a.height;
    return true;
#else
    (void)win;
    (void)ww;
    (void)wh;
    return false;
#endif
}

bool x11_window_destroyed(const SDL_SysWMmsg* msg, SDL_Window* win) {
#ifdef GRAVIX_X11
    if (!msg || msg->subsystem != SDL_SYSWM_X11 || msg->msg.x11.event.type != DestroyNotify)
        return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!win || !SDL_GetWindowWMInfo(win, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // A DestroyNotify can concern some other window, so the ids must match before the flag is set.
    if (msg->msg.x11.event.xdestroywindow.window != info.info.x11.window) return false;
    g_gone = true;
    return true;
#else
    (void)msg;
    (void)win;
    return false;
#endif
}

bool x11_window_gone() {
#ifdef GRAVIX_X11
    return g_gone;
#else
    return false;
#endif
}

void x11_ignore_late_wakeups() {
#ifdef GRAVIX_X11
    // Installing twice would make g_previous point to ignore_late_wakeup itself, and the first
    // forwarded error would recurse without end.
    static bool installed = false;
    if (installed) return;
    installed = true;
    g_previous = XSetErrorHandler(ignore_late_wakeup);
#endif
}

int x11_input_waiting(SDL_Window* win) {
#ifdef GRAVIX_X11
    static SDL_Window* s_win = nullptr;
    static Display* s_display = nullptr;
    // The display is looked up once per window pointer. A failed lookup is kept too, so later
    // calls with that pointer return -1 at once.
    if (win != s_win) {
        s_win = win;
        s_display = nullptr;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (win && SDL_GetWindowWMInfo(win, &info) && info.subsystem == SDL_SYSWM_X11)
            s_display = info.info.x11.display;
    }
    if (!s_display) return -1;
    // Events Xlib has already read into its queue no longer show on the socket, so poll alone
    // would miss them.
    if (XEventsQueued(s_display, QueuedAlready) > 0) return 1;
    pollfd p{ConnectionNumber(s_display), POLLIN, 0};
    // The zero timeout keeps this from blocking. A poll result of -1, as after a signal, also
    // gives 1, so input is not missed.
    return poll(&p, 1, 0) == 0 ? 0 : 1;
#else
    (void)win;
    return -1;
#endif
}
