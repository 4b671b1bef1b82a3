// BIOS text output: scrolling, writing characters at the cursor and the
// teletype, in text modes (text memory) and graphics modes (glyphs of the
// vector 43h font drawn straight into the planes, as the BIOS does).
#include <algorithm>
#include <cstring>

#include "machine/bios.h"
#include "machine/detail.h"
#include "machine/speaker.h"
#include "machine/video_bios_internal.h"
#include "machine/video_state.h"

namespace machine::detail {

namespace {

// Carries out BIOS character output on the emulated video memory, choosing by `bios.graphics`
// between 16-bit text cells and the four bit planes. Callers scroll a window, read or write at the
// cursor, or send teletype characters. The teletype path alone stores a new cursor position, and
// it scrolls the whole screen once the cursor passes the last row. Offsets into text memory and
// the planes are masked, so a start position beyond the end wraps round.
uint16_t* pageCells(int page) {
    size_t start = static_cast<size_t>(page & 7) * peek(0x40, bda::kPageSize) / 2;
    return vga.text + (start & (kTextCells - 1));
}

// The cell at (row, column) of a page, wrapping inside text memory.
uint16_t& cellAt(int page, int row, int column) {
    size_t index = static_cast<size_t>(pageCells(page) - vga.text) + row * kColumns + column;
    return vga.text[index & (kTextCells - 1)];
}

uint8_t* planeByte(int plane, int scanLine, int column) {
    return &vga.planes[plane][(scanLine * kColumns + column) & (kPlaneSize - 1)];
}

// Colour bits 0-3 choose the planes that receive the glyph. With bit 7 clear the other planes are
// zeroed, so 0x05 draws in planes 0 and 2 and clears 1 and 3. With bit 7 set the glyph is XORed
// in, and drawing it again restores the picture.
void drawGraphicsCharacter(int row, int column, uint8_t ch, uint8_t colour) {
    const int h = bios.cellHeight;
    const uint8_t* glyph = bios.graphicsFont + ch * h;
    for (int y = 0; y < h; ++y) {
        for (int p = 0; p < 4; ++p) {
            uint8_t bits = (colour >> p) & 1 ? glyph[y] : 0;
            uint8_t* byte = planeByte(p, row * h + y, column);
            *byte = colour & 0x80 ? *byte ^ bits : bits;
        }
    }
    markFrameChanged();
}

// Copies cell row `from` to `to` (columns left..right) or, with from < 0,
// fills it.
void moveRow(int to, int from, int left, int right, uint8_t fill) {
    const int width = right - left + 1;
    if (!bios.graphics) {
        int page = peekb(0x40, bda::kActivePage);
        for (int c = left; c <= right; ++c)
            cellAt(page, to, c) = from < 0 ? static_cast<uint16_t>(fill << 8 | ' ') : cellAt(page, from, c);
        return;
    }
    const int h = bios.cellHeight;
    for (int y = 0; y < h; ++y)
        for (int p = 0; p < 4; ++p) {
            uint8_t* dest = planeByte(p, to * h + y, left);
            // Each of the low four fill bits floods one plane: fill 0x02 sets plane 1 to 0xFF and
            // clears the rest.
            if (from < 0) std::memset(dest, (fill >> p) & 1 ? 0xFF : 0x00, width);
            else std::memmove(dest, planeByte(p, from * h + y, left), width);
        }
}

}  // namespace

void scrollWindow(bool up, int lines, uint8_t fill, int top, int left, int bottom, int right) {
    bottom = std::min(bottom, bios.rows - 1);
    right = std::min(right, kColumns - 1);
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    // Zero lines, or more than the window holds, clears it: every row then finds its source
    // outside and is filled.
    if (lines == 0 || lines > height) lines = height;
    if (up) {
        // Goes from the top so that each source row is read before it is overwritten; scrolling
        // down has to run from the bottom for the same reason.
        for (int r = top; r <= bottom; ++r) moveRow(r, r + lines <= bottom ? r + lines : -1, left, right, fill);
    } else {
        for (int r = bottom; r >= top; --r) moveRow(r, r - lines >= top ? r - lines : -1, left, right, fill);
    }
    markFrameChanged();
}

uint16_t readCharacter(int page) {
    if (bios.graphics) return 0;
    int row, column;
    cursorPosition(page, row, column);
    return cellAt(page, row, column);
}

void writeCharacter(int page, uint8_t ch, uint8_t attribute, int count, bool withAttribute) {
    int row, column;
    cursorPosition(page, row, column);
    for (int i = 0; i < count; ++i) {
        // A run continues on the next row and ends at the last one without scrolling. With 80
        // columns, five characters from column 78 fill 78, 79, then 0, 1, 2 below.
        int r = row + (column + i) / kColumns, c = (column + i) % kColumns;
        if (r >= bios.rows) break;
        if (bios.graphics) {
            drawGraphicsCharacter(r, c, ch, attribute);
        } else {
            uint16_t& cell = cellAt(page, r, c);
            cell = withAttribute ? static_cast<uint16_t>(attribute << 8 | ch) : static_cast<uint16_t>((cell & 0xFF00) | ch);
        }
    }
    markFrameChanged();
}

void teletypeOutput(uint8_t ch, uint8_t colour) {
    const int page = peekb(0x40, bda::kActivePage);
    int row, column;
    cursorPosition(page, row, column);
    switch (ch) {
    // The bell leaves at once, as neither cursor nor picture changes.
    case 0x07: beep(); return;
    case 0x08:
        if (column > 0) --column;
        break;
    case 0x0A: ++row; break;
    case 0x0D: column = 0; break;
    default:
        if (bios.graphics) drawGraphicsCharacter(row, column, ch, colour);
        else cellAt(page, row, column) = static_cast<uint16_t>((cellAt(page, row, column) & 0xFF00) | ch);
        if (++column >= kColumns) {
            column = 0;
            ++row;
        }
        break;
    }
    if (row >= bios.rows) {
        row = bios.rows - 1;
        // The new line takes the attribute under the cursor, as the BIOS does.
        uint8_t fill = bios.graphics ? 0 : static_cast<uint8_t>(cellAt(page, row, column) >> 8);
        // The fill has to be fetched before this call, which overwrites the cell it comes from.
        scrollWindow(true, 1, fill, 0, 0, bios.rows - 1, kColumns - 1);
    }
    setCursorPosition(page, row, column);
    markFrameChanged();
}

void teletype(char c) { teletypeOutput(static_cast<uint8_t>(c), 0x07); }

}  // namespace machine::detail
