// Fixture for tests that run on the graphics screen as the program enters
// it: a fresh machine, the mouse layer resumed, graphics mode entered.
#pragma once
#include <gtest/gtest.h>

#include "display/glyph.h"
#include "display/graphics_state.h"
#include "framework/tv.h"
#include "machine/mouse_driver.h"
#include "planar_screen.h"

namespace display_test {

class GraphicsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetMachine();
        THWMouse::resume();
        ASSERT_EQ(enterGraphics(0, 0), graphicsEntered);
    }
    void TearDown() override {
        leaveGraphicsToText();
        THWMouse::suspend();
    }

    static uint16_t cell(uint8_t ch, uint8_t fg, uint8_t bg) { return static_cast<uint16_t>(ch | fg << 8 | bg << 12); }

    static uint16_t& shadow(int column, int row) { return shadowCells[row * TScreen::screenWidth + column]; }

    // The pixels of cell (column, row) as `value` draws them, XORed with
    // `invert` where glyph `invertGlyph` has its bits set.
    static void expectCellShows(int column, int row, uint16_t value, int invertGlyph = -1) {
        const int height = charHeight;
        const uint8_t ch = value & 0xFF, fg = (value >> 8) & 0x0F, bg = value >> 12;
        for (int r = 0; r < height; ++r) {
            const uint8_t bits = fontTable[ch * height + r];
            const uint8_t inverted = invertGlyph < 0 ? 0 : fontTable[invertGlyph * height + r];
            for (int c = 0; c < 8; ++c) {
                uint8_t want = (bits >> (7 - c)) & 1 ? fg : bg;
                if ((inverted >> (7 - c)) & 1) want ^= 15;
                const int x = column * 8 + c, y = row * height + r;
                ASSERT_EQ(pixel(x, y), want) << "cell " << column << "," << row << " pixel " << c << "," << r;
            }
        }
    }

    // Puts a colour into one pixel of cell (column, row) that is not there.
    static void scribble(int column, int row) {
        const int x = column * 8 + 3, y = row * charHeight + 2;
        setPixel(x, y, static_cast<uint8_t>(pixel(x, y) ^ 5));
    }
    // True when every pixel of cell (column, row) is as in `picture`.
    static bool cellAsIn(int column, int row, const Picture& picture) {
        for (int y = row * charHeight; y < (row + 1) * charHeight; ++y)
            for (int x = column * 8; x < column * 8 + 8; ++x)
                if (pixel(x, y) != picture[y * screenWidthPixels + x]) return false;
        return true;
    }

    static void movePointerToCell(int column, int row) {
        machine::mouseInput(column * charWidth, row * charHeight, 0);
    }
};

}  // namespace display_test
