// Clip lists of graphic views under real overlapping windows, the pixels a
// paint reaches, the dirty cells it leaves, and the paint bracket's rules.
#include <algorithm>
#include <cstring>

#include "graph_view_fixture.h"

using namespace graphview_test;
using display_test::paintPattern;
using display_test::snapshot;
using display_test::differences;

namespace {

// The graphic window opens at the desktop's (0, 0), so on the screen at
// (0, 1); the view at (2, 2) in it is at screen cell (2, 3), 10 x 5 cells.
const TRect graphWindow(0, 0, 30, 12);
const TRect viewInWindow(2, 2, 12, 7);

struct Overlap {
    const char* name;
    TRect window;                      // the graphic view's window (desktop cells)
    std::vector<TRect> frontWindows;   // windows in front (desktop cells)
    std::vector<TRect> frontSiblings;  // plain views in front, in the same window
    std::vector<TRect> expected;       // clip rectangles in view cells, in order
};

void PrintTo(const Overlap& c, std::ostream* os) { *os << c.name; }

class ClipListTest : public GraphViewTest, public ::testing::WithParamInterface<Overlap> {};

TEST_P(ClipListTest, NodesAreTheFreeCellsColumnByColumn) {
    const Overlap& c = GetParam();
    RecordingView* view = openGraphWindow(c.window, viewInWindow);
    for (const TRect& r : c.frontSiblings) view->owner->insert(new TView(r));
    for (const TRect& r : c.frontWindows) openWindow(r);
    view->draw();

    const TRect g = view->globalBounds();
    ASSERT_EQ(view->nodes.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
        const TRect& e = c.expected[i];
        const TPixelRect want(g.a + e.a, g.a + e.b);
        const TClipRect& n = view->nodes[i];
        EXPECT_EQ(n.rect, want) << "node " << i << ": " << n.rect.left << "," << n.rect.top << " "
                                << n.rect.right << "," << n.rect.bottom;
        EXPECT_EQ(n.dx, g.a.x * 8 - want.left) << "node " << i;
        EXPECT_EQ(n.dy, g.a.y * 16 - want.top) << "node " << i;
        EXPECT_GE(n.rect.left, 0);
        EXPECT_GE(n.rect.top, 0);
        EXPECT_LE(n.rect.right, 639);
        EXPECT_LE(n.rect.bottom, 479);
    }
    EXPECT_EQ(view->clipList, nullptr) << "freed by endPaint";
}

INSTANTIATE_TEST_SUITE_P(
    TypicalOverlaps, ClipListTest,
    ::testing::Values(
        Overlap{"Uncovered", graphWindow, {}, {}, {TRect(0, 0, 10, 5)}},
        // Columns 3 to 5 of rows 1 and 2 covered, by a window or by a view
        // in front in the same window.
        Overlap{"HoleByWindow", graphWindow, {TRect(5, 3, 8, 5)}, {},
                {TRect(0, 0, 10, 1), TRect(0, 1, 3, 5), TRect(3, 3, 10, 5), TRect(6, 1, 10, 3)}},
        Overlap{"HoleBySibling", graphWindow, {}, {TRect(5, 3, 8, 5)},
                {TRect(0, 0, 10, 1), TRect(0, 1, 3, 5), TRect(3, 3, 10, 5), TRect(6, 1, 10, 3)}},
        // A window inside the row's span, another behind it covering the
        // piece to its right.
        Overlap{"HoleBeforeAnotherWindow", graphWindow, {TRect(10, 2, 20, 6), TRect(5, 3, 8, 5)}, {},
                {TRect(0, 0, 8, 1), TRect(0, 1, 3, 5), TRect(3, 3, 8, 5), TRect(6, 1, 8, 3), TRect(8, 4, 10, 5)}},
        Overlap{"CoveredCompletely", graphWindow, {TRect(1, 1, 14, 8)}, {}, {}},
        Overlap{"LowerHalfCovered", graphWindow, {TRect(0, 4, 30, 12)}, {}, {TRect(0, 0, 10, 2)}},
        Overlap{"TwoWindowsFromLeftAndRight", graphWindow, {TRect(0, 3, 4, 9), TRect(10, 0, 20, 5)}, {},
                {TRect(0, 0, 8, 1), TRect(2, 1, 8, 5), TRect(8, 3, 10, 5)}},
        // Dragged partly off the screen: cut to the screen and the desktop.
        Overlap{"OffTheRight", TRect(74, 0, 104, 12), {}, {}, {TRect(0, 0, 4, 5)}},
        Overlap{"OffTheLeft", TRect(-6, 0, 24, 12), {}, {}, {TRect(4, 0, 10, 5)}},
        Overlap{"BelowTheDesktop", TRect(0, 24, 30, 36), {}, {}, {TRect(0, 0, 10, 2)}}),
    [](const ::testing::TestParamInfo<Overlap>& info) { return std::string(info.param.name); });

// The drawing of a view behind a window reaches exactly its visible cells:
// the window's glyphs and everything outside the view stay as they were.
TEST_F(GraphViewTest, PaintReachesOnlyTheVisiblePixels) {
    RecordingView* view = openGraphWindow(graphWindow, viewInWindow, 12);
    TWindow* front = openWindow(TRect(5, 3, 20, 6));  // screen cells 5..19, rows 4..6
    const std::vector<uint16_t> shown(shadowCells, shadowCells + TScreen::screenWidth * TScreen::screenHeight);
    // The desktop draws its windows front to back.
    app->deskTop->redraw();
    THWMouse::hide();
    const TRect g = view->globalBounds();
    const TRect covered(5, 4, 20, 7);
    for (int row = g.a.y; row < g.b.y; ++row)
        for (int column = g.a.x; column < g.b.x; ++column) {
            if (covered.contains(makePoint(column, row)))
                EXPECT_TRUE(cellShows(column, row, shown[row * TScreen::screenWidth + column]))
                    << column << "," << row << " shows the window";
            else
                EXPECT_TRUE(cellFilled(column, row, 12)) << column << "," << row << " painted";
        }

    // Painted alone over a pattern: nothing but the visible cells change.
    paintPattern(480);
    const display_test::Picture before = snapshot(480);
    view->draw();
    display_test::Picture expected = before;
    for (int row = g.a.y; row < g.b.y; ++row)
        for (int column = g.a.x; column < g.b.x; ++column) {
            if (covered.contains(makePoint(column, row))) continue;
            for (int y = row * 16; y < row * 16 + 16; ++y)
                for (int x = column * 8; x < column * 8 + 8; ++x) expected[y * 640 + x] = 12;
        }
    EXPECT_EQ(differences(expected, snapshot(480)), "");
    THWMouse::show();
    EXPECT_EQ(front->owner, app->deskTop);
}

// The shadow of a view in front, a window on the desktop or a plain view
// in the view's own window, covers cells like the view itself: the paint
// keeps off them, and they show the framework's shaded blanks (the view's
// blank in the shadow attribute), whatever was painted there before.
TEST_F(GraphViewTest, ShadowsOfViewsInFrontAreNotPaintedOver) {
    struct Case {
        const char* what;
        bool window;  // else a shadowed view in the graphic view's window
    };
    for (const Case c : {Case{"window", true}, Case{"sibling", false}}) {
        SCOPED_TRACE(c.what);
        RecordingView* view = openGraphWindow(graphWindow, viewInWindow, 12);
        const TRect g = view->globalBounds();  // screen cells (2, 3)-(12, 8)
        const TRect front(5, 4, 9, 6);         // screen cells
        if (c.window) {
            openWindow(TRect(front.a.x, front.a.y - 1, front.b.x, front.b.y - 1), "F", true);
        } else {
            auto* v = new TView(TRect(front.a.x, front.a.y - 1, front.b.x, front.b.y - 1));
            v->state |= sfShadow;
            view->owner->insert(v);
        }
        view->colour = 10;
        view->draw();
        THWMouse::hide();
        int shadowed = 0;
        for (int row = g.a.y; row < g.b.y; ++row)
            for (int column = g.a.x; column < g.b.x; ++column) {
                const TPoint cell = makePoint(column, row);
                if (front.contains(cell)) continue;
                if (inShadowOf(front, cell)) {
                    ++shadowed;
                    EXPECT_EQ(shadow(column, row), uint16_t(TView::shadowAttr << 8 | ' ')) << column << "," << row;
                    EXPECT_TRUE(cellShowsShadow(column, row)) << column << "," << row;
                } else {
                    EXPECT_TRUE(cellFilled(column, row, 10)) << column << "," << row;
                }
            }
        EXPECT_EQ(shadowed, 2 + 4);  // two beside its second row, four below
        THWMouse::show();
        const bool clear = std::none_of(view->nodes.begin(), view->nodes.end(), [&](const TClipRect& n) {
            return n.rect.distance(makePoint(9 * 8, 5 * 16)) <= 0 || n.rect.distance(makePoint(7 * 8, 6 * 16)) <= 0;
        });
        EXPECT_TRUE(clear) << "no clip rectangle reaches into the shadow";
        TObject::destroy(view->owner);
        if (c.window) TObject::destroy(app->deskTop->first());
    }
}

// Every cell of the paint extent is dirty afterwards, covered ones too, so
// the covering window's next output redraws them even unchanged.
TEST_F(GraphViewTest, PaintExtentIsDirtyAndRedrawnByTheNextText) {
    RecordingView* view = openGraphWindow(graphWindow, viewInWindow);
    TWindow* front = openWindow(TRect(5, 3, 20, 6));
    view->draw();
    EXPECT_EQ(view->paintExtent, TRect(2, 3, 12, 8));
    for (int row = 0; row < TScreen::screenHeight; ++row)
        for (int column = 0; column < TScreen::screenWidth; ++column) {
            // Both corners inclusive: one column and one row more.
            const bool inExtent = column >= 2 && column <= 12 && row >= 3 && row <= 8;
            if (inExtent) EXPECT_EQ(shadow(column, row), dirtyCell) << column << "," << row;
            else EXPECT_NE(shadow(column, row), dirtyCell) << column << "," << row;
        }

    THWMouse::hide();
    scribble(6, 5);  // under the window, in the extent
    scribble(16, 5); // under the window, outside the extent
    THWMouse::show();
    front->drawView();
    THWMouse::hide();
    EXPECT_TRUE(cellShowsShadow(6, 5)) << "a dirty cell is drawn again";
    EXPECT_FALSE(cellShowsShadow(16, 5)) << "a clean cell with the same text is skipped";
    THWMouse::show();
}

// A view that nothing shows still leaves its extent dirty.
TEST_F(GraphViewTest, CompletelyCoveredViewDrawsNothingAndMarksItsCells) {
    RecordingView* view = openGraphWindow(graphWindow, viewInWindow);
    openWindow(TRect(1, 1, 14, 8));
    THWMouse::hide();
    const display_test::Picture before = snapshot(480);
    THWMouse::show();
    const int paints = view->paints;
    view->draw();
    ASSERT_EQ(view->paints, paints + 1);
    EXPECT_TRUE(view->nodes.empty());
    THWMouse::hide();
    EXPECT_EQ(differences(before, snapshot(480)), "");
    THWMouse::show();
    for (int row = 3; row <= 8; ++row)
        for (int column = 2; column <= 12; ++column) EXPECT_EQ(shadow(column, row), dirtyCell);
}

// While one graphic view paints, another's draw does nothing at all; after
// the first one's endPaint it paints normally.
TEST_F(GraphViewTest, OnePaintAtATime) {
    RecordingView* second = openGraphWindow(TRect(40, 0, 70, 12), viewInWindow, 10);
    RecordingView* first = openGraphWindow(graphWindow, viewInWindow, 12);
    const int secondPaints = second->paints;
    short inner = 99;
    first->scene = [&](TGraphView& v) {
        EXPECT_EQ(paintBusy, 1);
        inner = second->beginPaint();
        second->draw();
        v.clear();
    };
    THWMouse::hide();
    paintPattern(480);
    const display_test::Picture before = snapshot(480);
    THWMouse::show();
    first->draw();
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(second->paints, secondPaints);
    EXPECT_EQ(paintBusy, 0);
    THWMouse::hide();
    const TRect g = second->globalBounds();
    const display_test::Picture after = snapshot(480);
    for (int y = g.a.y * 16; y < g.b.y * 16; ++y)
        for (int x = g.a.x * 8; x < g.b.x * 8; ++x) ASSERT_EQ(after[y * 640 + x], before[y * 640 + x]);
    THWMouse::show();

    second->draw();
    EXPECT_EQ(second->paints, secondPaints + 1);
    THWMouse::hide();
    EXPECT_TRUE(cellFilled(g.a.x, g.a.y, 10));
    THWMouse::show();
}

// The paint bracket outside the framework's draw cycle, as an animation
// uses it.
TEST_F(GraphViewTest, BracketSetsAndClearsThePaintState) {
    RecordingView* view = openGraphWindow(graphWindow, viewInWindow);
    view->moveto(30, 40);
    ASSERT_EQ(view->beginPaint(), 1);
    EXPECT_EQ(paintBusy, 1);
    EXPECT_NE(view->clipList, nullptr);
    EXPECT_EQ(view->getx(), 0);
    EXPECT_EQ(view->gety(), 0);
    EXPECT_EQ(view->beginPaint(), 0) << "not re-entrant";
    view->endPaint();
    EXPECT_EQ(paintBusy, 0);
    EXPECT_EQ(view->clipList, nullptr);
    EXPECT_EQ(view->globalPixelRect(), TPixelRect(16, 48, 95, 127));
}

struct Visibility {
    const char* name;
    TRect window;
    TRect view;
    std::vector<TRect> frontWindows;
    bool wholly;
};

void PrintTo(const Visibility& c, std::ostream* os) { *os << c.name; }

class WhollyVisibleTest : public GraphViewTest, public ::testing::WithParamInterface<Visibility> {};

TEST_P(WhollyVisibleTest, CoveredCellsAndScreenEdges) {
    const Visibility& c = GetParam();
    RecordingView* view = openGraphWindow(c.window, c.view);
    for (const TRect& r : c.frontWindows) openWindow(r);
    const short busy = paintBusy;
    EXPECT_EQ(bool(view->isWhollyVisible()), c.wholly);
    EXPECT_EQ(paintBusy, busy);
}

INSTANTIATE_TEST_SUITE_P(
    Views, WhollyVisibleTest,
    ::testing::Values(Visibility{"InsideAWindowOnTheScreen", graphWindow, viewInWindow, {}, true},
                      Visibility{"OneCellCovered", graphWindow, viewInWindow, {TRect(11, 6, 20, 10)}, false},
                      Visibility{"CoveredWindowElsewhere", graphWindow, viewInWindow, {TRect(14, 0, 30, 10)}, true},
                      Visibility{"TouchesTheRightEdge", TRect(52, 0, 80, 12), TRect(2, 2, 28, 7), {}, false},
                      Visibility{"OneColumnShortOfTheEdge", TRect(52, 0, 80, 12), TRect(2, 2, 27, 7), {}, true},
                      Visibility{"OffTheLeft", TRect(-6, 0, 24, 12), viewInWindow, {}, false}),
    [](const ::testing::TestParamInfo<Visibility>& info) { return std::string(info.param.name); });

}  // namespace

// Without graphics output a graphic view is a plain view: blanks in its
// first palette colour on the text screen, and no clip list.
class TextModeGraphViewTest : public tvtest::AppTest {};

TEST_F(TextModeGraphViewTest, DrawsBlankCellsAndNeverPaints) {
    ASSERT_EQ(graphicsOutput, 0);
    auto* w = new TWindow(TRect(0, 0, 30, 12), "G", wnNoNumber);
    w->options &= ~ofBuffered;
    auto* view = new RecordingView(TRect(2, 2, 12, 7));
    w->insert(view);
    app->deskTop->insert(w);
    app->deskTop->redraw();
    EXPECT_EQ(view->paints, 0);
    EXPECT_EQ(view->beginPaint(), -1);
    EXPECT_EQ(view->clipList, nullptr);
    EXPECT_EQ(paintBusy, 0);
    const ushort blank = ushort(' ' | view->getColor(1) << 8);
    for (int row = 3; row < 8; ++row)
        for (int column = 2; column < 12; ++column) EXPECT_EQ(cell(column, row), blank) << column << "," << row;
}

namespace {

// With a desktop that keeps no buffer the walk goes on to the application:
// a menu dropped over the view covers its cells, and so does its shadow,
// and the view paints in the framework's own draw cycle.
TEST_F(GraphViewTest, MenuOverTheViewIsCoveredWhenTheDesktopHasNoBuffer) {
    app->deskTop->freeBuffer();
    app->deskTop->options &= ~ofBuffered;
    RecordingView* view = openGraphWindow(graphWindow, viewInWindow, 12);
    THWMouse::hide();
    EXPECT_TRUE(cellFilled(2, 3, 12)) << "painted when its window was inserted";
    THWMouse::show();

    key(kbF10);
    key(kbDown);  // the File menu drops over the view's left columns
    then([&] {
        TView* box = app->first();
        ASSERT_NE(dynamic_cast<TMenuBox*>(box), nullptr);
        const TRect menu = box->getBounds();
        ASSERT_TRUE(menu.contains(makePoint(3, 3)));
        view->draw();
        const TRect g = view->globalBounds();
        for (int row = g.a.y; row < g.b.y; ++row)
            for (int column = g.a.x; column < g.b.x; ++column) {
                const TPoint p = makePoint(column * 8, row * 16);
                const bool inNode = std::any_of(view->nodes.begin(), view->nodes.end(), [&](const TClipRect& n) {
                    return n.rect.distance(p) <= 0;
                });
                const TPoint cell = makePoint(column, row);
                EXPECT_NE(inNode, menu.contains(cell) || inShadowOf(menu, cell)) << column << "," << row;
            }
    });
    key(kbEsc);
    key(kbEsc);
    runUntilIdle(*app);
}

}  // namespace
