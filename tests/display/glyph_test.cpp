/*
 * Checks glyph drawing pixel by pixel on the emulated planar screen. The picture tests enter a
 * BIOS graphics mode, paint a pattern, take a snapshot, draw, and compare the screen with a
 * picture worked out from the font bits or with the snapshot itself. Two further tests run a
 * faster drawing routine and a plainer one from random machine states and require the same result.
 * The raster function and the font pointer are globals shared with the drawing code, so a mode has
 * to be entered before anything is drawn or predicted.
 */
#include "display/glyph.h"

#include <gtest/gtest.h>

#include "display/graphics_state.h"
#include "machine/ports.h"
#include "planar_screen.h"
#include "tests/machine/vga_snapshot.h"

using namespace display_test;
using namespace vga_test;

namespace {

// `rows` counts pixel rows and `height` is the font height, so vga480 has 480 / 16 = 30 text rows.
// The three modes used here are all 640 pixels wide, which lets one row stride serve every
// picture.
struct GraphicsMode {
    uint8_t biosMode;
    int rows;
    int height;
};
constexpr GraphicsMode vga480{0x12, 480, 16};
constexpr GraphicsMode ega350{0x10, 350, 14};
constexpr GraphicsMode cga200{0x0E, 200, 8};

class GlyphTest : public ::testing::Test {
protected:
    void enter(const GraphicsMode& m) {
        resetMachine();
        setBiosMode(m.biosMode);
        // Interrupt vector 0x43 points at the font of the current graphics mode, so it is read
        // after the mode is set; a pointer kept from an earlier mode could have another glyph
        // height.
        fontTable = static_cast<const uint8_t*>(machine::getvect(0x43));
        ASSERT_NE(fontTable, nullptr);
        ASSERT_EQ(fontHeight(), m.height);
        rows = m.rows;
        paintPattern(rows);
    }
    // The raster function outlives the fixture; without this, a test that chose XOR would pass it
    // on to the next one.
    void TearDown() override { glyphRasterOp = rasterReplace; }

    // What drawGlyph must leave: the glyph block changed by the raster
    // function, every other pixel as before.
    Picture expected(const Picture& before, uint16_t ch, int x, int y, uint8_t fg, uint8_t bg, bool xorMode) const {
        Picture picture = before;
        const int height = fontHeight();
        for (int r = 0; r < height; ++r) {
            // Glyphs lie one after another, `height` bytes each, and only the low byte of the code
            // counts: 0x141 becomes 0x41, whose first row at height 16 is byte 65 * 16 = 1040.
            const uint8_t bits = fontTable[(ch & 0xFF) * height + r];
            for (int c = 0; c < 8; ++c) {
                uint8_t& p = picture[(y + r) * screenWidthPixels + x + c];
                // Bit 7 is the leftmost pixel, so column 0 shifts by 7 and column 7 by 0.
                const uint8_t colour = (bits >> (7 - c)) & 1 ? fg : bg;
                // XOR applies the background too: clear bits leave the screen alone only when bg
                // is 0, and with bg 9 they change pixels as well.
                p = xorMode ? p ^ colour : colour;
            }
        }
        return picture;
    }

    int rows = 0;
};

// The bit number counts down from the left: for (13, 2) the offset is 2 * 80 + 13 / 8 = 161 and
// the bit is 7 - 13 % 8 = 2.
TEST_F(GlyphTest, PixelAddressIsRowTimes80PlusByteAndBitFromTheLeft) {
    struct Case {
        uint16_t x, y, offset;
        uint8_t bit;
    } cases[] = {
        {0, 0, 0, 7}, {5, 0, 0, 2}, {7, 0, 0, 0}, {8, 1, 81, 7}, {639, 479, 479 * 80 + 79, 0}, {13, 2, 161, 2},
    };
    for (const Case& c : cases) {
        const PixelAddress a = pixelAddress(c.x, c.y);
        EXPECT_EQ(a.offset, c.offset) << c.x << "," << c.y;
        EXPECT_EQ(a.bit, c.bit) << c.x << "," << c.y;
    }
}

// Aligned and unaligned positions, in every graphics mode's font height,
// with both raster functions: only the glyph's 8 x height block changes.
TEST_F(GlyphTest, ChangesExactlyTheGlyphBlock) {
    struct Case {
        GraphicsMode mode;
        uint16_t ch;
        int x, y;
        uint8_t fg, bg;
        uint8_t op;
    } cases[] = {
        {vga480, 'A', 0, 0, 14, 1, rasterReplace},     {vga480, 'g', 16, 32, 15, 0, rasterReplace},
        {vga480, 'W', 5, 17, 12, 3, rasterReplace},    {vga480, 219, 1, 100, 9, 6, rasterReplace},
        {vga480, 0xB3, 7, 200, 2, 13, rasterReplace},  {vga480, 'M', 632, 464, 11, 4, rasterReplace},
        {vga480, 'x', 627, 5, 10, 5, rasterReplace},   {vga480, 'Q', 8, 16, 15, 0, rasterXor},
        {vga480, 95, 13, 40, 15, 0, rasterXor},        {vga480, 'k', 3, 3, 7, 9, rasterXor},
        {ega350, 'B', 24, 14, 14, 1, rasterReplace},   {ega350, 'B', 26, 335, 14, 1, rasterReplace},
        {cga200, 'C', 40, 8, 14, 1, rasterReplace},    {cga200, 0xC9, 43, 192, 3, 12, rasterXor},
        {vga480, 0x141, 64, 64, 0x1E, 0x21, rasterReplace},  // code and colours keep their low bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ch " << c.ch << " at " << c.x << "," << c.y << " op " << int(c.op)
                                        << " height " << c.mode.height);
        enter(c.mode);
        const Picture before = snapshot(rows);
        glyphRasterOp = c.op;
        drawGlyph(c.ch, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), c.fg, c.bg);
        // The prediction stores colours as given, so they are cut to four bits here: 0x1E is
        // expected as 14 and 0x21 as 1.
        const Picture want = expected(before, c.ch, c.x, c.y, c.fg & 0x0F, c.bg & 0x0F, c.op == rasterXor);
        EXPECT_EQ(differences(want, snapshot(rows)), "");
        expectDefaultRegisters();
    }
}

TEST_F(GlyphTest, UnalignedGlyphLeavesTheRestOfItsTwoBytes) {
    enter(vga480);
    const Picture before = snapshot(rows);
    // At x 5 the glyph covers pixels 5 to 12, three in the first byte and five in the second. Both
    // colours are 15, so the result does not hang on the font's bits.
    drawGlyph(219, 5, 0, 15, 15);  // a solid block: every pixel of the glyph becomes 15
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inGlyph = x >= 5 && x <= 12;
            EXPECT_EQ(pixel(x, y), inGlyph ? 15 : before[y * screenWidthPixels + x]) << x << "," << y;
        }
    }
}

TEST_F(GlyphTest, XorTwiceRestoresTheScreen) {
    // The glyph at 633 reaches one pixel past the right edge; the whole screen is compared, so a
    // change made beyond the row's end must be undone as well.
    for (int x : {0, 8, 5, 7, 633}) {
        enter(vga480);
        const Picture before = snapshot(rows);
        glyphRasterOp = rasterXor;
        drawGlyph('&', static_cast<int16_t>(x), 48, 15, 0);
        // Guards the round trip: a draw that did nothing would also pass the comparison after the
        // second call.
        EXPECT_NE(differences(before, snapshot(rows)), "") << "the first draw changes pixels";
        drawGlyph('&', static_cast<int16_t>(x), 48, 15, 0);
        EXPECT_EQ(differences(before, snapshot(rows)), "") << "x " << x;
    }
}

// The defaults come back however the registers were left before the call.
TEST_F(GlyphTest, RestoresDefaultRegistersAfterOddStartingState) {
    enter(vga480);
    // The low byte selects the graphics controller register and the high byte is its value: bit
    // mask 0x3C, then write mode 2, then colour don't care 5.
    machine::outpw(0x3CE, 0x08 | 0x3C << 8);
    machine::outpw(0x3CE, 0x05 | 0x02 << 8);
    machine::outpw(0x3CE, 0x07 | 0x05 << 8);
    drawGlyph('Z', 9, 9, 1, 2);
    expectDefaultRegisters();
}

// The glyph run the machine draws aligned glyphs with against the register
// path, from random planes, latches and registers (a partial map mask
// among them), at aligned and unaligned x, replacing and XORing.
TEST_F(GlyphTest, FastGlyphsLeaveWhatTheRegisterPathLeaves) {
    enter(vga480);
    // A fixed seed makes a failing trial repeatable.
    std::mt19937 random(99);
    for (int trial = 0; trial < 60; ++trial) {
        // Every third trial may take any x; the others start on a byte boundary, where the fast
        // path applies. The raster function alternates by parity, so both kinds of position meet
        // both functions.
        const int16_t x = static_cast<int16_t>(trial % 3 == 0 ? random() % 640 : (random() % 80) * 8);
        // The largest y is 464, which puts the last of 16 glyph rows on row 479.
        const int16_t y = static_cast<int16_t>(random() % 465);
        const uint16_t ch = static_cast<uint16_t>(random() % 512);
        // Colours keep all eight random bits, so both paths must treat the unused high bits alike.
        const uint8_t fg = static_cast<uint8_t>(random()), bg = static_cast<uint8_t>(random());
        const uint8_t op = trial % 2 ? rasterXor : rasterReplace;
        glyphRasterOp = op;
        EXPECT_EQ(compareFromRandomState(
                      static_cast<unsigned>(trial), trial % 4 == 0,
                      [&] { drawGlyphThroughRegisters(ch, x, y, fg, bg); }, [&] { drawGlyph(ch, x, y, fg, bg); }),
                  "")
            << "glyph " << ch << " at " << x << "," << y << " op " << int(op);
    }
}

TEST_F(GlyphTest, CellRunsLeaveWhatCellByCellLeaves) {
    enter(vga480);
    std::mt19937 random(5);
    for (int trial = 0; trial < 30; ++trial) {
        // A row holds 80 cells, so a run of up to 200 can pass the right edge more than once.
        std::vector<uint16_t> cells(1 + random() % 200);  // past the row's end too
        for (auto& c : cells) c = static_cast<uint16_t>(random());
        const int16_t x = static_cast<int16_t>((random() % 80) * 8), y = static_cast<int16_t>(random() % 400);
        glyphRasterOp = trial % 3 == 0 ? rasterXor : rasterReplace;
        EXPECT_EQ(compareFromRandomState(
                      static_cast<unsigned>(trial), trial % 2 == 0,
                      [&] {
                          // The reference does not wrap: x keeps growing by 8 per cell, and
                          // drawCells must put the cells beyond column 79 wherever drawCell does.
                          // The largest x, 632 + 8 * 199 = 2224, still fits in int16_t.
                          for (size_t i = 0; i < cells.size(); ++i)
                              drawCell(cells[i], static_cast<int16_t>(x + 8 * i), y);
                      },
                      [&] { drawCells(cells.data(), static_cast<int>(cells.size()), x, y); }),
                  "")
            << cells.size() << " cells at " << x << "," << y;
    }
}

}  // namespace
