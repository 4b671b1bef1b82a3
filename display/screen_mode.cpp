// Entering and leaving graphics mode: the kernel, the cell grid the
// framework sees, the mouse range and the shadow buffer.
#include <cstdlib>

#include "bgi/graphics.h"
#include "display/graphics_state.h"
#include "framework/tv.h"
#include "machine/bios.h"

namespace {

constexpr uint16_t textMode80x25 = 3;  // the framework's smCO80
// In graphics modes this interrupt vector holds the address of the character bitmaps, not of a
// routine.
constexpr int fontVector = 0x43;

void showError(const char* text) {
    messageBox(text, mfError);
}

}  // namespace

int enterGraphics(int driver, int mode) {
    if (graphicsMode) leaveGraphicsToText();
    // With output off, an error message shown below does not go to the graphics screen.
    graphicsOutput = 0;
    if (lowMemSegment == 0) {
        videoSegment = 0xA000;
        hugeStep = 0x1000;  // real-mode segment arithmetic; memory is flat here anyway
    }

    initgraph(&driver, &mode, bgiPath != nullptr ? bgiPath : "");
    const int error = graphresult();
    if (error != grOk) {
        showError(grapherrormsg(error));
        return graphicsFailed;
    }
    // initgraph replaces a DETECT request with the adapter it found, so the driver can be checked
    // only after the call.
    if (driver != EGA && driver != VGA) {
        // graphicsMode is still 0 here, so leaveGraphics would not close the kernel itself.
        closegraph();
        leaveGraphicsToText();
        showError("Not VGA standard mode");
        return graphicsFailed;
    }

    // Set before the buffer is allocated, so that leaving after a failed allocation also closes
    // the kernel.
    graphicsMode = 1;
    fontTable = static_cast<const uint8_t*>(machine::getvect(fontVector));
    graphicsOutput = 1;
    charWidth = 8;
    charHeight = fontHeight();
    // Whole rows only: 480 lines with a 16-line font give 480 / 16 - 1 = 29 as the last row.
    maxRow = static_cast<int16_t>((getmaxy() + 1) / charHeight - 1);
    maxCol = static_cast<int16_t>((getmaxx() + 1) / charWidth - 1);
    TScreen::screenWidth = static_cast<uchar>(maxCol + 1);
    TScreen::screenHeight = static_cast<uchar>(maxRow + 1);
    THWMouse::setRange(TScreen::screenWidth - 1, TScreen::screenHeight - 1);

    std::free(shadowCells);
    // Zeroed memory equals dirtyCell, so every cell counts as not yet drawn.
    shadowCells = static_cast<uint16_t*>(std::calloc(TScreen::screenHeight * TScreen::screenWidth, sizeof(uint16_t)));
    if (shadowCells == nullptr) {
        leaveGraphicsToText();
        return graphicsNoShadow;
    }
    return graphicsEntered;
}

void leaveGraphics(uint16_t textMode) {
    if (graphicsMode) closegraph();
    graphicsOutput = 0;
    graphicsMode = 0;
    charWidth = 8;
    charHeight = 8;
    std::free(shadowCells);
    // The cursor and dirty-cell code test this pointer for null, so it must not keep the freed
    // address.
    shadowCells = nullptr;
    TScreen::setVideoMode(textMode);
}

void leaveGraphicsToText() {
    leaveGraphics(textMode80x25);
}
