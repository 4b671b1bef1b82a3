// A framework application on the graphics screen: its output reaches the
// screen only through the shadow-cell writer, its text cursor is the XOR
// glyph, and the pointer leaves no trace.  After any sequence of events,
// with the pointer hidden, every cell shows exactly its shadow cell, the
// cursor's cell inverted by the cursor glyph.
#include <string>

#include "display/graphics_cursor.h"
#include "display/graphics_state.h"
#include "machine/mouse_driver.h"
#include "app_on_graphics.h"
#include "planar_screen.h"
#include "screen_against_shadow.h"
#include "tests/framework/fixture.h"

using namespace display_test;

namespace {

class GraphicsAppTest : public tvtest::AppTest {
protected:
    void SetUp() override {
        tvtest::AppTest::SetUp();
        cursorDrawnX = -1;
        cursorDrawnY = -1;
        cursorDrawnColumn = cursorDrawnRow = 0;
        ASSERT_EQ(display_test::putOnGraphicsScreen(*app), graphicsEntered);
    }
    void TearDown() override {
        tvtest::AppTest::TearDown();
        leaveGraphicsToText();
    }

    // A window with an input line holding "abc", its cursor after the text.
    TInputLine* openInputWindow() {
        auto* window = new TWindow(TRect(10, 5, 40, 12), "Entry", 1);
        input = new TInputLine(TRect(2, 2, 20, 3), 30);
        window->insert(input);
        app->deskTop->insert(window);
        char text[30] = "abc";
        input->setData(text);
        return input;
    }

    // The screen cell where the input line's cursor shows.
    TPoint inputCursorCell() const {
        return input->makeGlobal(input->cursor);
    }

    TInputLine* input = nullptr;
};

TEST_F(GraphicsAppTest, ScreenShowsTheShadowCellsAndNothingReachesTextMemory) {
    const ushort textCell = machine::textMemory()[0];
    EXPECT_EQ(TScreen::screenHeight, 30);
    EXPECT_EQ(screenAgainstShadow({}, -1), "");
    EXPECT_NE(shadowCells[0], dirtyCell) << "the menu bar was drawn";
    EXPECT_EQ(machine::textMemory()[0], textCell);
}

TEST_F(GraphicsAppTest, FocusedInputLineShowsTheCursorGlyphInsertAndOverwrite) {
    openInputWindow();
    runUntilIdle(*app);
    const TPoint at = inputCursorCell();
    EXPECT_EQ(at, makePoint(16, 8));  // after "abc", behind the line's left arrow column
    EXPECT_EQ(screenAgainstShadow(at, normalCursorGlyph), "");

    key(kbIns);  // overwrite: the block cursor
    runUntilIdle(*app);
    EXPECT_EQ(screenAgainstShadow(at, insertCursorGlyph), "");

    key(kbIns);
    key('x');
    runUntilIdle(*app);
    EXPECT_EQ(inputCursorCell(), makePoint(at.x + 1, at.y));
    EXPECT_EQ(screenAgainstShadow(inputCursorCell(), normalCursorGlyph), "");
}

// The cursor's window dragged by the mouse, a menu dropped over the cursor
// and closed again, the pointer moved across all of it: every cell is as
// its shadow says, the cursor where the view has it.  Typing a character
// has the input line place its cursor itself.
TEST_F(GraphicsAppTest, DragsMenusAndPointerLeaveNoTrace) {
    openInputWindow();
    mouse(40, 20);
    mouse(14, 8);
    press(20, 6);  // the title bar
    mouse(22, 7, mbLeftButton);
    mouse(30, 10, mbLeftButton);
    release(30, 10);
    key('x');  // takes the place of the selected text
    runUntilIdle(*app);
    EXPECT_EQ(input->owner->origin, makePoint(20, 9));
    EXPECT_EQ(inputCursorCell(), makePoint(24, 12));
    EXPECT_EQ(screenAgainstShadow(inputCursorCell(), normalCursorGlyph), "");

    key(kbF10);
    key(kbDown);  // the File menu opens over the cursor
    mouse(24, 12);
    mouse(5, 3);
    then([&] { EXPECT_EQ(screenAgainstShadow({}, -1), "") << "no cursor while the menu covers it"; });
    key(kbEsc);
    key(kbEsc);
    mouse(24, 12);
    mouse(60, 25);
    key('y');
    runUntilIdle(*app);
    EXPECT_EQ(inputCursorCell(), makePoint(25, 12));
    EXPECT_EQ(screenAgainstShadow(inputCursorCell(), normalCursorGlyph), "");
}

// The framework redraws a moved window, or the window a closed menu
// uncovered, from its buffer and then resets the cursor of the window
// itself; the cursor comes back because the group hands resetCursor on to
// its current view (TGroup::resetCursor).
TEST_F(GraphicsAppTest, CursorReturnsAfterADragAndAMenu) {
    openInputWindow();
    press(20, 6);
    mouse(30, 10, mbLeftButton);
    release(30, 10);
    runUntilIdle(*app);
    EXPECT_EQ(screenAgainstShadow(inputCursorCell(), normalCursorGlyph), "") << "after the drag";

    key(kbF10);
    key(kbDown);
    key(kbEsc);
    key(kbEsc);
    runUntilIdle(*app);
    EXPECT_EQ(screenAgainstShadow(inputCursorCell(), normalCursorGlyph), "") << "after the menu";
}

}  // namespace
