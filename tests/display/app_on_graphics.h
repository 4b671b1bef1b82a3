// What the application's mode switch does for the graphics screen, for a
// plain framework application in a test.  Returns what enterGraphics gave.
#pragma once
#include <functional>

#include "display/graphics_state.h"
#include "framework/tv.h"

namespace display_test {

inline int putOnGraphicsScreen(TProgram& app, const std::function<void()>& beforeRedraw = {}) {
    THWMouse::hide();
    const int entered = enterGraphics(0, 0);
    app.initScreen();
    app.buffer = TScreen::screenBuffer;
    app.changeBounds(TRect(0, 0, TScreen::screenWidth, TScreen::screenHeight));
    app.setState(sfExposed, False);
    app.setState(sfExposed, True);
    if (beforeRedraw) beforeRedraw();
    app.redraw();
    THWMouse::show();
    return entered;
}

}  // namespace display_test
