// The drawing calls of a graphic view under a window in front: each one
// shows, on the visible cells, exactly what the kernel draws with the
// viewport set to the whole view, and nothing elsewhere; the pointer is
// hidden only around rectangles near it.
#include <algorithm>

#include "graph_view_fixture.h"

using namespace graphview_test;
using display_test::Picture;
using display_test::snapshot;

namespace {

// Screen cells of the view (34 x 11 at (2, 2)) and of the window in front
// of its middle.
const TRect graphWindow(0, 0, 40, 14);
const TRect viewInWindow(2, 1, 36, 12);
const TRect frontWindow(10, 4, 22, 8);
const TRect viewCells(2, 2, 36, 13);
const TRect frontCells(10, 5, 22, 9);

struct Primitive {
    const char* name;
    void (*onView)(TGraphView&);
    void (*onKernel)();
};

void PrintTo(const Primitive& c, std::ostream* os) { *os << c.name; }

#define BOTH(name, ...) Primitive{name, [](TGraphView& v) { v.__VA_ARGS__; }, [] { ::__VA_ARGS__; }}

const short polygon[] = {20, 20, 250, 40, 180, 170, 60, 120, 20, 20};
const int kernelPolygon[] = {20, 20, 250, 40, 180, 170, 60, 120, 20, 20};

void drawingSettings() {
    setcolor(14);
    setfillstyle(SOLID_FILL, 9);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    settextjustify(LEFT_TEXT, TOP_TEXT);
}

class PrimitiveTest : public GraphViewTest, public ::testing::WithParamInterface<Primitive> {};

TEST_P(PrimitiveTest, VisibleCellsShowTheUnclippedDrawing) {
    const Primitive& p = GetParam();
    RecordingView* view = openGraphWindow(graphWindow, viewInWindow);
    openWindow(frontWindow);
    ASSERT_EQ(view->globalBounds(), viewCells);
    const std::vector<uint16_t> shown(shadowCells, shadowCells + TScreen::screenWidth * TScreen::screenHeight);

    // The drawing as the kernel makes it on the whole view.
    THWMouse::hide();
    setviewport(viewCells.a.x * 8, viewCells.a.y * 16, viewCells.b.x * 8 - 1, viewCells.b.y * 16 - 1, 1);
    clearviewport();
    drawingSettings();
    p.onKernel();
    const Picture reference = snapshot(480);
    THWMouse::show();

    // The same through the view, everything redrawn, front window first.
    view->scene = [&](TGraphView& v) {
        v.clear();
        drawingSettings();
        p.onView(v);
    };
    std::fill(shadowCells, shadowCells + TScreen::screenWidth * TScreen::screenHeight, dirtyCell);
    app->deskTop->redraw();
    ASSERT_GT(view->nodes.size(), 1u);

    THWMouse::hide();
    const Picture painted = snapshot(480);
    for (int row = viewCells.a.y; row < viewCells.b.y; ++row)
        for (int column = viewCells.a.x; column < viewCells.b.x; ++column) {
            if (frontCells.contains(makePoint(column, row))) {
                EXPECT_TRUE(cellShows(column, row, shown[row * TScreen::screenWidth + column]))
                    << column << "," << row << " keeps the window";
                continue;
            }
            for (int y = row * 16; y < row * 16 + 16; ++y)
                for (int x = column * 8; x < column * 8 + 8; ++x)
                    ASSERT_EQ(painted[y * 640 + x], reference[y * 640 + x]) << "pixel " << x << "," << y;
        }
    THWMouse::show();
}

INSTANTIATE_TEST_SUITE_P(
    AcrossAHole, PrimitiveTest,
    ::testing::Values(
        BOTH("arc", arc(130, 80, 30, 300, 70)), BOTH("bar", bar(40, 30, 220, 150)),
        BOTH("bar3d", bar3d(40, 40, 200, 160, 15, 1)), BOTH("circle", circle(120, 90, 60)),
        BOTH("ellipse", ellipse(130, 80, 0, 360, 110, 50)), BOTH("fillellipse", fillellipse(130, 80, 100, 60)),
        BOTH("line", line(0, 0, 271, 175)), BOTH("pieslice", pieslice(130, 90, 20, 300, 80)),
        BOTH("sector", sector(130, 90, 45, 270, 110, 60)), BOTH("rectangle", rectangle(30, 20, 240, 150)),
        BOTH("outtextxy", outtextxy(20, 70, "Clipped text, too")),
        Primitive{"putpixel",
                  [](TGraphView& v) {
                      for (short i = 0; i < 270; i += 3) v.putpixel(i, short(i * 175 / 270), short(i % 16));
                  },
                  [] {
                      for (int i = 0; i < 270; i += 3) ::putpixel(i, i * 175 / 270, i % 16);
                  }},
        Primitive{"outtext",
                  [](TGraphView& v) {
                      v.moveto(20, 60);
                      v.outtext("Across the hole");
                      v.outtext("!");
                  },
                  [] {
                      ::moveto(20, 60);
                      ::outtext("Across the hole");
                      ::outtext("!");
                  }},
        Primitive{"lineto_linerel",
                  [](TGraphView& v) {
                      v.moveto(5, 5);
                      v.lineto(200, 120);
                      v.linerel(60, -100);
                      v.moverel(-40, 0);
                      v.lineto(10, 170);
                  },
                  [] {
                      ::moveto(5, 5);
                      ::lineto(200, 120);
                      ::linerel(60, -100);
                      ::moverel(-40, 0);
                      ::lineto(10, 170);
                  }},
        Primitive{"drawpoly", [](TGraphView& v) { v.drawpoly(5, polygon); }, [] { ::drawpoly(5, kernelPolygon); }},
        Primitive{"fillpoly", [](TGraphView& v) { v.fillpoly(5, polygon); }, [] { ::fillpoly(5, kernelPolygon); }}),
    [](const ::testing::TestParamInfo<Primitive>& info) { return std::string(info.param.name); });

struct PointerCase {
    int column, row;
    bool near;
};

// The node rectangle is cells (10, 5) to (20, 10): pixels 80..159 both ways.
TEST_F(GraphViewTest, PointerIsNearWithinFifteenPixels) {
    const TPixelRect node(makePoint(10, 5), makePoint(20, 10));
    ASSERT_EQ(node, TPixelRect(80, 80, 159, 159));
    const PointerCase cases[] = {
        {20, 7, true},   {21, 7, true},  {22, 7, false},  // right: 5, 13, 21 pixels
        {9, 7, true},    {8, 7, true},   {7, 7, false},   // left: 4, 12, 20
        {15, 4, true},   {15, 3, false},                  // above: 8, 24
        {15, 10, true},  {15, 11, false},                 // below: 9, 25
        {15, 7, true},   {21, 11, false},                 // inside; diagonal 13 / 25
    };
    for (const PointerCase& c : cases) {
        pointerToCell(c.column, c.row);
        EXPECT_EQ(pointerNear(node), c.near) << c.column << "," << c.row;
    }
    EXPECT_EQ(node.distance(makePoint(80, 100)), 0);
    EXPECT_EQ(node.distance(makePoint(100, 100)), -20);
    EXPECT_EQ(node.distance(makePoint(175, 100)), 16);
}

// A window in front of the view's middle leaves a left and a right node
// far apart; the pointer is hidden only while the node it is in is drawn.
TEST_F(GraphViewTest, PointerHiddenOnlyAroundTheNodeNearIt) {
    RecordingView* view = openGraphWindow(TRect(0, 0, 50, 12), TRect(2, 2, 42, 7));
    openWindow(TRect(12, 0, 32, 12));
    for (const int column : {5, 36}) {
        pointerToCell(column, 5);
        ASSERT_EQ(view->beginPaint(), 1);
        std::vector<int> counters;
        std::vector<short> lefts;
        view->eachClipRect([&](const TClipRect& n) {
            counters.push_back(machine::mouseDriverState().hideCounter);
            lefts.push_back(n.rect.left);
        });
        view->endPaint();
        ASSERT_EQ(lefts, (std::vector<short>{16, 256}));
        const std::vector<int> expected = column == 5 ? std::vector<int>{-1, 0} : std::vector<int>{0, -1};
        EXPECT_EQ(counters, expected) << "pointer in column " << column;
        EXPECT_EQ(machine::mouseDriverState().hideCounter, 0);
    }
}

// Drawing under the shown pointer would be undone when the driver puts
// back what it saved under the pointer.
TEST_F(GraphViewTest, PaintUnderThePointerLeavesNoTrace) {
    RecordingView* view = openGraphWindow(graphWindow, viewInWindow, 12);
    openWindow(frontWindow);
    pointerToCell(5, 6);
    view->colour = 10;
    view->draw();
    THWMouse::hide();
    for (int row = viewCells.a.y; row < viewCells.b.y; ++row)
        for (int column = viewCells.a.x; column < viewCells.b.x; ++column) {
            if (frontCells.contains(makePoint(column, row))) continue;
            EXPECT_TRUE(cellFilled(column, row, 10)) << column << "," << row;
        }
    THWMouse::show();
    EXPECT_EQ(machine::mouseDriverState().hideCounter, 0);
}

// Pixel rectangles follow the cell size in force when they are made.
TEST_F(GraphViewTest, PixelRectTakesTheCurrentCellSize) {
    EXPECT_EQ(TPixelRect(makePoint(1, 2), makePoint(3, 4)), TPixelRect(8, 32, 23, 63));
    const uint16_t height = charHeight;
    charHeight = 14;
    EXPECT_EQ(TPixelRect(makePoint(1, 2), makePoint(3, 4)), TPixelRect(8, 28, 23, 55));
    EXPECT_EQ(TPixelRect(makePoint(-2, 0), makePoint(0, 1)), TPixelRect(-16, 0, -1, 13));
    charHeight = height;
}

// Without a mouse the pointer test answers anything and hiding does
// nothing: the view still paints its visible cells.
class NoMouseTest : public GraphViewTest {
protected:
    machine::Settings settings() const override {
        machine::Settings s;
        s.mouse = false;
        return s;
    }
};

TEST_F(NoMouseTest, PaintsWithoutAMouse) {
    ASSERT_FALSE(THWMouse::present());
    RecordingView* view = openGraphWindow(graphWindow, viewInWindow, 12);
    openWindow(frontWindow);
    view->colour = 11;
    view->draw();
    for (int row = viewCells.a.y; row < viewCells.b.y; ++row)
        for (int column = viewCells.a.x; column < viewCells.b.x; ++column) {
            if (frontCells.contains(makePoint(column, row))) continue;
            EXPECT_TRUE(cellFilled(column, row, 11)) << column << "," << row;
        }
}

struct TextPosition {
    int horiz, direction;
    bool advances;
};

TEST_F(GraphViewTest, OuttextAdvancesOnlyLeftJustifiedHorizontalText) {
    TGraphView view(TRect(0, 0, 10, 2));
    const TextPosition cases[] = {{LEFT_TEXT, HORIZ_DIR, true}, {CENTER_TEXT, HORIZ_DIR, false},
                                  {RIGHT_TEXT, HORIZ_DIR, false}, {LEFT_TEXT, VERT_DIR, false}};
    for (const TextPosition& c : cases) {
        settextstyle(DEFAULT_FONT, c.direction, 1);
        settextjustify(c.horiz, TOP_TEXT);
        view.moveto(7, 3);
        view.outtext("abc");
        EXPECT_EQ(view.getx(), c.advances ? 7 + textwidth("abc") : 7) << c.horiz << "," << c.direction;
        EXPECT_EQ(view.gety(), 3);
    }
    EXPECT_EQ(textwidth("abc"), 24);
}

// Outside a paint the list is empty: nothing is drawn, the pointer is left
// alone, and the position still moves.
TEST_F(GraphViewTest, OutsidePaintingOnlyThePositionMoves) {
    RecordingView* view = openGraphWindow(graphWindow, viewInWindow);
    pointerToCell(5, 5);
    THWMouse::hide();
    const Picture before = snapshot(480);
    THWMouse::show();
    view->moveto(10, 10);
    view->lineto(100, 50);
    EXPECT_EQ(view->getx(), 100);
    EXPECT_EQ(view->gety(), 50);
    view->linerel(-30, 20);
    EXPECT_EQ(view->getx(), 70);
    EXPECT_EQ(view->gety(), 70);
    view->moverel(5, -5);
    EXPECT_EQ(view->getx(), 75);
    EXPECT_EQ(view->gety(), 65);
    view->bar(0, 0, 50, 50);
    view->clear();
    EXPECT_EQ(machine::mouseDriverState().hideCounter, 0);
    THWMouse::hide();
    EXPECT_EQ(display_test::differences(before, snapshot(480)), "");
    THWMouse::show();
}

}  // namespace
