/*
 * Switches the machine between text and graphics for several adapters and checks that everything
 * depending on the mode agrees: the BIOS mode byte, the cell size, the screen size in cells, the
 * font and the shadow buffer. Each test calls start first, which resets the machine with one
 * adapter and then resumes the mouse layer. The mouse also serves as a probe, since the position
 * where the driver stops it shows which cell size the range was computed with.
 */
#include <string>

#include <gtest/gtest.h>

#include "bgi/graphics.h"
#include "display/graphics_state.h"
#include "framework/tv.h"
#include "machine/bios.h"
#include "machine/mouse_driver.h"
#include "planar_screen.h"

using namespace display_test;

namespace {

class ScreenModeTest : public ::testing::Test {
protected:
    void start(machine::Adapter adapter) {
        resetMachine(adapter);
        THWMouse::resume();
    }
    void TearDown() override {
        leaveGraphicsToText();
        THWMouse::suspend();
    }
    // The BIOS data area keeps the current video mode in the byte at 0040:0049, so this does not
    // depend on the display code's own globals.
    static int biosMode() { return machine::peekb(0x40, 0x49); }
};

TEST_F(ScreenModeTest, CellGeometryFollowsTheModeKernelSets) {
    // In each row pixelRows / height gives rows: 480 / 16 = 30, 350 / 14 = 25, 200 / 8 = 25.
    struct Case {
        const char* name;
        machine::Adapter adapter;
        int driver, mode;
        int biosMode, pixelRows, height, rows;
    } cases[] = {
        {"VGA detect", machine::Adapter::VGA, DETECT, 0, 0x12, 480, 16, 30},
        {"VGAHI", machine::Adapter::VGA, VGA, VGAHI, 0x12, 480, 16, 30},
        {"VGAMED", machine::Adapter::VGA, VGA, VGAMED, 0x10, 350, 14, 25},
        {"VGALO", machine::Adapter::VGA, VGA, VGALO, 0x0E, 200, 8, 25},
        {"EGA detect", machine::Adapter::EGA, DETECT, 0, 0x10, 350, 14, 25},
        {"EGALO", machine::Adapter::EGA, EGA, EGALO, 0x0E, 200, 8, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.adapter);
        ASSERT_EQ(enterGraphics(c.driver, c.mode), graphicsEntered);
        EXPECT_EQ(biosMode(), c.biosMode);
        EXPECT_EQ(graphicsMode, 1);
        EXPECT_EQ(graphicsOutput, 1);
        EXPECT_EQ(charWidth, 8);
        EXPECT_EQ(charHeight, c.height);
        EXPECT_EQ(maxCol, 79);
        EXPECT_EQ(maxRow, c.rows - 1);
        EXPECT_EQ(TScreen::screenWidth, 80);
        EXPECT_EQ(TScreen::screenHeight, c.rows);
        EXPECT_EQ(videoSegment, 0xA000);
        EXPECT_EQ(fontTable, machine::romFont(c.height));
        ASSERT_NE(shadowCells, nullptr);
        for (int i = 0; i < 80 * c.rows; ++i) ASSERT_EQ(shadowCells[i], dirtyCell) << "cell " << i;

        // The pointer cannot leave the top-left pixel of the last cell.
        machine::mouseInput(639, c.pixelRows - 1, 0);
        EXPECT_EQ(machine::mouseDriverState().x, 79 * 8);
        EXPECT_EQ(machine::mouseDriverState().y, (c.rows - 1) * c.height);
        // The next case resets the machine, so this one is closed here as TearDown would do it;
        // TearDown still covers an assertion that returns early.
        leaveGraphicsToText();
        THWMouse::suspend();
    }
}

TEST_F(ScreenModeTest, LeavingRestoresTextModeAndEightByEightCells) {
    start(machine::Adapter::VGA);
    ASSERT_EQ(enterGraphics(DETECT, 0), graphicsEntered);
    leaveGraphics(3);
    EXPECT_EQ(biosMode(), 3);
    EXPECT_EQ(graphicsMode, 0);
    EXPECT_EQ(graphicsOutput, 0);
    EXPECT_EQ(shadowCells, nullptr);
    EXPECT_EQ(charWidth, 8);
    EXPECT_EQ(charHeight, 8);
    EXPECT_EQ(TScreen::screenWidth, 80);
    EXPECT_EQ(TScreen::screenHeight, 25);
    // The cell size is back to the driver's text units: a range in cells
    // comes out as 8 units per cell.
    THWMouse::setRange(79, 24);
    // In text mode pixel row 399 is driver unit 199, which the range cuts to 24 * 8 = 192.
    machine::mouseInput(639, 399, 0);
    EXPECT_EQ(machine::mouseDriverState().x, 79 * 8);
    EXPECT_EQ(machine::mouseDriverState().y, 24 * 8);
}

TEST_F(ScreenModeTest, EnteringAgainGivesAFreshBuffer) {
    start(machine::Adapter::VGA);
    ASSERT_EQ(enterGraphics(DETECT, 0), graphicsEntered);
    // Fills all 2400 cells of the 30-row screen, so old contents carried into the next mode would
    // show.
    for (int i = 0; i < 80 * 30; ++i) shadowCells[i] = 0x0741;
    ASSERT_EQ(enterGraphics(VGA, VGAMED), graphicsEntered);
    EXPECT_EQ(TScreen::screenHeight, 25);
    for (int i = 0; i < 80 * 25; ++i) ASSERT_EQ(shadowCells[i], dirtyCell) << "cell " << i;
}

TEST_F(ScreenModeTest, KernelFailureLeavesTheScreenUnchanged) {
    start(machine::Adapter::EGA);
    // A BIOS mode set clears text memory, so this cell also reveals a switch to graphics and back,
    // which the mode byte alone would hide.
    machine::textMemory()[0] = 0x1E41;
    ASSERT_EQ(enterGraphics(VGA, VGAHI), graphicsFailed);  // no VGA on an EGA card
    EXPECT_EQ(biosMode(), 3);
    EXPECT_EQ(machine::textMemory()[0], 0x1E41);
    EXPECT_EQ(graphicsMode, 0);
    EXPECT_EQ(shadowCells, nullptr);
}

TEST_F(ScreenModeTest, AdapterWithoutEgaOrVgaEndsInTextMode) {
    start(machine::Adapter::CGA);
    // Only the end state counts here; text memory need not survive the attempt.
    ASSERT_EQ(enterGraphics(DETECT, 0), graphicsFailed);
    EXPECT_EQ(biosMode(), 3);
    EXPECT_EQ(graphicsMode, 0);
    EXPECT_EQ(graphicsOutput, 0);
    EXPECT_EQ(shadowCells, nullptr);
    EXPECT_EQ(charHeight, 8);
    EXPECT_EQ(TScreen::screenHeight, 25);
}

}  // namespace
