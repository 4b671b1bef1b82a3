#include "host/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace host {
namespace {

volatile bool lost = false;

// Called when onIOError returns, in place of Xlib's exit(): returning
// leaves the connection closed and the process running.
void onIOErrorExit(Display*, void*) { lost = true; }

// Called first on a lost connection; instead of Xlib's own message.  SDL
// has connections of its own besides the window's: each is given the exit
// handler here, before Xlib looks for it.
int onIOError(Display* display) {
    lost = true;
    XSetIOErrorExitHandler(display, onIOErrorExit, nullptr);
    return 0;
}

}  // namespace

void watchDisplayLoss(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSetIOErrorHandler(onIOError);
    XSetIOErrorExitHandler(info.info.x11.display, onIOErrorExit, nullptr);
}

bool displayLost() { return lost; }

bool windowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data);
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
}

}  // namespace host
