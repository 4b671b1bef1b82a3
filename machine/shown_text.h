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

}  // namespace machine
