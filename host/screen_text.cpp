/*
 * Describes the screen as a grid of character cells and reads it back as text. In text modes the
 * characters come straight from the shown cells; in graphics modes each cell is reduced to a
 * one-bit picture and compared with the ROM font. Both paths take their row count from cellGrid().
 */
#include "host/screen_text.h"

#include <algorithm>
#include <array>
#include <optional>

#include "host/cp437.h"
#include "machine/bios.h"
#include "machine/shown_text.h"

namespace host {
namespace {

constexpr char32_t kUnknown = 0xFFFD;

bool graphicsMode() {
    const int mode = machine::peekb(0x40, 0x49) & 0x7F;
    // Of the modes from 4 up, 7 is the one that is text.
    return mode >= 4 && mode != 7;
}

// The cell as a one-bit picture (bit 7 leftmost), or nothing when it holds
// more than two colours.  Set bits are the colour of the top-left pixel.
std::optional<std::array<uint8_t, 32>> cellBits(const machine::Frame& frame, int left, int top,
                                                int height, bool* oneColour) {
    // One byte per pixel row; cellGrid() holds the graphics cell height to 32, which keeps the
    // index inside.
    std::array<uint8_t, 32> bits{};
    const uint32_t first = frame.pixels[size_t(top) * frame.width + left];
    std::optional<uint32_t> second;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = &frame.pixels[size_t(top + y) * frame.width + left];
        for (int x = 0; x < 8; ++x) {
            if (row[x] == first) {
                bits[y] |= uint8_t(0x80 >> x);
            } else if (!second) {
                second = row[x];
            } else if (row[x] != *second) {
                return std::nullopt;
            }
        }
    }
    *oneColour = !second;
    return bits;
}

// The one-colour test comes before the font test, so blanks are read even when there is no font
// for this height.
char32_t recognise(const machine::Frame& frame, int left, int top, int height, const uint8_t* font) {
    bool oneColour = false;
    const auto bits = cellBits(frame, left, top, height, &oneColour);
    if (!bits) return kUnknown;
    if (oneColour) return U' ';
    if (!font) return kUnknown;
    for (int code = 0; code < 256; ++code) {
        const uint8_t* glyph = font + code * height;
        bool same = true, inverse = true;
        // Set bits mean the top-left pixel's colour, which is often the background. A glyph row
        // 0x18 then arrives as 0xE7, and only the inverse matches. All rows must agree on the same
        // way round.
        for (int y = 0; y < height && (same || inverse); ++y) {
            same = same && glyph[y] == (*bits)[y];
            inverse = inverse && glyph[y] == uint8_t(~(*bits)[y]);
        }
        if (same || inverse) return cp437ToUnicode(uint8_t(code));
    }
    return kUnknown;
}

}  // namespace

CellGrid cellGrid(const machine::Frame& frame) {
    CellGrid grid;
    grid.graphics = graphicsMode();
    grid.columns = std::clamp(frame.width / grid.cellWidth, 1, 80);
    if (grid.graphics) {
        // The byte is program-writable memory: 0 would divide by zero below, and more than 32
        // would overrun the cell picture.
        grid.cellHeight = std::clamp<int>(machine::peekb(0x40, 0x85), 1, 32);
        // Rounds down, so a partial row at the bottom is left out.
        grid.rows = frame.height / grid.cellHeight;
    } else {
        // The mode's rows as the renderer shows them, whatever a program
        // wrote into the data area.
        grid.rows = std::max(1, machine::shownTextRows());
        // A 400-line frame with 25 rows gives 16.
        grid.cellHeight = std::max(1, frame.height / grid.rows);
    }
    return grid;
}

std::string screenText(const machine::Frame& frame) {
    const CellGrid grid = cellGrid(frame);
    std::string out;
    if (!grid.graphics) {
        const int columns = machine::shownTextColumns();
        for (int row = 0; row < grid.rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // The low byte of a cell is its character code; the cast drops the rest.
                appendUtf8(out, cp437ToUnicode(uint8_t(machine::shownTextCell(row, column))));
            }
            out += '\n';
        }
        return out;
    }
    const uint8_t* font = machine::romFont(grid.cellHeight);
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            appendUtf8(out, recognise(frame, column * grid.cellWidth, row * grid.cellHeight,
                                      grid.cellHeight, font));
        }
        out += '\n';
    }
    return out;
}

}  // namespace host
