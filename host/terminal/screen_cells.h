// What the emulated monitor shows, as terminal cells: the text screen cell
// for cell, or a graphics frame as half blocks; and the picture's place in
// the terminal, both ways (for the mouse).
#pragma once
#include <cstdint>
#include <string>

#include "host/terminal/screen_writer.h"
#include "machine/vga.h"

namespace host::terminal {

// PC colour index (0-15, IRGB) to the ANSI colour that names it.
int ansiColour(int pc);
// The terminal colour for an RGB colour at `depth`: itself, the nearest of
// the 256-colour cube and greys, or the nearest of the 16 standard colours.
Colour nearestColour(uint32_t rgb, ColourDepth depth);

// Where the picture lies in the terminal, in cells.
struct Placement {
    int left = 0, top = 0, columns = 0, rows = 0;
    bool fits = false;  // false: the terminal is too small, a message shows
};

// The text screen of `columns` x `rows` centred in a terminal of
// `termColumns` x `termRows`.
Placement textPlacement(int columns, int rows, int termColumns, int termRows);
// Half blocks: the largest 4:3 picture (cells twice as tall as wide, each
// showing two pixel rows) in the terminal, centred; the terminal needs at
// least 80 x 25 cells.
Placement halfBlockPlacement(int termColumns, int termRows);

// Fills `grid` (the terminal's size) with the machine's text screen at
// `place`: characters through code page 437, the 16 attribute colours as
// ANSI colours (the palette's exact colours at Direct depth), blinking as
// the attribute controller has it; the cursor where it is shown.
void drawTextScreen(CellGrid& grid, const Placement& place, ColourDepth depth, Cursor* cursor);

// Fills `grid` with `frame` scaled into `place`: upper half blocks with
// the upper pixel row as foreground and the lower as background (spaces
// in the background colour without UTF-8, one averaged cell a row pair).
// Averaged over the pixels each covers, except at Ansi16 depth, where the
// nearest pixel keeps the 16 colours exact.
void drawHalfBlocks(CellGrid& grid, const Placement& place, const machine::Frame& frame, ColourDepth depth,
                    bool utf8);

// Fills `grid` with the too-small message: the size needed and the size
// now, centred (cut to what fits).
void drawTooSmall(CellGrid& grid, int needColumns, int needRows);

// A cell of the terminal (0-based) to the pixel of the frame the mouse
// driver is given: the cell's centre, clamped to the picture.
void cellToFrame(const Placement& place, int frameHeight, int column, int row, int* frameX, int* frameY);

}  // namespace host::terminal
