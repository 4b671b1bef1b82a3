// Whether the graphics screen shows what the shadow cell buffer says: every
// cell its shadow cell's glyph in the cell size in force, the cursor's cell
// inverted by the cursor glyph.
#pragma once
#include <string>

#include "display/graphics_state.h"
#include "framework/tv.h"
#include "tests/display/planar_screen.h"

namespace display_test {

// With the pointer hidden, the cells that differ ("column,row " each, the
// first few); "" when all match.  `cursorGlyph` < 0: no cursor.
inline std::string screenAgainstShadow(TPoint cursorCell, int cursorGlyph) {
    THWMouse::hide();
    std::string out;
    const int height = charHeight;
    for (int row = 0; row < TScreen::screenHeight; ++row) {
        for (int column = 0; column < TScreen::screenWidth; ++column) {
            const uint16_t value = shadowCells[row * TScreen::screenWidth + column];
            const uint8_t ch = value & 0xFF, fg = (value >> 8) & 0x0F, bg = value >> 12;
            const bool atCursor = cursorGlyph >= 0 && column == cursorCell.x && row == cursorCell.y;
            bool same = true;
            for (int r = 0; r < height && same; ++r) {
                const uint8_t bits = fontTable[ch * height + r];
                const uint8_t inverted = atCursor ? fontTable[cursorGlyph * height + r] : 0;
                for (int c = 0; c < 8 && same; ++c) {
                    uint8_t want = (bits >> (7 - c)) & 1 ? fg : bg;
                    if ((inverted >> (7 - c)) & 1) want ^= 15;
                    same = pixel(column * 8 + c, row * height + r) == want;
                }
            }
            if (!same && out.size() < 200) out += std::to_string(column) + "," + std::to_string(row) + " ";
        }
    }
    THWMouse::show();
    return out;
}

}  // namespace display_test
