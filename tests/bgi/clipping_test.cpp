// Clipping: every primitive drawn across an edge of the viewport with
// clipping on is exactly its unclipped drawing cut to the viewport.
#include <functional>
#include <string>
#include <utility>

#include "bgi_fixture.h"

using namespace bgi_test;

namespace {

using ClippingTest = KernelTest;

// Draws each primitive centred on the middle of each viewport edge, once with clipping off and
// once with it on, and compares the two screens pixel by pixel. Inside the viewport both must
// agree, and outside it the clipped screen must stay at colour 0. The unclipped drawing is the
// reference, so the test says nothing about whether a shape itself is right. Both passes must
// start from the same graphics state, because the drawing functions set styles and leave them set.
constexpr int kLeft = 100, kTop = 80, kRight = 299, kBottom = 199;
// These are the offsets of the last column and row, not counts: kWidth is 199 although the
// viewport is 200 pixels wide. That makes them valid coordinates lying on the right and bottom
// edges.
constexpr int kWidth = kRight - kLeft, kHeight = kBottom - kTop;

// Places in viewport coordinates on each edge: left, top, right, bottom.
constexpr Point kEdges[] = {{0, kHeight / 2}, {kWidth / 2, 0}, {kWidth, kHeight / 2}, {kWidth / 2, kHeight}};

TEST_F(ClippingTest, EveryPrimitiveIsItsUnclippedDrawingCutToTheViewport) {
    const std::pair<const char*, std::function<void(int, int)>> primitives[] = {
        {"line", [](int x, int y) { line(x - 30, y - 17, x + 25, y + 20); }},
        {"thick dashed line", [](int x, int y) {
             setlinestyle(DASHED_LINE, 0, THICK_WIDTH);
             line(x + 30, y - 17, x - 25, y + 20);
         }},
        {"rectangle", [](int x, int y) { rectangle(x - 20, y - 15, x + 20, y + 15); }},
        {"bar", [](int x, int y) {
             setfillstyle(HATCH_FILL, 4);
             bar(x - 20, y - 15, x + 20, y + 15);
         }},
        {"bar3d", [](int x, int y) {
             setfillstyle(SOLID_FILL, 4);
             bar3d(x - 20, y - 15, x + 10, y + 15, 12, 1);
         }},
        {"drawpoly", [](int x, int y) {
             const int pts[] = {x - 30, y, x, y - 25, x + 30, y + 5, x - 5, y + 28};
             drawpoly(4, pts);
         }},
        {"fillpoly", [](int x, int y) {
             // The third point is the centre itself, so the outline has a notch whose tip lies
             // exactly on the viewport edge.
             const int pts[] = {x - 30, y - 20, x + 30, y - 20, x, y, x + 30, y + 20, x - 30, y + 20};
             setfillstyle(SLASH_FILL, 2);
             fillpoly(5, pts);
         }},
        {"circle", [](int x, int y) { circle(x, y, 25); }},
        {"thick arc", [](int x, int y) {
             setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
             arc(x, y, 30, 250, 25);
         }},
        {"ellipse", [](int x, int y) { ellipse(x, y, 0, 360, 35, 15); }},
        {"fillellipse", [](int x, int y) {
             setfillstyle(INTERLEAVE_FILL, 5);
             fillellipse(x, y, 30, 20);
         }},
        {"pieslice", [](int x, int y) {
             setfillstyle(SOLID_FILL, 6);
             // The end angle runs past 360, while the sector below has a start angle greater than
             // its end, so both arcs cross the zero direction.
             pieslice(x, y, 100, 420, 30);
         }},
        {"sector", [](int x, int y) {
             setfillstyle(SOLID_FILL, 6);
             sector(x, y, 200, 30, 35, 20);
         }},
        {"putpixel", [](int x, int y) {
             // Seven pixels on a diagonal with the middle one on the edge: four stay and three are
             // cut, whichever edge is tested.
             for (int d = -3; d <= 3; ++d) putpixel(x + d, y + d, 9);
         }},
        {"bitmap text", [](int x, int y) {
             settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
             settextjustify(CENTER_TEXT, CENTER_TEXT);
             outtextxy(x, y, "Edge");
         }},
        {"vertical bitmap text", [](int x, int y) {
             settextstyle(DEFAULT_FONT, VERT_DIR, 2);
             settextjustify(CENTER_TEXT, CENTER_TEXT);
             outtextxy(x, y, "Edge");
         }},
        {"stroked text", [](int x, int y) {
             settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
             settextjustify(CENTER_TEXT, CENTER_TEXT);
             outtextxy(x, y, "Edge");
         }},
        {"vertical stroked text", [](int x, int y) {
             settextstyle(SANS_SERIF_FONT, VERT_DIR, 4);
             settextjustify(CENTER_TEXT, CENTER_TEXT);
             outtextxy(x, y, "Edge");
         }},
    };
    for (const auto& [name, draw] : primitives) {
        for (auto [x, y] : kEdges) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(x) + "," + std::to_string(y));
            // Drops the styles, text settings and viewport left by the previous case before the
            // screen is cleared.
            graphdefaults();
            cleardevice();
            setviewport(kLeft, kTop, kRight, kBottom, 0);
            draw(x, y);
            const auto unclipped = snapshot();
            // The first pass has changed the state again, so it is reset here too; otherwise the
            // two drawings could differ for reasons other than clipping.
            graphdefaults();
            cleardevice();
            setviewport(kLeft, kTop, kRight, kBottom, 1);
            draw(x, y);
            ASSERT_EQ(graphresult(), grOk);
            const auto clipped = snapshot();
            int inside = 0;
            for (int sy = 0; sy < 480; ++sy)
                for (int sx = 0; sx < 640; ++sx) {
                    const size_t i = static_cast<size_t>(sy) * 640 + sx;
                    // Both corners belong to the viewport, so the comparisons include columns 100
                    // and 299 and rows 80 and 199.
                    const bool in = sx >= kLeft && sx <= kRight && sy >= kTop && sy <= kBottom;
                    ASSERT_EQ(clipped[i], in ? unclipped[i] : 0) << sx << "," << sy;
                    // Two blank screens would also match, so the visible pixels inside are counted
                    // to show that the case drew something.
                    inside += in && clipped[i] != 0;
                }
            EXPECT_GT(inside, 0) << "something is drawn inside";
            EXPECT_TRUE(registersAtDefaults());
        }
    }
}

}  // namespace
