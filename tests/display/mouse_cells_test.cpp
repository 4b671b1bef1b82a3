// The mouse layer converts between driver units and cells by the cell size
// in force: pixels of a cell on the graphics screen, 8 units in text mode.
#include "bgi/graphics.h"
#include "graphics_screen.h"

using namespace display_test;

namespace {

class MouseCellsTest : public GraphicsScreenTest {
protected:
    void SetUp() override {
        GraphicsScreenTest::SetUp();
        queue = std::make_unique<TEventQueue>();  // registers the handler
    }
    void TearDown() override {
        queue.reset();
        GraphicsScreenTest::TearDown();
    }
    // The cell both the driver query and the interrupt handler report for
    // driver position (x, y); they must agree.
    static TPoint cellAt(int x, int y) {
        machine::mouseInput(x, y, 0);
        MouseEventType me{};
        THWMouse::getEvent(me);
        EXPECT_EQ(me.where, TEventQueue::curMouse.where) << x << "," << y;
        return me.where;
    }
    std::unique_ptr<TEventQueue> queue;
};

TEST_F(MouseCellsTest, PixelsBecomeCellsOfEightBySixteen) {
    ASSERT_EQ(charHeight, 16);
    struct Case {
        int x, y, column, row;
    } cases[] = {{0, 0, 0, 0}, {7, 15, 0, 0}, {8, 16, 1, 1}, {632, 464, 79, 29}, {325, 250, 40, 15}};
    for (const Case& c : cases) EXPECT_EQ(cellAt(c.x, c.y), makePoint(c.column, c.row)) << c.x << "," << c.y;
    // The range ends at the top-left pixel of the last cell.
    EXPECT_EQ(cellAt(639, 479), makePoint(79, 29));
    EXPECT_EQ(machine::mouseDriverState().x, 632);
    EXPECT_EQ(machine::mouseDriverState().y, 464);
}

// On the 350-line screen a cell is 14 pixels high; back in text mode the
// same code divides by 8 (the host's 16-pixel text rows are 8 driver units).
TEST_F(MouseCellsTest, FollowsTheCellSizeAcrossModes) {
    ASSERT_EQ(enterGraphics(VGA, VGAMED), graphicsEntered);
    EXPECT_EQ(cellAt(13, 13), makePoint(1, 0));
    EXPECT_EQ(cellAt(16, 14), makePoint(2, 1));
    EXPECT_EQ(cellAt(639, 349), makePoint(79, 24));
    EXPECT_EQ(machine::mouseDriverState().y, 24 * 14);

    leaveGraphicsToText();
    THWMouse::setRange(79, 24);
    EXPECT_EQ(cellAt(8 * 10 + 7, 16 * 5 + 15), makePoint(10, 5));
    EXPECT_EQ(machine::mouseDriverState().y, 5 * 8 + 7);
}

TEST_F(MouseCellsTest, ButtonChangesAreRecordedInCells) {
    machine::mouseInput(100, 200, 0);
    machine::mouseInput(100, 200, 1);
    TEvent e{};
    for (int i = 0; i < 4 && e.what != evMouseDown; ++i) TEventQueue::getMouseEvent(e);
    ASSERT_EQ(e.what, evMouseDown);
    EXPECT_EQ(e.mouse.where, makePoint(12, 12));
}

}  // namespace
