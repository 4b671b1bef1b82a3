#include "display/graphics_cursor.h"

#include "display/glyph.h"
#include "display/graphics_state.h"
#include "framework/tv.h"

int16_t cursorDrawnX = -1;
int16_t cursorDrawnY = -1;
int16_t cursorDrawnColumn = 0;
int16_t cursorDrawnRow = 0;

namespace {

constexpr uint8_t cursorForeground = 15;
constexpr uint8_t cursorBackground = 0;

bool graphicsCursorActive() {
    return graphicsOutput != 0 && shadowCells != nullptr;
}

// The shadow cell under the last drawn cursor glyph, or null when there is
// nothing to put back: no glyph drawn yet, the cell lies outside the grid
// now in use (a mode with fewer rows was entered since; its fresh buffer
// would hold dirtyCell there anyway), or graphic painting covered the cell.
const uint16_t* cellUnderCursor() {
    if (cursorDrawnX == -1) return nullptr;
    if (cursorDrawnColumn >= TScreen::screenWidth || cursorDrawnRow >= TScreen::screenHeight) return nullptr;
    const uint16_t* cell = shadowCells + cursorDrawnRow * TScreen::screenWidth + cursorDrawnColumn;
    return *cell == dirtyCell ? nullptr : cell;
}

// Puts the plain cell back where the glyph was.  Its pixels come from the
// cell and the cell size in force: cursorDrawnX/Y were worked out with the
// size of the mode they were drawn in, and a switch to another graphics
// mode (480 lines to 350) would put the cell at the old mode's pixels, where
// the shadow buffer believes another cell is already right.
void restoreCell(const uint16_t& cell) {
    drawCell(cell, int16_t(cursorDrawnColumn * charWidth), int16_t(cursorDrawnRow * charHeight));
}

}  // namespace

void hideGraphicsCursor() {
    if (!graphicsCursorActive()) return;
    const uint16_t* cell = cellUnderCursor();
    if (cell == nullptr) return;
    THWMouse::hide();
    restoreCell(*cell);
    THWMouse::show();
}

void showGraphicsCursor(int16_t column, int16_t row, bool insert) {
    if (!graphicsCursorActive()) return;
    THWMouse::hide();
    // Always erase first, also at the same place: XOR twice would cancel.
    if (const uint16_t* cell = cellUnderCursor()) restoreCell(*cell);

    cursorDrawnRow = row;
    cursorDrawnY = static_cast<int16_t>(row * charHeight);
    cursorDrawnColumn = column;
    cursorDrawnX = static_cast<int16_t>(column * charWidth);
    glyphRasterOp = rasterXor;
    drawGlyph(insert ? insertCursorGlyph : normalCursorGlyph, cursorDrawnX, cursorDrawnY, cursorForeground,
              cursorBackground);
    glyphRasterOp = rasterReplace;
    THWMouse::show();
}
