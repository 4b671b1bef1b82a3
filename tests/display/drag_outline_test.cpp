// Windows dragged with the mouse: an outline of four thin views follows the
// mouse over the window's border cells while the window stays; on release
// the window moves or is resized once, to where the outline was, and the
// outline leaves no trace.  The drag pointer shows only while the button is
// held.  Text mode first, then the graphics screen.
#include <string>

#include "app_on_graphics.h"
#include "display/drag_outline.h"
#include "display/graphics_state.h"
#include "mouse/drag_shapes.h"
#include "tests/framework/fixture.h"
#include "tests/mouse/pointer_pixels.h"

namespace {

using namespace tvtest;

constexpr ushort outlineAttr = 0x1A;  // a blue window's passive frame 17h, bright green on it

// A text cell has the character in its low byte and the attribute in its high byte. The shift
// binds tighter than the or, so 0xDA gives 0x1ADA.
ushort outlineCell(uchar ch) { return ushort(ch | outlineAttr << 8); }

// Counts what the drag does to it.
class CountingWindow : public FilledWindow {
public:
    // TWindowInit is a virtual base of the framework's window, so the most derived class has to
    // construct it itself.
    CountingWindow(const TRect& r) : TWindowInit(&TWindow::initFrame), FilledWindow(r, "Win", 1, 'w') {}
    void draw() override {
        ++draws;
        FilledWindow::draw();
    }
    void changeBounds(const TRect& bounds) override {
        ++boundsChanges;
        FilledWindow::changeBounds(bounds);
    }
    int draws = 0;
    int boundsChanges = 0;
};

// Screen rectangle (lower-right exclusive) whose border cells are the outline.
struct Border {
    int left, top, right, bottom;
};

// Puts one counted window on the desktop in text mode. Window bounds are in desktop coordinates,
// while cell and Border use screen coordinates, one row further down because the desktop starts at
// screen row 1.
class DragOutlineTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The shapes are globals that GraphicsDragTest replaces. Saving them here, before a
        // derived SetUp goes on, lets TearDown put back what was there before the test.
        savedMove = dragMoveShape;
        savedResize = dragResizeShape;
        // Desktop (10, 5)-(40, 15): screen columns 10..39, rows 6..15.
        w = new CountingWindow(TRect(10, 5, 40, 15));
        app->insertWindow(w);
        runUntilIdle(*app);
        // Inserting the window draws it, so the counters start from zero only after the
        // application has become idle.
        w->draws = w->boundsChanges = 0;
    }
    void TearDown() override {
        dragMoveShape = savedMove;
        dragResizeShape = savedResize;
        AppTest::TearDown();
    }

    // The cells of text memory that do not show the outline `b`: "" when
    // all its border cells do.
    static std::string outlineMisses(Border b) {
        std::string out;
        // Compares character and attribute together, so the right line in the wrong colour is a
        // miss too. Misses are collected as "column,row" instead of stopping at the first one, so
        // a failure prints the whole shape of the error.
        auto expect = [&](int col, int row, uchar ch) {
            if (cell(col, row) != outlineCell(ch)) out += std::to_string(col) + "," + std::to_string(row) + " ";
        };
        expect(b.left, b.top, 0xDA);
        expect(b.right - 1, b.top, 0xBF);
        expect(b.left, b.bottom - 1, 0xC0);
        expect(b.right - 1, b.bottom - 1, 0xD9);
        // The corners have been checked above, so both loops leave out the first and last cell of
        // an edge.
        for (int col = b.left + 1; col < b.right - 1; ++col) {
            expect(col, b.top, 0xC4);
            expect(col, b.bottom - 1, 0xC4);
        }
        for (int row = b.top + 1; row < b.bottom - 1; ++row) {
            expect(b.left, row, 0xB3);
            expect(b.right - 1, row, 0xB3);
        }
        return out;
    }

    static std::string screenText() {
        // The full cell values go in, not just the characters, so a cell left in the outline's
        // colour is noticed as well.
        std::string all;
        for (int row = 0; row < TScreen::screenHeight; ++row)
            for (int col = 0; col < TScreen::screenWidth; ++col) all += std::to_string(cell(col, row)) + " ";
        return all;
    }

    // What is on the screen is what a full redraw puts there: nothing of the
    // outline is left over.
    void expectNoTrace() {
        const std::string before = screenText();
        app->redraw();
        EXPECT_EQ(screenText(), before);
    }

    TRect bounds() const { return w->getBounds(); }

    CountingWindow* w = nullptr;
    TPointerShape savedMove{}, savedResize{};
};

TEST_F(DragOutlineTest, OutlineFollowsTheMouseAndTheWindowMovesOnceOnRelease) {
    press(20, 6);  // the title bar
    // The mouse has gone 2 columns right and 1 row down since the press. The window at (10, 5)
    // would move to (12, 6) on the desktop, which is screen row 7: hence the border {12, 7, 42,
    // 17} below.
    mouse(22, 7, mbLeftButton);
    then([&] {
        EXPECT_EQ(bounds(), TRect(10, 5, 40, 15)) << "the window waits for the release";
        EXPECT_EQ(outlineMisses({12, 7, 42, 17}), "");
        EXPECT_EQ(ch(20, 10), 'w') << "only the border cells are the outline's";
        EXPECT_EQ(w->boundsChanges, 0);
    });
    mouse(25, 9, mbLeftButton);
    then([&] {
        EXPECT_EQ(outlineMisses({15, 9, 45, 19}), "");
        EXPECT_EQ(ch(12, 7), 'w') << "the window is back where the outline was";
        // The window's shadow lies 2 columns right of it and 1 row below, on columns 12-41 and
        // rows 7-16. This cell is the shadow's last one and was also the lower-right corner of the
        // first outline, so it shows that uncovering restores shadowed desktop.
        EXPECT_EQ(cell(41, 16), 0xB0 | 0x08 << 8) << "and the window's shadow on the desktop";
    });
    release(25, 9);
    runUntilIdle(*app);
    EXPECT_EQ(bounds(), TRect(15, 8, 45, 18));
    EXPECT_EQ(w->boundsChanges, 1);
    EXPECT_EQ(cell(15, 9), 0xC9 | 0x1F << 8) << "its own frame, active again";
    expectNoTrace();
}

TEST_F(DragOutlineTest, ClickOnTheTitleShowsTheOutlineOnlyWhileTheButtonIsDown) {
    press(20, 6);
    then([&] {
        EXPECT_EQ(outlineMisses({10, 6, 40, 16}), "") << "over the window's title, too";
    });
    release(20, 6);
    runUntilIdle(*app);
    EXPECT_EQ(bounds(), TRect(10, 5, 40, 15));
    // moveGrow goes through locate, which calls changeBounds only for a rectangle that differs
    // from the current one.
    EXPECT_EQ(w->boundsChanges, 0) << "moveGrow got the window's own place back";
    EXPECT_NE(line(6).find("Win"), std::string::npos);
    expectNoTrace();
}

TEST_F(DragOutlineTest, ResizeStopsAtTheMinimumAndMovesPastItRedrawNothing) {
    press(39, 15);  // the lower-right corner
    // The corner goes from (39, 15) to (44, 17), which makes the window 30 + 5 by 10 + 2 cells.
    // The origin stays, so the border ends before column 45 and row 18.
    mouse(44, 17, mbLeftButton);
    then([&] { EXPECT_EQ(outlineMisses({10, 6, 45, 18}), ""); });
    mouse(11, 7, mbLeftButton);
    // Declared outside the steps because the first one writes it and a later one compares with it.
    int drawsAtMinimum = 0;
    then([&] {
        EXPECT_EQ(outlineMisses({10, 6, 10 + minWinSize.x, 6 + minWinSize.y}), "");
        EXPECT_EQ(w->size, makePoint(30, 10)) << "the window keeps its size meanwhile";
        drawsAtMinimum = w->draws;
    });
    // The size asked for was already 2 by 2 at (11, 7), and these positions ask for still less.
    // Clamped to minWinSize they give the same rectangle again, so the outline has no reason to
    // move.
    mouse(5, 3, mbLeftButton);
    mouse(3, 2, mbLeftButton);
    then([&] {
        EXPECT_EQ(w->draws, drawsAtMinimum) << "the outline did not move, so nothing under it was redrawn";
        EXPECT_EQ(outlineMisses({10, 6, 10 + minWinSize.x, 6 + minWinSize.y}), "");
    });
    release(3, 2);
    runUntilIdle(*app);
    EXPECT_EQ(w->size, minWinSize);
    EXPECT_EQ(w->origin, makePoint(10, 5));
    EXPECT_EQ(w->boundsChanges, 1);
    expectNoTrace();
}

TEST_F(DragOutlineTest, DraggedOutOfTheDesktopTheOutlineStopsWhereTheWindowWill) {
    press(20, 6);
    // The distance of 59 columns and 18 rows asks for the desktop origin (69, 23). The desktop's
    // last row is 22, so only the row is clamped. Column 69 is allowed, although most of the
    // outline is then cut off at the right edge of the screen.
    mouse(79, 24, mbLeftButton);
    then([&] {
        // The window's frame keeps it from leaving through the bottom: its
        // top row stays on the desktop's last (screen row 23).
        EXPECT_EQ(cell(69, 23), outlineCell(0xDA));
        EXPECT_EQ(cell(79, 23), outlineCell(0xC4));
        EXPECT_EQ(cell(68, 23), 0xB0 | 0x71 << 8);
    });
    release(79, 24);
    runUntilIdle(*app);
    EXPECT_EQ(w->origin, makePoint(69, 22));
    EXPECT_EQ(w->boundsChanges, 1);
    expectNoTrace();
}

// The outline is clamped exactly as the framework's moveGrow clamps a view,
// so the window always lands on it.
TEST_F(DragOutlineTest, MoveOutlineClampsAsMoveGrowDoes) {
    struct Case {
        TPoint p, s, minSize, maxSize;
        uchar mode;
    };
    const TPoint small = {16, 6}, big = {80, 23};
    // On the 80 by 23 desktop the upper limits turn {70, 20} into {50, 13}, which is 80 - 30 and
    // 23 - 10. Without them a view may go on until only one column or row is left inside. The grow
    // cases come out as the minimum {16, 6} and the maximum {50, 12}.
    const Case cases[] = {
        {{12, 6}, {30, 10}, small, big, dmDragMove},
        {{-40, -20}, {30, 10}, small, big, dmDragMove},   // a column and a row stay in
        {{90, 30}, {30, 10}, small, big, dmDragMove},
        {{-5, -3}, {30, 10}, small, big, dmDragMove | dmLimitLoX | dmLimitLoY},
        {{70, 20}, {30, 10}, small, big, dmDragMove | dmLimitHiX | dmLimitHiY},
        {{70, 20}, {30, 10}, small, big, dmDragMove | dmLimitAll},
        {{10, 5}, {3, 2}, small, big, dmDragGrow},        // below the minimum
        {{10, 5}, {200, 90}, small, {50, 12}, dmDragGrow}, // above the maximum
    };
    TRect limits = app->deskTop->getExtent();
    for (const Case& c : cases) {
        TDragOutline outline;
        TView probe(TRect(0, 0, 1, 1));
        app->deskTop->insert(&probe);
        for (TView* edge : {(TView*)&outline.top, (TView*)&outline.right, (TView*)&outline.left, (TView*)&outline.bottom})
            app->deskTop->insert(edge);
        // The outline and the probe get the same arguments, and moveGrow itself supplies the
        // expected result, so the test holds no second copy of the clamping rules.
        moveOutline(c.p, c.s, limits, c.minSize, c.maxSize, c.mode, outline);
        probe.moveGrow(c.p, c.s, limits, c.minSize, c.maxSize, c.mode);
        // The top edge starts at the outline's upper-left corner and the bottom edge ends at its
        // lower-right one, so these two are enough to rebuild the rectangle.
        const TRect shown(outline.top.origin, outline.bottom.origin + outline.bottom.size);
        EXPECT_EQ(shown, probe.getBounds()) << "p " << c.p.x << "," << c.p.y << " s " << c.s.x << "," << c.s.y
                                            << " mode " << int(c.mode);
        app->deskTop->remove(&probe);
    }
}

TEST_F(DragOutlineTest, EdgesCoverTheBorderCellsCornersInTopAndBottom) {
    TDragOutline outline;
    // Rows 4 to 9 are covered: the top edge takes row 4, the bottom edge row 9, and the sides only
    // rows 5-8. No cell belongs to two edges.
    outline.moveTo(TRect(3, 4, 23, 10));
    EXPECT_EQ(outline.top.getBounds(), TRect(3, 4, 23, 5));
    EXPECT_EQ(outline.left.getBounds(), TRect(3, 5, 4, 9));
    EXPECT_EQ(outline.right.getBounds(), TRect(22, 5, 23, 9));
    EXPECT_EQ(outline.bottom.getBounds(), TRect(3, 9, 23, 10));

    // The colours are set before the edges are inserted, because insertion already draws them.
    outline.top.color = outline.left.color = outline.right.color = outline.bottom.color = outlineAttr;
    for (TView* edge : {(TView*)&outline.top, (TView*)&outline.right, (TView*)&outline.left, (TView*)&outline.bottom})
        app->deskTop->insert(edge);
    EXPECT_EQ(outlineMisses({3, 5, 23, 11}), "");

    outline.hide();
    // Column 3 is left of the window, which starts at column 10, so the plain desktop pattern must
    // come back here.
    EXPECT_EQ(cell(3, 5), 0xB0 | 0x71 << 8) << "hidden, the desktop shows again";
    EXPECT_EQ(cell(3, 10), 0xB0 | 0x71 << 8);
    outline.show();
    EXPECT_EQ(outlineMisses({3, 5, 23, 11}), "");

    // Drawn again, the edges would show their new colour: the same
    // rectangle draws nothing, another one draws all four.
    outline.top.color = outline.left.color = outline.right.color = outline.bottom.color = 0x4E;
    outline.moveTo(TRect(3, 4, 23, 10));
    EXPECT_EQ(outlineMisses({3, 5, 23, 11}), "");
    outline.moveTo(TRect(3, 4, 24, 10));
    EXPECT_EQ(cell(3, 5), 0xDA | 0x4E << 8);
    EXPECT_EQ(cell(3, 7), 0xB3 | 0x4E << 8);
    EXPECT_EQ(cell(23, 7), 0xB3 | 0x4E << 8);
    EXPECT_EQ(cell(10, 10), 0xC4 | 0x4E << 8);
}

TEST_F(DragOutlineTest, EdgesNarrowerThanTwoCellsDrawWhatFits) {
    TDragOutline outline;
    outline.top.color = outline.left.color = outline.right.color = outline.bottom.color = outlineAttr;
    for (TView* edge : {(TView*)&outline.top, (TView*)&outline.right, (TView*)&outline.left, (TView*)&outline.bottom})
        app->deskTop->insert(edge);
    // One column wide and three rows high: the top and bottom edges have room for a single cell,
    // which shows the left corner. The neighbour at (6, 6) must stay desktop, as a right corner
    // drawn regardless would land outside the outline.
    outline.moveTo(TRect(5, 5, 6, 8));
    EXPECT_EQ(cell(5, 6), outlineCell(0xDA));
    EXPECT_EQ(cell(5, 8), outlineCell(0xC0));
    EXPECT_EQ(cell(6, 6), 0xB0 | 0x71 << 8);
}

// --- the graphics screen -----------------------------------------------------

class GraphicsDragTest : public DragOutlineTest {
protected:
    void SetUp() override {
        DragOutlineTest::SetUp();
        // The window was placed for the text screen, and the switch resizes the desktop under it.
        // Putting it back just before the redraw keeps the coordinates of the text tests valid
        // here.
        ASSERT_EQ(display_test::putOnGraphicsScreen(*app, [this] {
                      TRect place(10, 5, 40, 15);  // the taller desktop moved it
                      w->locate(place);
                  }),
                  graphicsEntered);
        // Relocating and redrawing during the switch were counted too, so the counters are cleared
        // a second time.
        w->draws = w->boundsChanges = 0;
        dragMoveShape = shapeTable[12];
        dragResizeShape = shapeTable[13];
        // Shape 3 differs from both drag shapes, so a test can tell whether the pointer from
        // before the drag has come back.
        selectShape(3);
    }
    void TearDown() override {
        DragOutlineTest::TearDown();
        leaveGraphicsToText();
    }

    static uint16_t shadow(int col, int row) { return shadowCells[row * TScreen::screenWidth + col]; }

    // Cell (col, row) shows its shadow cell, read with the pointer hidden.
    static bool showsShadow(int col, int row) {
        // The pointer's own pixels would otherwise be read as part of the cell. A mismatch ends
        // the loops through `same` instead of returning early, so the show below still balances
        // this hide.
        THWMouse::hide();
        const uint16_t value = shadow(col, row);
        // For 0x1ADA the character is DAh, the foreground 0Ah and the background 1.
        const uint8_t fg = (value >> 8) & 0x0F, bg = value >> 12;
        bool same = true;
        for (int r = 0; r < charHeight && same; ++r) {
            const uint8_t bits = fontTable[(value & 0xFF) * charHeight + r];
            // Bit 7 of a font byte is the leftmost pixel, hence the shift by 7 - c.
            for (int c = 0; c < 8 && same; ++c)
                same = display_test::pixel(col * 8 + c, row * charHeight + r) == ((bits >> (7 - c)) & 1 ? fg : bg);
        }
        THWMouse::show();
        return same;
    }
    static std::string cellsOffTheShadow() {
        std::string out;
        for (int row = 0; row < TScreen::screenHeight; ++row)
            for (int col = 0; col < TScreen::screenWidth; ++col)
                if (!showsShadow(col, row)) out += std::to_string(col) + "," + std::to_string(row) + " ";
        return out;
    }
    static int scribblePixelX(int col) { return col * 8 + 3; }
    static int scribblePixelY(int row) { return row * charHeight + 2; }
};

TEST_F(GraphicsDragTest, MoveShowsTheOutlineOnTheScreenAndTheMoveShapeUntilRelease) {
    press(20, 6);
    mouse(22, 7, mbLeftButton);
    then([&] {
        EXPECT_TRUE(pointer_test::pointerShows(12)) << "the drag's move pointer, '+ 1'";
        EXPECT_EQ(shadow(12, 7), outlineCell(0xDA));
        EXPECT_EQ(shadow(41, 16), outlineCell(0xD9));
        EXPECT_EQ(shadow(12, 10), outlineCell(0xB3));
        EXPECT_EQ(cellsOffTheShadow(), "");
        EXPECT_EQ(bounds(), TRect(10, 5, 40, 15));
        // A cell that stays a line of the top edge through the next move.
        display_test::setPixel(scribblePixelX(30), scribblePixelY(7), 9);
    });
    mouse(23, 7, mbLeftButton);
    then([&] {
        // The top edge covers columns 12-41 before this move and 13-42 after it, so column 30
        // holds the same line character and attribute both times.
        EXPECT_EQ(display_test::pixel(scribblePixelX(30), scribblePixelY(7)), 9)
            << "an unchanged border cell is not drawn again";
        EXPECT_TRUE(showsShadow(13, 7)) << "the new corner is";
        EXPECT_TRUE(showsShadow(12, 7)) << "and the cell it left";
        EXPECT_EQ(shadow(13, 7), outlineCell(0xDA));
    });
    release(23, 7);
    runUntilIdle(*app);
    EXPECT_EQ(bounds(), TRect(13, 6, 43, 16));
    EXPECT_EQ(w->boundsChanges, 1);
    EXPECT_TRUE(pointer_test::pointerShows(3)) << "the pointer from before the drag";
    // This also covers the scribbled cell: the moved window's title row is now on screen row 7,
    // and its active frame differs from the outline, so the cell was drawn anew.
    EXPECT_EQ(cellsOffTheShadow(), "");
}

TEST_F(GraphicsDragTest, ResizeShowsTheResizeShapeUntilRelease) {
    press(39, 15);
    // The corner moves 11 columns and 5 rows with the mouse, giving a size of 41 by 15 and the
    // final bounds (10, 5, 51, 20).
    mouse(50, 20, mbLeftButton);
    then([&] {
        EXPECT_TRUE(pointer_test::pointerShows(13));
        EXPECT_EQ(shadow(50, 20), outlineCell(0xD9));
        EXPECT_EQ(cellsOffTheShadow(), "");
    });
    release(50, 20);
    runUntilIdle(*app);
    EXPECT_EQ(bounds(), TRect(10, 5, 51, 20));
    EXPECT_EQ(w->boundsChanges, 1);
    EXPECT_TRUE(pointer_test::pointerShows(3));
    EXPECT_EQ(cellsOffTheShadow(), "");
}

TEST_F(GraphicsDragTest, KeyboardDragMovesTheWindowItselfUnderTheUsualPointer) {
    // A drag by keyboard uses no outline: the bounds have changed before Enter, where a mouse drag
    // would still report the old ones.
    key(kbCtrlF5);
    key(kbRight);
    then([&] {
        EXPECT_EQ(bounds(), TRect(11, 5, 41, 15)) << "every key moves the window";
        EXPECT_TRUE(pointer_test::pointerShows(3));
    });
    key(kbEnter);
    runUntilIdle(*app);
    EXPECT_EQ(bounds(), TRect(11, 5, 41, 15));
    EXPECT_EQ(cellsOffTheShadow(), "");
}

}  // namespace
