// The text screen the monitor shows, cell by cell, addressed as the frame
// renderer addresses it: 80 cells a row from the CRTC's display start,
// wrapping round text memory.  For readers of the screen outside machine/.
#pragma once
#include <cstdint>

namespace machine {

int shownTextRows();     // rows of the text mode now set (25, 43, 50, ...)
int shownTextColumns();  // 80

// Character (low byte) and attribute (high byte) of a shown cell; any row
// and column are taken round the buffer, never past it.
uint16_t shownTextCell(int row, int column);

// How the monitor shows the cells now: whether a graphics mode is set, the
// monochrome card's attributes (mode 7), attribute bit 7 blinking instead
// of brightening the background, and the hardware cursor (its cell from the
// display start and its first and last scan line; not visible when the CRT
// controller turns it off or it lies outside the shown rows).
struct ShownTextState {
    bool graphics = false;
    bool monochrome = false;
    bool blinking = false;
    int cellHeight = 16;
    bool cursorVisible = false;
    int cursorRow = 0, cursorColumn = 0;
    int cursorFirstLine = 0, cursorLastLine = 0;
};
ShownTextState shownTextState();

}  // namespace machine
