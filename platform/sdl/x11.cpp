#include "platform/sdl/x11.h"

#include <SDL.h>
#ifdef GRAVIX_X11
#include <SDL_syswm.h>
#endif

bool x11_window_size(SDL_Window* win, int& ww, int& wh) {
#ifdef GRAVIX_X11
    SDL_SysWMinfo info;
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
