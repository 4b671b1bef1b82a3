// A graphic view under many windows painted through its clip region
// against the same paint made once per clip rectangle: the screen must be
// the same, byte for byte in every plane, whatever is drawn.
#include <cstring>
#include <random>
#include <vector>

#include "graph_view_fixture.h"

using namespace graphview_test;

namespace {

// Paints one view both ways by switching the static clipByRectangles and hands back all four
// planes as bytes, so a test can compare the two results directly.
class RegionPaintTest : public GraphViewTest {
protected:
    // The flag is static and would carry over into later tests, so it is reset here, even after an
    // assertion has ended a test early.
    void TearDown() override {
        TGraphView::clipByRectangles = false;
        GraphViewTest::TearDown();
    }

    // Plane p starts at p * 65536. Whole planes are copied, so stray writes below the visible rows
    // count as differences too.
    static std::vector<uint8_t> planes() {
        std::vector<uint8_t> all(4 * 65536);
        for (int p = 0; p < 4; ++p) std::memcpy(all.data() + p * 65536, machine::vgaPlane(p), 65536);
        return all;
    }

    // The screen after the view's paint, all else as it was.
    std::vector<uint8_t> painted(RecordingView* view, bool byRectangles) {
        TGraphView::clipByRectangles = byRectangles;
        view->draw();
        // The pointer's picture must not be in the copy; showing it again keeps the hide counter
        // balanced.
        THWMouse::hide();
        std::vector<uint8_t> p = planes();
        THWMouse::show();
        return p;
    }
};

// Random drawing calls, the same for a given seed.
void randomScene(TGraphView& v, unsigned seed) {
    std::mt19937 random(seed);
    // The bound is inclusive: upTo(15) gives 0 to 15.
    auto upTo = [&](int n) { return short(random() % unsigned(n + 1)); };
    // Points run from -20 to 620 across, so some shapes start outside the view's left edge and
    // have to be clipped there.
    auto x = [&] { return short(upTo(640) - 20); };
    auto y = [&] { return short(upTo(400) - 20); };
    // XOR_PUT mixes with what is already there, so leftovers of the previous paint must go first.
    v.clear();
    for (int i = 0; i < 40; ++i) {
        setcolor(upTo(15));
        setbkcolor(0);
        // USER_FILL needs a pattern of its own, which is never set here, so the range stops just
        // below it.
        setfillstyle(upTo(USER_FILL - 1), upTo(15));
        setlinestyle(upTo(DASHED_LINE), 0, random() % 2 ? NORM_WIDTH : THICK_WIDTH);
        setwritemode(random() % 2 ? XOR_PUT : COPY_PUT);
        settextstyle(upTo(GOTHIC_FONT), random() % 2 ? HORIZ_DIR : VERT_DIR, upTo(4));
        const short x1 = x(), y1 = y(), x2 = x(), y2 = y(), r = upTo(150), r2 = upTo(100);
        const short a0 = upTo(360), a1 = upTo(360);
        // The first point is repeated to close the outline for drawpoly, which takes four points;
        // fillpoly closes its three by itself.
        const short poly[] = {x1, y1, x2, y2, x(), y(), x1, y1};
        switch (random() % 17) {
        case 0: v.line(x1, y1, x2, y2); break;
        case 1: v.rectangle(x1, y1, x2, y2); break;
        case 2: v.bar(x1, y1, x2, y2); break;
        case 3: v.bar3d(x1, y1, x2, y2, upTo(20), upTo(1)); break;
        case 4: v.circle(x1, y1, r); break;
        case 5: v.arc(x1, y1, a0, a1, r); break;
        case 6: v.ellipse(x1, y1, a0, a1, r, r2); break;
        case 7: v.fillellipse(x1, y1, r, r2); break;
        case 8: v.pieslice(x1, y1, a0, a1, r); break;
        case 9: v.sector(x1, y1, a0, a1, r, r2); break;
        case 10: v.drawpoly(4, poly); break;
        case 11: v.fillpoly(3, poly); break;
        case 12: v.outtextxy(x1, y1, "Under windows"); break;
        case 13:
            // Each call starts where the last one ended, so a current position that differs
            // between the two paints shifts what follows.
            v.moveto(x1, y1);
            v.outtext("Moved ");
            v.lineto(x2, y2);
            v.linerel(short(r - 75), short(r2 - 50));
            break;
        case 14:
            for (int j = 0; j < 50; ++j) v.putpixel(x(), y(), upTo(15));
            break;
        case 15: v.line(x1, y1, x2, y1); break;
        default: v.line(x1, y1, x1, y2); break;
        }
    }
}

TEST_F(RegionPaintTest, ThroughTheRegionAsOncePerRectangle) {
    RecordingView* view = openGraphWindow(TRect(0, 0, 80, 26), TRect(1, 1, 79, 25));
    std::mt19937 layout(3);
    for (int i = 0; i < 40; ++i) {
        // x is at most 71 and the width at most 8, so no window reaches past column 79.
        const int x = 2 + int(layout() % 70), y = 2 + int(layout() % 20);
        openWindow(TRect(x, y, x + 3 + int(layout() % 6), y + 2 + int(layout() % 4)), "", i % 3 == 0);
    }
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // Now and then the pointer over the view, hidden while drawing.
        pointerToCell(seed % 3 == 0 ? 40 : 79, seed % 3 == 0 ? 12 : 0);
        // A merely cleared view is the baseline: two blank paints would match and prove nothing.
        view->scene = [](TGraphView& v) { v.clear(); };
        const std::vector<uint8_t> cleared = painted(view, true);
        view->scene = [seed](TGraphView& v) { randomScene(v, seed); };
        const std::vector<uint8_t> before = painted(view, true);
        ASSERT_NE(before, cleared) << "the scene draws something";
        const std::vector<uint8_t> after = painted(view, false);
        ASSERT_GT(view->nodes.size(), 20u);
        // The index gives the place: 70000 is plane 1, offset 4464, hence x 512 and y 55, the
        // leftmost of that byte's eight pixels.
        size_t first = 0;
        while (first < before.size() && before[first] == after[first]) ++first;
        EXPECT_EQ(first, before.size()) << "seed " << seed << ": first difference in plane " << first / 65536
                                        << " at (" << first % 65536 % 80 * 8 << "," << first % 65536 / 80 << ")";
    }
    EXPECT_EQ(machine::mouseDriverState().hideCounter, 0);
}

}  // namespace
