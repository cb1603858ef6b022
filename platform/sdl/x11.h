// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// What the SDL backend asks of the X server directly. Apart from the backend, since Xlib's
// names (Window among them) would clash with the backend's own.
#pragma once

struct SDL_Window;
struct SDL_SysWMmsg;

// The window's size as the X server has it. SDL's own figure can be wrong: after a full-screen
// request that no window manager carries out, SDL reports the screen's size for a window that
// kept its own. False when the window is not an X11 window.
bool x11_window_size(SDL_Window* win, int& ww, int& wh);

// SDL ends a wait for events by sending an event to its window over a second connection to the
// server. One still on its way when the window is destroyed comes back as a BadWindow error,
// which Xlib's default handler turns into "X Error of failed request" and exit status 1, at
// the very end of a normal quit (seen on a loaded machine). From the first call on, that one
// error is ignored. So is a BadWindow or BadDrawable of any request, which means another client
// destroyed the window: the window counts as closed, and the program ends as it does then, with
// status 0. Every other error goes to the handler that was there before. Call it before SDL
// opens its connections.
void x11_ignore_late_wakeups();

// The window system's event (SDL_SYSWMEVENT) says that another client destroyed win. Told at
// once, whatever the program is doing; the errors above only come with the next request.
bool x11_window_destroyed(const SDL_SysWMmsg* msg, SDL_Window* win);

// Another client destroyed the window (seen by either of the above). SDL must not be asked to
// destroy it again then: hiding a window first, it waits for an unmap event that a window no
// longer there never sends.
bool x11_window_gone();

// Whether input may be waiting for the window: 1 when the X server's connection has an event
// queued or readable (or when that cannot be told), 0 when it has none; -1 when the window is
// not an X11 window. No request goes to the server.
int x11_input_waiting(SDL_Window* win);
