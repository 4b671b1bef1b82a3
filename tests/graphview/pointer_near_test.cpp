// The pointer is hidden around clipped drawing whenever the drawing could
// land on it: near its cell's centre, or anywhere its 16 x 16 picture (the
// driver's position less the hot spot) overlaps the rectangle.  Cells of 8,
// 14 and 16 rows, shapes with the hot spot at the corner and away from it.
#include <algorithm>
#include <string>
#include <vector>

#include "app/graph_app.h"
#include "graph_view_fixture.h"
#include "graphview/image_put.h"
#include "mouse/pointer_shape.h"

using namespace graphview_test;

namespace {

struct Mode {
    ushort code;
    int cellHeight;
    int screenHeight;
};

const Mode modes[] = {{smEGALo, 8, 200}, {smEGAHi, 14, 350}, {smGraphics, 16, 480}};

// A solid white square: every pixel under it is saved and put back.
TPointerShape solidShape(int16_t hotX, int16_t hotY) {
    TPointerShape s{hotX, hotY, {}, {}};
    for (uint16_t& row : s.cursorMask) row = 0xFFFF;
    return s;
}

class PointerNearTest : public GraphViewTest {
protected:
    void enter(const Mode& m) {
        app->setScreenMode(m.code);
        ASSERT_EQ(charHeight, m.cellHeight);
        ASSERT_EQ(getmaxy() + 1, m.screenHeight);
    }
    static void pointerAt(int x, int y) {
        machine::mouseInput(x, y, 0);
        ASSERT_EQ(machine::mouseDriverState().x, x);
        ASSERT_EQ(machine::mouseDriverState().y, y);
    }
    void TearDown() override {
        selectShape(0);
        GraphViewTest::TearDown();
    }
};

// Positions and rectangles in pixels, made from the cell height h: the
// pointer sits in cell (10, 3), on its first or last pixel row.
struct NearCase {
    const char* what;
    int16_t hotX, hotY;
    int x, y;  // driver position, from the cell's top-left pixel
    bool lastRow;
    int left, top, right, bottom;  // from the picture's top-left pixel
    bool near;
};

TEST_F(PointerNearTest, HiddenWhenThePictureOverlapsAlthoughTheCellCentreIsFar) {
    const NearCase cases[] = {
        // Hot spot low in the picture: it reaches 12 rows above the mouse,
        // h / 2 + 12 from the cell centre.
        {"picture's top row on the rectangle", 5, 12, 3, 0, false, -40, -20, 40, 0, true},
        {"one row clear of it", 5, 12, 3, 0, false, -40, -20, 40, -1, false},
        {"picture's left column on it", 5, 12, 3, 0, false, -30, -20, 0, 0, true},
        // The arrow from its tip: the last row is 15 below the mouse.
        {"arrow's last row on the rectangle", 0, 0, 0, 0, true, -8, 15, 40, 30, true},
        {"arrow one row above it", 0, 0, 0, 0, true, -8, 16, 40, 30, false},
        {"arrow's right column beside it", 0, 0, 7, 0, true, 15, -4, 40, 30, true},
        {"arrow one column left of it", 0, 0, 7, 0, true, 16, -4, 40, 30, false},
    };
    for (const Mode& m : modes) {
        enter(m);
        const int h = m.cellHeight;
        for (const NearCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(h) + "-row cells");
            selectShape(solidShape(c.hotX, c.hotY));
            const int x = 10 * 8 + c.x, y = 3 * h + (c.lastRow ? h - 1 : c.y);
            pointerAt(x, y);
            const int px = x - c.hotX, py = y - c.hotY;
            const TPixelRect r(short(px + c.left), short(py + c.top), short(px + c.right), short(py + c.bottom));
            EXPECT_EQ(pointerNear(r), c.near);
            // Every case lies out of the cell centre's reach: the picture
            // alone decides.
            EXPECT_GE(r.distance(makePoint(short(10 * 8 + 4), short(3 * h + h / 2))), 16);
        }
    }
}

// The cell-centre rule still decides where it says "near": the pointer
// three cells from a rectangle on 16-row cells is hidden by neither half,
// two cells away by the centre alone.
TEST_F(PointerNearTest, TheCellCentreRuleKeepsItsAnswers) {
    const TPixelRect node(makePoint(10, 5), makePoint(20, 10));  // 80..159 both ways
    selectShape(solidShape(0, 0));
    pointerAt(7 * 8 + 4, 7 * 16 + 8);  // centre 20 left of the node, picture 60..75
    EXPECT_FALSE(pointerNear(node));
    pointerAt(8 * 8 + 4, 7 * 16 + 8);  // 12 left: hidden, picture 68..83 overlaps too
    EXPECT_TRUE(pointerNear(node));
    pointerAt(21 * 8 + 4, 7 * 16 + 8);  // 13 right, picture clear of the node
    EXPECT_TRUE(pointerNear(node));
    selectShape(solidShape(15, 15));
    pointerAt(22 * 8 + 7, 7 * 16 + 8);  // centre 21 right; picture 168..183
    EXPECT_FALSE(pointerNear(node));
}

// Whatever the cell height and hot spot, painting a view around the pointer
// leaves no trace: the driver never puts back pixels saved before the paint.
TEST_F(PointerNearTest, PaintingAroundThePointerLeavesNoTrace) {
    for (const Mode& m : modes) {
        enter(m);
        RecordingView* view = openGraphWindow(TRect(0, 0, 50, 12), TRect(2, 3, 42, 8));
        const TPixelRect v = view->globalPixelRect();
        for (const TPointerShape& shape : {solidShape(0, 0), solidShape(5, 12), solidShape(15, 15)}) {
            selectShape(shape);
            for (int y = v.top - 20; y <= v.bottom + 20; ++y) {
                if (y > v.top + 20 && y < v.bottom - 20) continue;
                for (const int x : {v.left + 40, v.right + 1, v.right + 9, v.right + 16}) {
                    pointerAt(x, y);
                    view->colour = uchar(view->colour == 10 ? 12 : 10);
                    view->drawView();
                    // A trace can only lie under the picture.
                    THWMouse::hide();
                    int wrong = 0;
                    const int left = std::max<int>(x - shape.hotX, v.left), top = std::max<int>(y - shape.hotY, v.top);
                    const int right = std::min<int>(x - shape.hotX + 15, v.right);
                    const int bottom = std::min<int>(y - shape.hotY + 15, v.bottom);
                    for (int py = top; py <= bottom; ++py)
                        for (int px = left; px <= right; ++px) wrong += pixel(px, py) != view->colour;
                    THWMouse::show();
                    ASSERT_EQ(wrong, 0) << m.cellHeight << "-row cells, hot spot " << shape.hotX << ","
                                        << shape.hotY << ", pointer at " << x << "," << y;
                }
            }
        }
        TObject::destroy(view->owner);
    }
}

// Image blocks go through the same test: a put next to the arrow's last
// row on 14-row cells, two cells below the pointer's cell, hides it.
TEST_F(PointerNearTest, ImagePutHidesThePointerItsPictureOverlaps) {
    enter(modes[1]);
    RecordingView* view = openGraphWindow(TRect(0, 0, 50, 12), TRect(2, 3, 42, 8));
    const TPixelRect v = view->globalPixelRect();
    ASSERT_EQ(v.top, 4 * 14);
    selectShape(solidShape(0, 0));
    pointerAt(80, v.top - 15);  // last row of the cell two rows up
    const int bytes = 10, rows = 20;
    std::vector<uint8_t> block(3 + 4 * bytes * rows, 0xFF);  // colour 15
    block[0] = bytes;
    block[1] = rows;
    block[2] = 0;
    ASSERT_EQ(view->beginPaint(), 1);
    putImage(*view, 0, 0, block.data(), putCopy);
    view->endPaint();
    THWMouse::hide();
    for (int x = 80; x < 96; ++x) EXPECT_EQ(pixel(x, v.top), 15) << x;
    THWMouse::show();
}

}  // namespace
