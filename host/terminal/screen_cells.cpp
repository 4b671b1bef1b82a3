/*
 * Turns the emulated screen into a grid of terminal cells, ready for ScreenWriter to compare with
 * what the terminal shows. A Placement worked out from the terminal's size comes first and is
 * handed to the draw functions; where it does not fit, drawTooSmall fills the grid instead. Each
 * draw function blanks the whole grid before writing, so nothing of an earlier picture stays
 * around the new one. Text colours start from a palette index and graphics colours from RGB, and
 * both end as a Colour at the terminal's depth. cellToFrame uses the same placement backwards, for
 * the mouse.
 */
#include "host/terminal/screen_cells.h"

#include <algorithm>
#include <cstdio>

#include "host/cp437.h"
#include "machine/shown_text.h"

namespace host::terminal {
namespace {

// The PC's IRGB order against the ANSI colours' (red is bit 0 there).
constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// In the PC's order, not ANSI's: entry 1 is blue and entry 4 red. An index found here has to go
// through ansiColour before it is a terminal colour.
constexpr uint32_t kStandard[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Squared, which is enough to compare by; at most 3 * 255 * 255 = 195075, so an int holds it.
int distance(uint32_t a, uint32_t b) {
    const int dr = int(a >> 16 & 0xFF) - int(b >> 16 & 0xFF);
    const int dg = int(a >> 8 & 0xFF) - int(b >> 8 & 0xFF);
    const int db = int(a & 0xFF) - int(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

// The steps are uneven (95 first, then 40 each), so the nearest level is searched for, not divided
// out.
constexpr int kCubeLevel[6] = {0, 95, 135, 175, 215, 255};

// Gives the index, 0 to 5, not the level. On a tie the lower one stays: 115 is 20 away from both
// 95 and 135 and gives 1.
int nearestLevel(int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        if (std::abs(kCubeLevel[i] - v) < std::abs(kCubeLevel[best] - v)) best = i;
    }
    return best;
}

// A text colour: the terminal's own ANSI colour, or the palette's exact one.
Colour pcColour(int index, ColourDepth depth) {
    if (depth == ColourDepth::Direct) return direct(machine::paletteColour(index));
    return Colour(ansiColour(index));
}

}  // namespace

// Swaps the red and blue bits and keeps the bright bit: 12 (bright red) becomes 1 + 8 = 9. Higher
// bits are ignored.
int ansiColour(int pc) { return kPcToAnsi[pc & 7] + (pc & 8); }

Colour nearestColour(uint32_t rgb, ColourDepth depth) {
    if (depth == ColourDepth::Direct) return direct(rgb);
    if (depth == ColourDepth::Ansi16) {
        // A colour that is exactly one of the 16 has distance 0 and is always found; on a tie the
        // lower index stays.
        int best = 0;
        for (int i = 1; i < 16; ++i) {
            if (distance(rgb, kStandard[i]) < distance(rgb, kStandard[best])) best = i;
        }
        return Colour(ansiColour(best));
    }
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    const int ri = nearestLevel(r), gi = nearestLevel(g), bi = nearestLevel(b);
    const uint32_t cube = uint32_t(kCubeLevel[ri] << 16 | kCubeLevel[gi] << 8 | kCubeLevel[bi]);
    // The grey ramp has 24 levels, 8, 18 and so on up to 238; adding 5 rounds to the nearest. An
    // average of 100 gives 97 / 10 = 9, which is level 98. The clamp holds black and white to the
    // ramp's ends.
    const int grey = std::clamp(((r + g + b) / 3 - 8 + 5) / 10, 0, 23);
    const int level = 8 + 10 * grey;
    const uint32_t greyRgb = uint32_t(level << 16 | level << 8 | level);
    // The cube wins a tie. Pure white is one: the ramp ends at 238, while the cube has 255
    // exactly, so the result is 16 + 180 + 30 + 5 = 231.
    if (distance(rgb, greyRgb) < distance(rgb, cube)) return Colour(232 + grey);
    return Colour(16 + 36 * ri + 6 * gi + bi);
}

Placement textPlacement(int columns, int rows, int termColumns, int termRows) {
    Placement p;
    p.columns = columns;
    p.rows = rows;
    // The size is filled in even when it does not fit, so that the caller can name it in the
    // too-small message.
    p.fits = termColumns >= columns && termRows >= rows;
    p.left = p.fits ? (termColumns - columns) / 2 : 0;
    p.top = p.fits ? (termRows - rows) / 2 : 0;
    return p;
}

Placement halfBlockPlacement(int termColumns, int termRows) {
    Placement p;
    p.fits = termColumns >= 80 && termRows >= 25;
    // Columns and rows are still 0 here, so the size needed must come from the caller.
    if (!p.fits) return p;
    // Cells are about twice as tall as wide: a cell's two pixel rows make
    // square pixels, so 4:3 is 8 columns to 3 rows.
    p.rows = termRows;
    // Height decides first, width only if that is too wide: 80 x 25 gives 66 x 25 at left 7, while
    // 80 x 50 would need 133 columns and becomes 80 x 30 at top 10.
    p.columns = termRows * 8 / 3;
    if (p.columns > termColumns) {
        p.columns = termColumns;
        p.rows = termColumns * 3 / 8;
    }
    p.left = (termColumns - p.columns) / 2;
    p.top = (termRows - p.rows) / 2;
    return p;
}

void drawTextScreen(CellGrid& grid, const Placement& place, ColourDepth depth, Cursor* cursor) {
    std::fill(grid.cells.begin(), grid.cells.end(), Cell{});
    const machine::ShownTextState state = machine::shownTextState();
    // Bounded by the grid as well as the placement, since grid.at() checks nothing.
    for (int row = 0; row < place.rows && place.top + row < grid.rows; ++row) {
        for (int column = 0; column < place.columns && place.left + column < grid.columns; ++column) {
            const uint16_t word = machine::shownTextCell(row, column);
            const int attr = word >> 8;
            Cell& cell = grid.at(place.left + column, place.top + row);
            cell.ch = cp437ToUnicode(uint8_t(word & 0xFF));
            if (state.monochrome) {
                // The monochrome card: normal, bright, underlined, reverse
                // and invisible, in its three shades.
                int fg = (attr & 0x08) ? 15 : 7, bg = 0;
                // The mask 0x77 leaves out the bright and blink bits, so 0x70, 0x78, 0xF0 and 0xF8
                // are all reverse, and 0x00, 0x08, 0x80 and 0x88 all invisible, drawn black on
                // black.
                if ((attr & 0x77) == 0x70) fg = 0, bg = (attr & 0x80) ? 15 : 7;
                else if ((attr & 0x77) == 0x00) fg = 0;
                cell.fg = pcColour(fg, depth);
                cell.bg = pcColour(bg, depth);
                cell.underline = (attr & 0x77) != 0x70 && (attr & 0x07) == 0x01;
            } else {
                cell.fg = pcColour(attr & 0x0F, depth);
                // Bit 7 is either blink or the background's bright bit. Attribute 0xCE is blinking
                // yellow on red (4) with blinking on, and steady yellow on bright red (12) with it
                // off.
                cell.bg = pcColour((attr >> 4) & (state.blinking ? 0x07 : 0x0F), depth);
                cell.blink = state.blinking && (attr & 0x80) != 0;
            }
        }
    }
    if (!cursor) return;
    cursor->visible = state.cursorVisible && state.cursorRow < place.rows;
    cursor->column = place.left + state.cursorColumn;
    cursor->row = place.top + state.cursorRow;
    const int height = state.cursorLastLine - state.cursorFirstLine + 1;
    cursor->shape = height * 2 >= state.cellHeight ? CursorShape::Block : CursorShape::Underline;
}

void drawHalfBlocks(CellGrid& grid, const Placement& place, const machine::Frame& frame, ColourDepth depth,
                    bool utf8) {
    std::fill(grid.cells.begin(), grid.cells.end(), Cell{});
    if (frame.width <= 0 || frame.height <= 0 || place.columns <= 0 || place.rows <= 0) return;
    const int w = place.columns, h = place.rows * 2;  // target pixels
    // The colour of target pixels x, rows y0..y1-1 (of h).
    auto sample = [&](int x, int y0, int y1) -> uint32_t {
        // The source pixels under one target pixel: with 320 pixels on 80 columns, x = 3 covers 12
        // to 15. When the frame is enlarged the range can come out empty, so it is widened to one
        // pixel; this also keeps n below from being 0.
        const int sx0 = x * frame.width / w, sx1 = std::max(sx0 + 1, (x + 1) * frame.width / w);
        const int sy0 = y0 * frame.height / h, sy1 = std::max(sy0 + 1, y1 * frame.height / h);
        // One pixel from the middle, since an average of two palette colours may be nearest to a
        // third.
        if (depth == ColourDepth::Ansi16) {
            return frame.pixels[size_t((sy0 + sy1) / 2) * size_t(frame.width) + size_t((sx0 + sx1) / 2)];
        }
        uint32_t r = 0, g = 0, b = 0, n = 0;
        for (int sy = sy0; sy < sy1; ++sy) {
            const uint32_t* line = &frame.pixels[size_t(sy) * size_t(frame.width)];
            for (int sx = sx0; sx < sx1; ++sx) {
                r += line[sx] >> 16 & 0xFF;
                g += line[sx] >> 8 & 0xFF;
                b += line[sx] & 0xFF;
                ++n;
            }
        }
        // Adding n / 2 rounds each average to the nearest value.
        return ((r + n / 2) / n) << 16 | ((g + n / 2) / n) << 8 | ((b + n / 2) / n);
    };
    for (int row = 0; row < place.rows && place.top + row < grid.rows; ++row) {
        for (int column = 0; column < w && place.left + column < grid.columns; ++column) {
            Cell& cell = grid.at(place.left + column, place.top + row);
            if (!utf8) {
                cell.ch = U' ';
                cell.bg = cell.fg = nearestColour(sample(column, row * 2, row * 2 + 2), depth);
                continue;
            }
            const Colour upper = nearestColour(sample(column, row * 2, row * 2 + 1), depth);
            const Colour lower = nearestColour(sample(column, row * 2 + 1, row * 2 + 2), depth);
            // Where both halves match, a space shows the same and takes one byte instead of three.
            cell.ch = upper == lower ? U' ' : U'▀';
            cell.fg = upper;
            cell.bg = lower;
        }
    }
}

void drawTooSmall(CellGrid& grid, int needColumns, int needRows) {
    std::fill(grid.cells.begin(), grid.cells.end(), Cell{});
    char first[96], second[96];
    std::snprintf(first, sizeof first, "Lumora needs %dx%d characters;", needColumns, needRows);
    std::snprintf(second, sizeof second, "this terminal has %dx%d.", grid.columns, grid.rows);
    const char* lines[] = {first, second, "Make it larger."};
    // Never negative, so in a small terminal the text starts at the edge and loses its end.
    const int top = std::max(0, (grid.rows - 3) / 2);
    for (int i = 0; i < 3 && top + i < grid.rows; ++i) {
        const int length = int(std::string(lines[i]).size());
        const int left = std::max(0, (grid.columns - length) / 2);
        for (int k = 0; k < length && left + k < grid.columns; ++k) grid.at(left + k, top + i).ch = char32_t(lines[i][k]);
    }
}

// The horizontal range is 640 whatever the frame's width. With 80 columns from left 0, column 10
// gives 21 * 640 / 160 = 84, the middle of pixels 80 to 87. The lower bounds keep an empty
// placement from dividing by zero.
void cellToFrame(const Placement& place, int frameHeight, int column, int row, int* frameX, int* frameY) {
    const int c = std::clamp(column - place.left, 0, std::max(place.columns - 1, 0));
    const int r = std::clamp(row - place.top, 0, std::max(place.rows - 1, 0));
    *frameX = (2 * c + 1) * 640 / std::max(2 * place.columns, 1);
    *frameY = (2 * r + 1) * frameHeight / std::max(2 * place.rows, 1);
}

}  // namespace host::terminal
