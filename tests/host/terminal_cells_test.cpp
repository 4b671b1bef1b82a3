// The emulated screen as terminal cells: attribute colours and blinking as
// the attribute controller shows them, the cursor's place and shape, the
// picture's place in terminals of every size and the mouse mapped back.
#include "host/terminal/screen_cells.h"

#include <gtest/gtest.h>

#include "machine/palette.h"
#include "machine/shown_text.h"
#include "tests/host/machine_fixture.h"

namespace {

using namespace host::terminal;

class TerminalCells : public host_test::MachineTest {
protected:
    static void int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
        machine::REGS r{};
        r.x.ax = ax;
        r.x.bx = bx;
        r.x.cx = cx;
        r.x.dx = dx;
        machine::int86(0x10, &r, &r);
    }
    static void poke(int column, int row, uint16_t cell) { machine::textMemory()[row * 80 + column] = cell; }
};

TEST_F(TerminalCells, AttributeBit7BlinksOrBrightensAsTheControllerSays) {
    poke(0, 0, 0x9F41);  // 'A', bright white on blue, bit 7 set
    CellGrid grid;
    grid.resize(80, 25);
    const Placement place = textPlacement(80, 25, 80, 25);
    drawTextScreen(grid, place, ColourDepth::Ansi16, nullptr);
    EXPECT_EQ(grid.at(0, 0).ch, U'A');
    EXPECT_EQ(grid.at(0, 0).fg, 15u);
    EXPECT_EQ(grid.at(0, 0).bg, 12u);  // light blue background: no blinking after a mode set
    EXPECT_FALSE(grid.at(0, 0).blink);
    int10(0x1003, 0x0001);  // blinking on
    drawTextScreen(grid, place, ColourDepth::Ansi16, nullptr);
    EXPECT_EQ(grid.at(0, 0).bg, 4u);
    EXPECT_TRUE(grid.at(0, 0).blink);
    // At direct depth, the palette's own colours, reprogrammed ones too.
    int10(0x1000, 0x3F01);  // palette register 1 := white
    drawTextScreen(grid, place, ColourDepth::Direct, nullptr);
    EXPECT_EQ(grid.at(0, 0).bg, direct(0xFFFFFF));
    EXPECT_EQ(grid.at(0, 0).fg, direct(machine::paletteColour(15)));
}

TEST_F(TerminalCells, CodePage437ShowsItsGlyphsControlRangeIncluded) {
    poke(0, 0, 0x0701);
    poke(1, 0, 0x07C9);
    poke(2, 0, 0x07B0);
    poke(3, 0, 0x0700);
    poke(4, 0, 0x077F);
    CellGrid grid;
    grid.resize(80, 25);
    drawTextScreen(grid, textPlacement(80, 25, 80, 25), ColourDepth::Ansi16, nullptr);
    EXPECT_EQ(grid.at(0, 0).ch, U'☺');
    EXPECT_EQ(grid.at(1, 0).ch, U'╔');
    EXPECT_EQ(grid.at(2, 0).ch, U'░');
    EXPECT_EQ(grid.at(3, 0).ch, U' ');
    EXPECT_EQ(grid.at(4, 0).ch, U'⌂');
}

TEST_F(TerminalCells, TheCursorIsWhereAndAsTheCrtControllerHasIt) {
    CellGrid grid;
    grid.resize(100, 30);
    const Placement place = textPlacement(80, 25, 100, 30);
    EXPECT_EQ(place.left, 10);
    EXPECT_EQ(place.top, 2);
    int10(0x0200, 0, 0, 0x0507);  // row 5, column 7
    Cursor cursor;
    drawTextScreen(grid, place, ColourDepth::Ansi16, &cursor);
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.column, 17);
    EXPECT_EQ(cursor.row, 7);
    EXPECT_EQ(cursor.shape, CursorShape::Underline);
    int10(0x0100, 0, 0x000F);  // lines 0-15: a block
    drawTextScreen(grid, place, ColourDepth::Ansi16, &cursor);
    EXPECT_EQ(cursor.shape, CursorShape::Block);
    int10(0x0100, 0, 0x2000);  // bit 5: off
    drawTextScreen(grid, place, ColourDepth::Ansi16, &cursor);
    EXPECT_FALSE(cursor.visible);
}

struct PlaceCase {
    int termColumns, termRows;
    bool fits;
    int left, top, columns, rows;
};

TEST(TerminalPlacement, HalfBlocksKeep4To3AndNeed80x25) {
    const PlaceCase cases[] = {
        {80, 25, true, 7, 0, 66, 25},
        {79, 40, false, 0, 0, 0, 0},
        {80, 24, false, 0, 0, 0, 0},
        {200, 50, true, 33, 0, 133, 50},
        {100, 60, true, 0, 11, 100, 37},
    };
    for (const PlaceCase& c : cases) {
        const Placement p = halfBlockPlacement(c.termColumns, c.termRows);
        EXPECT_EQ(p.fits, c.fits) << c.termColumns << "x" << c.termRows;
        if (!c.fits) continue;
        EXPECT_EQ(p.left, c.left) << c.termColumns << "x" << c.termRows;
        EXPECT_EQ(p.top, c.top) << c.termColumns << "x" << c.termRows;
        EXPECT_EQ(p.columns, c.columns) << c.termColumns << "x" << c.termRows;
        EXPECT_EQ(p.rows, c.rows) << c.termColumns << "x" << c.termRows;
    }
}

TEST(TerminalPlacement, CellsMapToTheCentreOfTheirPartOfTheFrame) {
    int x = 0, y = 0;
    const Placement text = textPlacement(80, 50, 90, 50);
    cellToFrame(text, 400, 5, 0, &x, &y);  // the first cell of the screen
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 4);
    cellToFrame(text, 400, 84, 49, &x, &y);  // the last
    EXPECT_EQ(x, 636);
    EXPECT_EQ(y, 396);
    cellToFrame(text, 400, 0, 99, &x, &y);  // outside: clamped
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 396);
    const Placement blocks = halfBlockPlacement(80, 25);
    cellToFrame(blocks, 480, 7 + 33, 12, &x, &y);
    EXPECT_EQ(x, 324);
    EXPECT_EQ(y, 240);
}

TEST(TerminalColours, NearestColoursAtEachDepth) {
    EXPECT_EQ(nearestColour(0xAA5500, ColourDepth::Ansi16), 3u);  // brown is ANSI yellow
    EXPECT_EQ(nearestColour(0x5555FF, ColourDepth::Ansi16), 12u);
    EXPECT_EQ(nearestColour(0x000000, ColourDepth::Indexed256), 16u);
    EXPECT_EQ(nearestColour(0xFFFFFF, ColourDepth::Indexed256), 231u);
    EXPECT_EQ(nearestColour(0x808080, ColourDepth::Indexed256), 244u);  // a grey of the ramp
    EXPECT_EQ(nearestColour(0x123456, ColourDepth::Direct), direct(0x123456));
}

TEST(TerminalHalfBlocks, UpperAndLowerPixelRowsAreForegroundAndBackground) {
    machine::Frame frame;
    frame.width = 640;
    frame.height = 480;
    frame.pixels.assign(640 * 480, 0x0000AA);
    // The top 19 pixel rows (the first half cell of 50) red: the first
    // cell row shows red over blue.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 640; ++x) frame.pixels[size_t(y) * 640 + size_t(x)] = 0xAA0000;
    CellGrid grid;
    grid.resize(80, 25);
    const Placement place = halfBlockPlacement(80, 25);
    drawHalfBlocks(grid, place, frame, ColourDepth::Ansi16, true);
    EXPECT_EQ(grid.at(7, 0).ch, U'▀');
    EXPECT_EQ(grid.at(7, 0).fg, 1u);  // red
    EXPECT_EQ(grid.at(7, 0).bg, 4u);  // blue
    EXPECT_EQ(grid.at(7, 5).ch, U' ');
    EXPECT_EQ(grid.at(7, 5).bg, 4u);
    EXPECT_EQ(grid.at(6, 5).bg, kDefaultColour);
    // Without UTF-8, one colour a cell.
    drawHalfBlocks(grid, place, frame, ColourDepth::Ansi16, false);
    EXPECT_EQ(grid.at(7, 0).ch, U' ');
}

}  // namespace
