/*
 * Checks the text cursor that is drawn by XORing a glyph over a cell of the graphics screen. Cells
 * written through writeCells give the cursor known ground; showing it, moving it and hiding it
 * must then put the old cell back from the shadow buffer. That restore is skipped when the shadow
 * cell is dirty, lies outside the current grid or has no buffer. The last drawn position is kept
 * in globals, which link one call to the next.
 */
#include "display/graphics_cursor.h"

#include "display/cell_writer.h"
#include "graphics_screen.h"

using namespace display_test;

namespace {

class GraphicsCursorTest : public GraphicsScreenTest {
protected:
    void SetUp() override {
        GraphicsScreenTest::SetUp();
        // The position globals survive from test to test; -1 means that no cursor has been drawn
        // yet.
        cursorDrawnX = -1;  // as at start-up
        cursorDrawnY = -1;
        cursorDrawnColumn = cursorDrawnRow = 0;
        for (int c = 0; c < 6; ++c) writeCells(static_cast<int16_t>(10 + c), 4, 1, &line[c], 0);
    }
    // Entry i stands in column 10 + i of row 4. Each value packs character, foreground and
    // background: 'i' in 14 on 1 is 0x1E69.
    const uint16_t line[6] = {cell('i', 14, 1), cell('n', 14, 1), cell('p', 14, 1),
                              cell('u', 14, 1), cell('t', 14, 1), cell(' ', 14, 1)};
};

TEST_F(GraphicsCursorTest, NormalCursorInvertsTheUnderscoreRowsOfItsCell) {
    showGraphicsCursor(11, 4, false);
    // Inverting is XOR with 15, which swaps these two colours: 14 becomes 1 and 1 becomes 14.
    expectCellShows(11, 4, line[1], normalCursorGlyph);
    expectCellShows(10, 4, line[0]);
    expectCellShows(12, 4, line[2]);
    EXPECT_EQ(cursorDrawnX, 11 * 8);
    EXPECT_EQ(cursorDrawnY, 4 * 16);
    // Ordinary glyph drawing shares the raster function, so the cursor must not leave it at XOR.
    EXPECT_EQ(glyphRasterOp, rasterReplace);
    expectDefaultRegisters();
    EXPECT_EQ(machine::mouseDriverState().hideCounter, 0);
}

TEST_F(GraphicsCursorTest, InsertCursorInvertsTheWholeCell) {
    showGraphicsCursor(11, 4, false);
    // The underscore is still on the screen here. XORing the block straight over it would turn
    // those rows back to plain, so the cell has to be restored first.
    showGraphicsCursor(11, 4, true);
    expectCellShows(11, 4, line[1], insertCursorGlyph);
}

TEST_F(GraphicsCursorTest, MovingRestoresTheOldCellAndInvertsTheNew) {
    showGraphicsCursor(11, 4, false);
    showGraphicsCursor(12, 4, false);
    expectCellShows(11, 4, line[1]);
    expectCellShows(12, 4, line[2], normalCursorGlyph);
}

TEST_F(GraphicsCursorTest, ResettingWithoutChangeKeepsTheScreen) {
    showGraphicsCursor(13, 4, true);
    const Picture once = snapshot(480);
    // A second XOR alone would erase the cursor; the same picture results only if the cell is
    // restored before the glyph is drawn again.
    showGraphicsCursor(13, 4, true);
    EXPECT_EQ(differences(once, snapshot(480)), "");
}

TEST_F(GraphicsCursorTest, HidingPutsThePlainCellBack) {
    showGraphicsCursor(14, 4, true);
    hideGraphicsCursor();
    expectCellShows(14, 4, line[4]);
    EXPECT_EQ(machine::mouseDriverState().hideCounter, 0);
}

// A cell that graphic painting covered since the cursor was drawn keeps the
// painting when the cursor goes away or moves on.
TEST_F(GraphicsCursorTest, DirtyCellUnderTheCursorIsNotRedrawn) {
    for (bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "hide");
        showGraphicsCursor(12, 4, false);
        markCellsDirty(TRect(12, 4, 12, 4), False);
        // The pixels are set directly, so the shadow cell knows nothing of them and a redraw from
        // it would wipe out colour 13.
        for (int y = 4 * 16; y < 5 * 16; ++y)
            for (int x = 12 * 8; x < 13 * 8; ++x) setPixel(x, y, 13);
        if (move) {
            showGraphicsCursor(15, 4, false);
            expectCellShows(15, 4, line[5], normalCursorGlyph);
            hideGraphicsCursor();
        } else {
            hideGraphicsCursor();
        }
        for (int y = 4 * 16; y < 5 * 16; ++y)
            for (int x = 12 * 8; x < 13 * 8; ++x) ASSERT_EQ(pixel(x, y), 13) << x << "," << y;
        // Writes the cell anew so that the second pass starts from plain text instead of the
        // painting.
        writeCells(12, 4, 1, &line[2], 0);
    }
}

TEST_F(GraphicsCursorTest, FirstHideAfterStartUpRedrawsNothing) {
    // The pattern differs from what the shadow cells hold, so redrawing a cell would show up in
    // the comparison.
    paintPattern(480);
    const Picture before = snapshot(480);
    hideGraphicsCursor();
    EXPECT_EQ(differences(before, snapshot(480)), "");
    EXPECT_EQ(cursorDrawnX, -1);
}

// Re-entering graphics mode gives a zero-filled buffer: the cursor's old
// cell counts as dirty, so its first restore draws nothing on the fresh screen.
TEST_F(GraphicsCursorTest, AfterModeSwitchTheOldCursorCellIsLeftAlone) {
    showGraphicsCursor(11, 29, true);
    ASSERT_EQ(enterGraphics(0, 0), graphicsEntered);
    paintPattern(480);
    const Picture fresh = snapshot(480);
    hideGraphicsCursor();
    EXPECT_EQ(differences(fresh, snapshot(480)), "");
    EXPECT_EQ(cursorDrawnX, 11 * 8) << "the last position is kept";
}

TEST_F(GraphicsCursorTest, CursorBeyondASmallerGridIsNotRestored) {
    // Row 29 exists only in the 30-row grid: its index 29 * 80 + 5 = 2325 lies beyond the 25 * 80
    // = 2000 cells of the next mode.
    showGraphicsCursor(5, 29, false);
    ASSERT_EQ(enterGraphics(9, 1), graphicsEntered);  // 640 x 350: 25 rows
    ASSERT_EQ(TScreen::screenHeight, 25);
    // Filled cells no longer count as dirty, so dirtiness cannot be what keeps a cell in this
    // column from being redrawn.
    for (int r = 0; r < 25; ++r) shadow(5, r) = cell('o', 7, 0);
    const Picture before = snapshot(350);
    hideGraphicsCursor();  // must not read past the 25-row buffer
    EXPECT_EQ(differences(before, snapshot(350)), "");
}

TEST_F(GraphicsCursorTest, WithoutShadowBufferNothingIsDrawnOrRecorded) {
    leaveGraphicsToText();
    // Setting the mode through the BIOS gives a graphics screen without the shadow buffer that
    // enterGraphics would set up.
    setBiosMode(0x12);
    graphicsOutput = 1;  // as before the first screen mode is set
    paintPattern(480);
    const Picture before = snapshot(480);
    showGraphicsCursor(3, 3, true);
    hideGraphicsCursor();
    EXPECT_EQ(differences(before, snapshot(480)), "");
    EXPECT_EQ(cursorDrawnX, -1);
}

}  // namespace
