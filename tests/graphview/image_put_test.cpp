// Image blocks put into a graphic view: every pixel inside both the block
// and one of the view's clip rectangles takes the block's pixel (combined
// by the operation), every other pixel keeps its colour; the pointer is
// hidden around a piece only when it is near.
#include <vector>

#include "display/image_block.h"
#include "graph_view_fixture.h"
#include "graphview/image_put.h"
#include "tests/display/transparent_pointer.h"

using namespace graphview_test;
using display_test::Picture;
using display_test::screenWidthPixels;
using display_test::snapshot;

namespace {

constexpr int rows = 200;  // screen rows the views below lie in

// A block of b x h bytes of scrambled pixels.
std::vector<uint8_t> makeBlock(int b, int h) {
    std::vector<uint8_t> block(3 + 4 * size_t(b) * h);
    block[0] = uint8_t(b);
    block[1] = uint8_t(h);
    block[2] = uint8_t(h >> 8);
    uint32_t seed = 12345;
    for (size_t i = 3; i < block.size(); ++i) {
        seed = seed * 1103515245 + 12345;
        block[i] = uint8_t(seed >> 16);
    }
    return block;
}

uint8_t blockPixel(const std::vector<uint8_t>& block, int x, int y) {
    const size_t b = block[0], planeSize = b * (block[1] | block[2] << 8);
    uint8_t colour = 0;
    for (int plane = 0; plane < 4; ++plane) {
        const uint8_t byte = block[3 + (3 - plane) * planeSize + y * b + x / 8];
        colour |= uint8_t(((byte >> (7 - x % 8)) & 1) << plane);
    }
    return colour;
}

uint8_t combine(short operation, uint8_t screen, uint8_t block) {
    switch (operation) {
    case putXor: return uint8_t(screen ^ block);
    case putOr: return uint8_t(screen | block);
    case putAnd: return uint8_t(screen & block);
    default: return block;
    }
}

struct PutCase {
    const char* name;
    bool windowInFront;  // a window over the view's middle: two clip rectangles
    short x, y;          // view pixels
    int b, h;
    short operation;
    bool drawsNothing = false;
};

void PrintTo(const PutCase& c, std::ostream* os) { *os << c.name; }

// The view: screen cells (2, 3) to (42, 8), pixels 16..335 x 48..127; the
// window in front covers pixel columns 96..255.
const TRect graphWindow(0, 0, 50, 12);
const TRect viewInWindow(2, 2, 42, 7);
const TRect frontWindow(12, 0, 32, 12);

const PutCase putCases[] = {
    {"WholeViewTwoRects", true, 0, 0, 40, 80, putCopy},
    {"XorTwoRects", true, 0, 0, 40, 80, putXor},
    {"OrTwoRects", true, 0, 0, 40, 80, putOr},
    {"AndTwoRects", true, 0, 0, 40, 80, putAnd},
    {"SmallBlockAt16", false, 16, 8, 5, 20, putCopy},
    {"OperationFourReplaces", false, 16, 8, 5, 20, 4},
    {"BlockOnlyUnderTheWindowInFront", true, 80, 4, 8, 30, putCopy, true},  // starts one pixel past the left rect
    {"BlockAcrossTheLeftRectsEdge", true, 64, 10, 10, 30, putCopy},
    {"BlockLargerThanTheView", true, 0, 0, 50, 100, putCopy},
    {"BlockAboveLeftOfTheView", false, -16, -8, 12, 30, putCopy},
};

class PutImageTest : public GraphViewTest, public ::testing::WithParamInterface<PutCase> {};

TEST_P(PutImageTest, OnlyPixelsInTheBlockAndAClipRectChange) {
    const PutCase& c = GetParam();
    RecordingView* view = openGraphWindow(graphWindow, viewInWindow);
    if (c.windowInFront) openWindow(frontWindow);
    const TPixelRect v = view->globalPixelRect();
    ASSERT_EQ(v, TPixelRect(16, 48, 335, 127));
    THWMouse::hide();
    display_test::paintPattern(rows);
    const Picture before = snapshot(rows);
    THWMouse::show();

    const std::vector<uint8_t> block = makeBlock(c.b, c.h);
    ASSERT_EQ(view->beginPaint(), 1);
    std::vector<TPixelRect> rects;
    view->eachClipRect([&](const TClipRect& n) { rects.push_back(n.rect); });
    ASSERT_EQ(rects.size(), c.windowInFront ? 2u : 1u);
    putImage(*view, c.x, c.y, block.data(), c.operation);
    view->endPaint();
    EXPECT_EQ(machine::mouseDriverState().hideCounter, 0);
    display_test::expectDefaultRegisters();

    THWMouse::hide();
    const Picture after = snapshot(rows);
    THWMouse::show();
    const int ix = v.left + c.x, iy = v.top + c.y;
    int drawnPixels = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < screenWidthPixels; ++x) {
            const size_t i = size_t(y) * screenWidthPixels + x;
            const int bx = x - ix, by = y - iy;
            bool drawn = bx >= 0 && bx < 8 * c.b && by >= 0 && by < c.h;
            if (drawn) {
                drawn = false;
                for (const TPixelRect& r : rects)
                    drawn = drawn || (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom);
            }
            const uint8_t want = drawn ? combine(c.operation, before[i], blockPixel(block, bx, by)) : before[i];
            ASSERT_EQ(after[i], want) << "pixel " << x << "," << y << (drawn ? " drawn" : " untouched");
            drawnPixels += drawn;
        }
    EXPECT_EQ(drawnPixels == 0, c.drawsNothing) << drawnPixels << " pixels drawn";
}

INSTANTIATE_TEST_SUITE_P(Cases, PutImageTest, ::testing::ValuesIn(putCases),
                         [](const ::testing::TestParamInfo<PutCase>& info) { return std::string(info.param.name); });

// The demonstration's cache: a wholly visible view captured with getImage
// at its pixel rectangle and put back at (0, 0) restores it exactly.
TEST_F(GraphViewTest, CapturedViewPutBackIsUnchanged) {
    RecordingView* view = openGraphWindow(graphWindow, viewInWindow);
    view->scene = [](TGraphView& g) {
        setfillstyle(SOLID_FILL, 3);
        g.bar(0, 0, 400, 200);
        setfillstyle(SOLID_FILL, 14);
        g.pieslice(150, 40, 30, 300, 35);
    };
    view->drawView();
    ASSERT_TRUE(view->isWhollyVisible());
    pointerToCell(10, 5);  // over the view: getImage must keep it out of the block
    const TPixelRect g = view->globalPixelRect();
    std::vector<uint8_t> block(imageSize(g.left, g.top, g.right, g.bottom));
    getImage(g.left, g.top, g.right, g.bottom, block.data());
    THWMouse::hide();
    const Picture painted = snapshot(rows);
    display_test::paintPattern(rows);
    THWMouse::show();

    ASSERT_EQ(view->beginPaint(), 1);
    putImage(*view, 0, 0, block.data(), putCopy);
    view->endPaint();
    THWMouse::hide();
    for (int y = g.top; y <= g.bottom; ++y)
        for (int x = g.left; x <= g.right; ++x)
            ASSERT_EQ(pixel(x, y), painted[size_t(y) * screenWidthPixels + x]) << x << "," << y;
    THWMouse::show();
    EXPECT_EQ(machine::mouseDriverState().hideCounter, 0);
}

// With the pointer shown inside a rectangle, a put that is not hidden from
// it is undone when the driver later puts back what it saved.
TEST_F(GraphViewTest, PutUnderThePointerLeavesNoTrace) {
    RecordingView* view = openGraphWindow(graphWindow, viewInWindow);
    openWindow(frontWindow);
    pointerToCell(5, 5);
    const std::vector<uint8_t> block = makeBlock(40, 80);
    ASSERT_EQ(view->beginPaint(), 1);
    putImage(*view, 0, 0, block.data(), putCopy);
    view->endPaint();
    THWMouse::hide();
    for (int y = 80; y < 112; ++y)
        for (int x = 40; x < 72; ++x) ASSERT_EQ(pixel(x, y), blockPixel(block, x - 16, y - 48)) << x << "," << y;
    THWMouse::show();
}

// With a pointer that draws nothing, a marker under it survives exactly
// when the pointer was not hidden.  The pointer sits in the window in
// front, where the block is never drawn.
TEST_F(GraphViewTest, PointerHiddenOnlyWhenNearAClipRect) {
    display_test::useTransparentPointer();
    RecordingView* view = openGraphWindow(graphWindow, viewInWindow);
    openWindow(frontWindow);
    const std::vector<uint8_t> block = makeBlock(40, 80);
    struct Case {
        int column;  // in row 5; the rectangles end at pixel 95 and start at 256
        bool hidden;
    };
    for (const Case c : {Case{12, true}, Case{20, false}, Case{30, true}}) {
        pointerToCell(c.column, 5);
        const int x = c.column * 8 + 4, y = 5 * 16 + 8;
        const uint8_t marker = uint8_t(pixel(x, y) ^ 9);
        display_test::setPixel(x, y, marker);
        ASSERT_EQ(view->beginPaint(), 1);
        putImage(*view, 0, 0, block.data(), putCopy);
        view->endPaint();
        EXPECT_EQ(machine::mouseDriverState().hideCounter, 0);
        EXPECT_EQ(pixel(x, y) != marker, c.hidden) << "pointer in column " << c.column;
    }
}

// Outside a paint there is no clip list and nothing is drawn.
TEST_F(GraphViewTest, PutOutsidePaintDrawsNothing) {
    RecordingView* view = openGraphWindow(graphWindow, viewInWindow);
    THWMouse::hide();
    const Picture before = snapshot(rows);
    THWMouse::show();
    const std::vector<uint8_t> block = makeBlock(40, 80);
    putImage(*view, 0, 0, block.data(), putCopy);
    THWMouse::hide();
    EXPECT_EQ(display_test::differences(before, snapshot(rows)), "");
    THWMouse::show();
}

}  // namespace
