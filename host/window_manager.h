// Whether a window manager (or a compositor) looks after the window.  On a
// bare X server SDL's full screen only changes SDL's idea of the size, so
// the window does full screen itself there.
#pragma once

struct SDL_Window;

namespace host {

// Watches the X connection of the window for its loss (the server ended,
// the window killed with xkill): Xlib would print its own text and exit
// at once, before anything is cleaned up.  Afterwards displayLost() says
// so and X calls fail without ending the process.
void watchDisplayLoss(SDL_Window* window);
bool displayLost();

// What host::run returns when the display went away under the window (the
// program's own code is then not what ended it).
constexpr int kDisplayLostExit = 4;

// True unless the window is on an X server on which no window manager
// announces itself (_NET_SUPPORTING_WM_CHECK on the root window).
bool windowManagerRuns(SDL_Window* window);

}  // namespace host
