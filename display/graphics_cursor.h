// The text cursor on the graphics screen: a glyph XORed over the cursor
// cell, erased by redrawing that cell from the shadow buffer.
#pragma once
#include <cstdint>

// Where the cursor glyph was last drawn; cursorDrawnX -1 until the first
// draw, then kept for the rest of the run, also across mode switches.  The
// glyph is erased at its column and row by the cell size in force, so a
// switch between 480- and 350-line modes puts back the right cell.
extern int16_t cursorDrawnX;
extern int16_t cursorDrawnY;
extern int16_t cursorDrawnColumn;
extern int16_t cursorDrawnRow;

constexpr uint8_t insertCursorGlyph = 219;  // full block
constexpr uint8_t normalCursorGlyph = 95;   // underscore

// The graphics branch of TView::resetCursor for a visible cursor at screen
// cell (column, row).  Does nothing outside graphics output.
void showGraphicsCursor(int16_t column, int16_t row, bool insert);
// The graphics part of hiding the cursor: puts the plain cell back.  The
// caller still hides the BIOS cursor, in both modes.
void hideGraphicsCursor();
