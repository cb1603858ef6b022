// What the SDL backend asks of the X server directly. Apart from the backend, since Xlib's
// names (Window among them) would clash with the backend's own.
#pragma once

struct SDL_Window;

// The window's size as the X server has it. SDL's own figure can be wrong: after a full-screen
// request that no window manager carries out, SDL reports the screen's size for a window that
// kept its own. False when the window is not an X11 window.
bool x11_window_size(SDL_Window* win, int& ww, int& wh);
