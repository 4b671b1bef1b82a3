/*
 * Checks which cells of the shadow buffer markCellsDirty sets to dirtyCell, for filled rectangles
 * and for borders alone. The fixture first fills the buffer with one ordinary value and a test
 * then marks a rectangle. map turns a part of the buffer into text to compare, while dirtyCount
 * goes over the whole screen and so also catches marks outside that part.
 */
#include <string>
#include <vector>

#include "graphics_screen.h"

using namespace display_test;

namespace {

class DirtyCellsTest : public GraphicsScreenTest {
protected:
    void SetUp() override {
        GraphicsScreenTest::SetUp();
        // The fill must differ from dirtyCell, or cells would count as marked before the test
        // starts.
        for (int i = 0; i < TScreen::screenWidth * TScreen::screenHeight; ++i) shadowCells[i] = 0x1F41;
    }
    // Rows of the shadow buffer, '#' for a dirty cell, from (left, top).
    static std::vector<std::string> map(int left, int top, int width, int height) {
        std::vector<std::string> rows;
        for (int r = top; r < top + height; ++r) {
            std::string line;
            for (int c = left; c < left + width; ++c) line += shadow(c, r) == dirtyCell ? '#' : '.';
            rows.push_back(line);
        }
        return rows;
    }
    static int dirtyCount() {
        int n = 0;
        for (int i = 0; i < TScreen::screenWidth * TScreen::screenHeight; ++i) n += shadowCells[i] == dirtyCell;
        return n;
    }
};

using Map = std::vector<std::string>;

TEST_F(DirtyCellsTest, BothCornersAreInclusive) {
    // Columns 2-5 and rows 1-3 make 4 x 3 = 12 cells; an exclusive lower-right corner would give 3
    // x 2 = 6.
    markCellsDirty(TRect(2, 1, 5, 3), False);
    EXPECT_EQ(map(0, 0, 8, 5), (Map{"........", "..####..", "..####..", "..####..", "........"}));
    EXPECT_EQ(dirtyCount(), 12);
}

TEST_F(DirtyCellsTest, FrameModeMarksOnlyTheBorder) {
    markCellsDirty(TRect(1, 0, 6, 4), True);
    EXPECT_EQ(map(0, 0, 8, 6), (Map{".######.", ".#....#.", ".#....#.", ".#....#.", ".######.", "........"}));
}

TEST_F(DirtyCellsTest, FrameModeOfOneColumnOrOneRow) {
    markCellsDirty(TRect(2, 0, 2, 3), True);
    markCellsDirty(TRect(4, 1, 7, 1), True);
    EXPECT_EQ(map(0, 0, 9, 5), (Map{"..#......", "..#.####.", "..#......", "..#......", "........."}));
}

TEST_F(DirtyCellsTest, ClampedToTheScreen) {
    markCellsDirty(TRect(-3, -2, 1, 1), False);
    EXPECT_EQ(map(0, 0, 3, 3), (Map{"##.", "##.", "..."}));
    // Only columns 78-79 and rows 28-29 are on the screen: 4 cells, 8 with those of the first
    // corner.
    markCellsDirty(TRect(78, 28, 85, 40), False);
    EXPECT_EQ(map(77, 27, 3, 3), (Map{"...", ".##", ".##"}));
    EXPECT_EQ(dirtyCount(), 8);
}

// The border drawn is that of the on-screen part.
TEST_F(DirtyCellsTest, FrameModeClampsBeforeChoosingTheBorder) {
    markCellsDirty(TRect(-2, -2, 3, 3), True);
    EXPECT_EQ(map(0, 0, 5, 5), (Map{"####.", "#..#.", "#..#.", "####.", "....."}));
}

TEST_F(DirtyCellsTest, RectangleOffTheScreenMarksNothing) {
    // The last rectangle is on the screen but ends at column 4, left of its start at 5, so it is
    // empty even with inclusive corners.
    for (const TRect& r : {TRect(80, 0, 90, 5), TRect(-9, -9, -1, -1), TRect(0, 30, 10, 35), TRect(5, 5, 4, 6)})
        markCellsDirty(r, False);
    EXPECT_EQ(dirtyCount(), 0);
}

TEST_F(DirtyCellsTest, WithoutShadowBufferDoesNothing) {
    leaveGraphicsToText();
    markCellsDirty(TRect(0, 0, 79, 29), False);  // must not touch a freed buffer
    EXPECT_EQ(shadowCells, nullptr);
}

}  // namespace
