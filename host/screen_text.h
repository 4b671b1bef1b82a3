// The character cells of the shown screen: their geometry in the current
// mode and their text, read from text memory or recognised in the pixels.
#pragma once
#include <string>

#include "machine/vga.h"

namespace host {

struct CellGrid {
    bool graphics = false;
    int columns = 80;
    int rows = 25;
    int cellWidth = 8;
    int cellHeight = 16;  // pixels of the shown frame
};

// Graphics modes: the BIOS character height (0040:0085) and as many rows as
// fit the frame; text modes: the mode's rows and frame height / rows.
CellGrid cellGrid(const machine::Frame& frame);

// The screen as UTF-8, one line per cell row, every line ending in '\n'.
// Text modes: the shown cells of text memory (from the display start,
// wrapping as the renderer does) through code page 437.  Graphics modes: each cell
// of at most two colours that shows a ROM-font glyph of the cell height
// (either way round) gives that glyph's character, the lowest code first; a
// cell of one colour is a space; anything else is U+FFFD.
std::string screenText(const machine::Frame& frame);

}  // namespace host
