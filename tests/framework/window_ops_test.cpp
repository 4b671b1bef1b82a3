// Windows moved, resized, zoomed, closed and cycled, by keyboard and by
// mouse, on the running application.
#include "tests/framework/fixture.h"

#include "machine/timer.h"

namespace {

using namespace tvtest;

// Each test queues keyboard or mouse input against one open window, lets the application run until
// idle, then checks the bounds and the screen cells. Checks that must happen in the middle of a
// drag are queued between the inputs with then(), because the drag has already ended when
// runUntilIdle returns.
class WindowOpsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Desktop (10, 5)-(40, 15): screen columns 10..39, rows 6..15.
        w = new FilledWindow(TRect(10, 5, 40, 15), "Win", 1, 'w');
        app->insertWindow(w);
        // Idle time also updates the status line, so the tests start from a settled screen.
        runUntilIdle(*app);
    }
    // Desktop coordinates: the menu bar takes screen row 0, so desktop row 5 is row 6 for cell()
    // and the mouse.
    TRect bounds() const { return w->getBounds(); }
    // The desktop owns the window once it is inserted. Closing destroys it, so tests that close it
    // look at deskTop->current and the screen instead.
    TWindow* w = nullptr;
};

TEST_F(WindowOpsTest, CtrlF5MovesWithArrowsAndEnterKeepsIt) {
    key(kbCtrlF5);
    then([&] {
        EXPECT_TRUE(w->getState(sfDragging));
        EXPECT_EQ(cell(10, 6), 0xDA | 0x1A << 8) << "dragging look: single line, bright";
    });
    keys({kbRight, kbRight, kbRight, kbDown, kbDown, kbEnter});
    runUntilIdle(*app);
    // Three steps right and two down take (10, 5) to (13, 7), with the size still 30 x 10.
    EXPECT_EQ(bounds(), TRect(13, 7, 43, 17));
    EXPECT_FALSE(w->getState(sfDragging));
    EXPECT_EQ(cell(13, 8), 0xC9 | 0x1F << 8);
    EXPECT_EQ(cell(10, 6), 0xB0 | 0x71 << 8) << "the old place is desktop again";
}

TEST_F(WindowOpsTest, ShiftArrowsResizeAndEscRestores) {
    key(kbCtrlF5);
    key(kbRight, kbLeftShift);
    key(kbRight, kbLeftShift);
    key(kbDown, kbLeftShift);
    then([&] { EXPECT_EQ(bounds(), TRect(10, 5, 42, 16)); });
    key(kbEsc);
    runUntilIdle(*app);
    EXPECT_EQ(bounds(), TRect(10, 5, 40, 15));
}

TEST_F(WindowOpsTest, KeyboardDragStaysWithinTheLimits) {
    key(kbCtrlF5);
    keys({kbPgUp, kbHome});
    then([&] { EXPECT_EQ(bounds().a, makePoint(0, 0)); });
    key(kbUp);  // the desktop's top is a hard limit for windows
    key(kbEnd);
    key(kbPgDn);
    key(kbEnter);
    runUntilIdle(*app);
    // End and PgDn put the far corner at the desktop's 80 x 23 limit: 80 - 30 = 50 and 23 - 10 =
    // 13.
    EXPECT_EQ(bounds(), TRect(50, 13, 80, 23));
}

TEST_F(WindowOpsTest, ResizeStopsAtTheMinimumSize) {
    key(kbCtrlF5);
    // Unlimited, these steps would shrink 30 x 10 to 10 x 2, so the minimum has to stop both
    // directions.
    for (int i = 0; i < 20; ++i) key(kbLeft, kbLeftShift);
    for (int i = 0; i < 8; ++i) key(kbUp, kbLeftShift);
    key(kbEnter);
    runUntilIdle(*app);
    EXPECT_EQ(w->size, minWinSize);
}

TEST_F(WindowOpsTest, F5ZoomsToTheDesktopAndBack) {
    key(kbF5);
    runUntilIdle(*app);
    EXPECT_EQ(bounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(cell(0, 1), 0xC9 | 0x1F << 8);
    EXPECT_EQ(text(75, 1, 3), "[\x12]") << "the unzoom icon";
    key(kbF5);
    runUntilIdle(*app);
    EXPECT_EQ(bounds(), TRect(10, 5, 40, 15));
    EXPECT_EQ(text(35, 6, 3), "[\x18]");
    EXPECT_EQ(cell(0, 1), 0xB0 | 0x71 << 8);
}

TEST_F(WindowOpsTest, AltF3ClosesTheWindow) {
    key(kbAltF3);
    runUntilIdle(*app);
    EXPECT_EQ(TProgram::deskTop->current, nullptr);
    EXPECT_EQ(cell(10, 6), 0xB0 | 0x71 << 8);
    // Column 41 is the outer of the two shadow columns right of the window.
    EXPECT_EQ(cell(41, 10), 0xB0 | 0x71 << 8) << "its shadow went too";
    EXPECT_FALSE(TView::commandEnabled(cmClose));
}

TEST_F(WindowOpsTest, F6AndAltNumberSelectWindows) {
    auto* second = new FilledWindow(TRect(20, 8, 50, 18), "Two", 2, '2');
    app->insertWindow(second);
    EXPECT_EQ(TProgram::deskTop->current, second);
    key(kbF6);
    runUntilIdle(*app);
    EXPECT_EQ(TProgram::deskTop->current, w);
    EXPECT_EQ(TProgram::deskTop->first(), w) << "brought to the front";
    // Cell (25, 10) is inside both windows, so its character tells which one is in front.
    EXPECT_EQ(cell(25, 10), 'w' | 0x17 << 8);
    key(kbAlt2);
    runUntilIdle(*app);
    EXPECT_EQ(TProgram::deskTop->current, second);
    EXPECT_EQ(cell(25, 10), '2' | 0x17 << 8);
}

TEST_F(WindowOpsTest, DraggingTheTitleMovesTheWindow) {
    press(20, 6);
    mouse(22, 7, mbLeftButton);
    then([&] {
        EXPECT_EQ(bounds().a, makePoint(10, 5)) << "the window waits for the release";
        EXPECT_EQ(cell(12, 7), 0xDA | 0x1A << 8) << "an outline follows the mouse";
    });
    mouse(25, 9, mbLeftButton);
    release(25, 9);
    runUntilIdle(*app);
    // The window moves by the mouse's whole travel, (20, 6) to (25, 9): five columns and three
    // rows.
    EXPECT_EQ(bounds(), TRect(15, 8, 45, 18));
    EXPECT_EQ(cell(15, 9), 0xC9 | 0x1F << 8);
    EXPECT_EQ(cell(10, 6), 0xB0 | 0x71 << 8);
}

TEST_F(WindowOpsTest, MouseDragKeepsARowInsideAndTheTopLimit) {
    press(20, 6);
    mouse(20, 0, mbLeftButton);  // above the desktop
    mouse(79, 24, mbLeftButton);
    release(79, 24);
    runUntilIdle(*app);
    // At least one column and row stay inside the desktop's extent.
    EXPECT_EQ(bounds().a, makePoint(69, 22));
}

TEST_F(WindowOpsTest, DraggingTheCornerResizes) {
    press(39, 15);
    mouse(44, 17, mbLeftButton);
    release(44, 17);
    runUntilIdle(*app);
    EXPECT_EQ(bounds(), TRect(10, 5, 45, 17));
    EXPECT_EQ(cell(44, 17), 0xD9 | 0x1A << 8);
    press(44, 17);
    // This travel of -33 columns and -10 rows would leave 2 x 2 of the 35 x 12 window.
    mouse(11, 7, mbLeftButton);
    release(11, 7);
    runUntilIdle(*app);
    EXPECT_EQ(w->size, minWinSize);
}

TEST_F(WindowOpsTest, ClickOnTheZoomIconZooms) {
    // The icon spans columns 35 to 37, and its middle cell is clicked.
    click(36, 6);
    runUntilIdle(*app);
    EXPECT_EQ(bounds(), TRect(0, 0, 80, 23));
}

TEST_F(WindowOpsTest, DoubleClickOnTheTitleZooms) {
    click(20, 6);
    // The short gap keeps both clicks within one double click.
    ticks(2);
    click(20, 6);
    runUntilIdle(*app);
    EXPECT_EQ(bounds(), TRect(0, 0, 80, 23));
}

TEST_F(WindowOpsTest, CloseIconActsOnReleaseOverIt) {
    press(13, 6);
    mouse(20, 10, mbLeftButton);
    release(20, 10);
    runUntilIdle(*app);
    EXPECT_EQ(TProgram::deskTop->current, w) << "released elsewhere: still open";
    click(13, 6);
    runUntilIdle(*app);
    EXPECT_EQ(TProgram::deskTop->current, nullptr);
    EXPECT_EQ(cell(13, 6), 0xB0 | 0x71 << 8);
}

TEST_F(WindowOpsTest, ClickOnABackWindowBringsItToTheFront) {
    auto* second = new FilledWindow(TRect(20, 8, 50, 18), "Two", 2, '2');
    app->insertWindow(second);
    // Only the back window has this cell: the front one starts at column 20 and row 9.
    click(12, 8);
    runUntilIdle(*app);
    EXPECT_EQ(TProgram::deskTop->current, w);
    EXPECT_EQ(cell(10, 6), 0xC9 | 0x1F << 8);
    EXPECT_EQ(cell(30, 10), 'w' | 0x17 << 8);
}

}  // namespace
