/*
 * Sorts a screen mode code into graphics, text or neither, switches the display to it, and then
 * refits the application's view tree to the new screen size. The constructor fills the pointer
 * shapes and the driver path before its first setScreenMode, which does all of that work.
 * Suspending leaves graphics without touching activeMode, so resuming can hand that code back to
 * setScreenMode.
 */
#include "app/graph_app.h"

#include <cstdlib>
#include <cstring>

#include "display/graphics_state.h"
#include "mouse/drag_shapes.h"

namespace {

struct GraphicsCode {
    ushort mode;
    int driver;
    int driverMode;
};

// Kernel driver numbers: DETECT 0, EGA 3, VGA 9.
constexpr GraphicsCode graphicsCodes[] = {
    {smEGALo, 3, 0}, {smEGAHi, 3, 1}, {smVGALo, 9, 0},
    {smVGAMed, 9, 1}, {smVGAHi, 9, 2}, {smGraphics, 0, 0},
};

// Null means "not a graphics code"; setScreenMode relies on it to go on to the text codes.
const GraphicsCode* findGraphicsCode(ushort mode) {
    for (const GraphicsCode& code : graphicsCodes)
        if (code.mode == mode) return &code;
    return nullptr;
}

// Only the exact framework codes: 103h (8x8 font over colour) is not one.
bool isTextCode(ushort mode) {
    return mode == smBW80 || mode == smCO80 || mode == smMono || mode == smFont8x8;
}

// The limits are the last valid cell, not the size: an 80 x 25 screen gives 79 and 24.
void setMouseRangeToScreen() {
    THWMouse::setRange(TScreen::screenWidth - 1, TScreen::screenHeight - 1);
}

}  // namespace

TGraphOutputInit::TGraphOutputInit() { graphicsOutput = 1; }

TGraphApp::TGraphApp(ushort mode, const char* path)
    : TProgInit(&TGraphApp::initStatusLine, &TGraphApp::initMenuBar, &TGraphApp::initDeskTop) {
    // The current pointer stays table shape 0, made current before main.
    getShape(14, waitShape);
    getShape(10, moveShape);
    getShape(8, resizeShape);
    getShape(0, pointerShape);
    // A private copy, so the caller's string need not outlive the constructor; the destructor
    // frees it, after suspend has left graphics.
    bgiPath = path != nullptr ? strdup(path) : nullptr;
    setScreenMode(mode);
}

TGraphApp::~TGraphApp() {
    TGraphApp::suspend();
    std::free(const_cast<char*>(bgiPath));
    bgiPath = nullptr;
}

void TGraphApp::setScreenMode(ushort mode) {
    THWMouse::hide();
    const ushort oldMode = TScreen::screenMode;
    TScreen::screenMode = mode;

    if (const GraphicsCode* code = findGraphicsCode(mode)) {
        enterGraphics(code->driver, code->driverMode);  // failures are seen through graphicsMode
        if (graphicsMode == 0) {
            // screenMode already holds the refused code, so the old one goes back: a failed
            // smVGAHi from smCO80 ends as smCO80.
            TScreen::screenMode = oldMode;
            setMouseRangeToScreen();
        }
    } else if (isTextCode(mode)) {
        leaveGraphics(mode);
        setMouseRangeToScreen();
    } else {
        // Any other code, such as 103h, ends in text, and the mode is read back from the display
        // instead of taken from the argument.
        leaveGraphicsToText();
        TScreen::screenMode = TDisplay::getCrtMode();
    }

    resendShape();  // the driver may have been reset, or never had it
    initScreen();
    buffer = TScreen::screenBuffer;
    changeBounds(TRect(0, 0, TScreen::screenWidth, TScreen::screenHeight));
    setState(sfExposed, False);
    setState(sfExposed, True);
    redraw();
    THWMouse::show();
    // Taken from screenMode, not from `mode`, so after a failed switch resume does not try the
    // refused graphics mode again.
    activeMode = TScreen::screenMode;
}

TPointerShape TGraphApp::pointerShape;
TPointerShape TGraphApp::waitShape;
TPointerShape& TGraphApp::moveShape = dragMoveShape;
TPointerShape& TGraphApp::resizeShape = dragResizeShape;

void TGraphApp::setPointerShape(int index) {
    getShape(index, pointerShape);
    selectShape(pointerShape);
}

void TGraphApp::setPointerShape(const TPointerShape& shape) {
    pointerShape = shape;
    selectShape(pointerShape);
}

void TGraphApp::setWaitShape(int index) { getShape(index, waitShape); }
void TGraphApp::setWaitShape(const TPointerShape& shape) { waitShape = shape; }
void TGraphApp::setMoveShape(int index) { getShape(index, moveShape); }
void TGraphApp::setMoveShape(const TPointerShape& shape) { moveShape = shape; }
void TGraphApp::setResizeShape(int index) { getShape(index, resizeShape); }
void TGraphApp::setResizeShape(const TPointerShape& shape) { resizeShape = shape; }

void TGraphApp::suspend() {
    leaveGraphicsToText();
    TApplication::suspend();
}

void TGraphApp::resume() {
    TApplication::resume();
    setScreenMode(activeMode);
}
