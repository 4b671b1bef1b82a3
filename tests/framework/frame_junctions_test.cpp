// The borders a window's frame draws round its ofFramed subviews, checked in
// text memory: single lines, joined into the window's border (double while
// active, single while passive) and into each other with T and cross
// characters.
#include <utility>

#include "tests/framework/fixture.h"

namespace {

using namespace tvtest;

// Fills itself with one character, so any border cell drawn over it shows.
class FillView : public TView {
public:
    FillView(const TRect& r, Boolean framed) : TView(r) {
        if (framed) options |= ofFramed;
    }
    void draw() override {
        TDrawBuffer b;
        b.moveChar(0, 'x', 0x2E, size.x);
        writeLine(0, 0, size.x, size.y, b);
    }
};

struct Expected {
    int x, y;
    uchar c;
};

class FrameJunctionTest : public AppTest {
protected:
    // Places the window so that its origin is screen cell (col, row).
    template <class W>
    W* place(W* w, int col, int row) {
        ox = col;
        oy = row;
        w->moveTo(short(col), short(row - 1));  // the desktop starts on row 1
        return w;
    }
    // A cell at the window's own coordinates.
    ushort wcell(int x, int y) { return cell(ox + x, oy + y); }

    void expectChars(std::initializer_list<Expected> cells, const char* when) {
        for (const Expected& e : cells)
            EXPECT_EQ(uchar(wcell(e.x, e.y)), e.c)
                << when << ": cell (" << e.x << ", " << e.y << ") is " << std::hex
                << int(uchar(wcell(e.x, e.y)));
    }
    int ox = 0, oy = 0;
};

// A dialog 40 x 12 split into a tall view on the left and a short one on
// the right: their shared side runs from the top border to the bottom
// border, and the short one's bottom line ends on the right border.
TEST_F(FrameJunctionTest, TwoFramedViewsJoinTheDialogBorderActiveAndPassive) {
    auto* d = place(new TDialog(TRect(0, 0, 40, 12), "Test"), 10, 3);
    d->insert(new FillView(TRect(1, 1, 11, 11), True));
    d->insert(new FillView(TRect(12, 1, 39, 5), True));
    app->insertWindow(d);

    const uchar frameAttr = uchar(wcell(0, 0) >> 8);
    expectChars({{0, 0, 0xC9}, {39, 0, 0xBB}, {0, 11, 0xC8}, {39, 11, 0xBC},
                 {11, 0, 0xD1},   // shared side meets the double top border
                 {11, 11, 0xCF},  // ... and the bottom border
                 {11, 3, 0xB3},   // one single side for both views
                 {11, 5, 0xC3},   // the short view's bottom line leaves it
                 {20, 5, 0xC4},
                 {39, 5, 0xB6},   // ... and ends on the double right border
                 {39, 3, 0xBA}, {0, 6, 0xBA}, {5, 0, 0xCD}, {25, 11, 0xCD},
                 {12, 1, 'x'}, {38, 4, 'x'}, {1, 10, 'x'}, {10, 1, 'x'},
                 {20, 8, ' '}},  // no view here: the frame's own blank
                "active");
    for (auto [x, y] : {std::pair{11, 0}, {11, 5}, {20, 5}, {39, 5}, {11, 8}})
        EXPECT_EQ(uchar(wcell(x, y) >> 8), frameAttr) << x << ", " << y;
    EXPECT_EQ(text(ox + 17, oy, 6), " Test ") << "the title stays on top";
    EXPECT_EQ(text(ox + 2, oy, 3), "[\xFE]") << "so does the close icon";

    // Another window in front: every line is single now.
    app->insertWindow(new FilledWindow(TRect(55, 2, 75, 10), "Two", 2));
    expectChars({{0, 0, 0xDA}, {39, 0, 0xBF}, {0, 11, 0xC0}, {39, 11, 0xD9},
                 {11, 0, 0xC2}, {11, 11, 0xC1}, {11, 3, 0xB3}, {11, 5, 0xC3},
                 {20, 5, 0xC4}, {39, 5, 0xB4}, {39, 3, 0xB3}, {0, 6, 0xB3},
                 {5, 0, 0xC4}, {12, 1, 'x'}},
                "passive");
}

// Two views meeting corner to corner cross each other; a view beside the
// window's left border joins it with a T; views without ofFramed and
// hidden framed views get no border.
TEST_F(FrameJunctionTest, CornersCrossAndOnlyVisibleFramedViewsGetBorders) {
    auto* w = place(new TWindow(TRect(0, 0, 30, 14), "W", 1), 20, 4);
    w->insert(new FillView(TRect(1, 1, 10, 5), True));
    auto* lower = new FillView(TRect(11, 6, 20, 10), True);
    w->insert(lower);
    w->insert(new FillView(TRect(22, 7, 27, 9), False));
    app->insertWindow(w);

    expectChars({{10, 0, 0xD1},   // first view's side meets the top border
                 {0, 5, 0xC7},    // its bottom line starts on the left border
                 {5, 5, 0xC4},
                 {10, 5, 0xC5},   // its corner meets the second view's corner
                 {15, 5, 0xC4}, {20, 5, 0xBF}, {10, 8, 0xB3}, {20, 8, 0xB3},
                 {10, 10, 0xC0}, {15, 10, 0xC4}, {20, 10, 0xD9},
                 {10, 3, 0xB3}, {10, 6, 0xB3},
                 {21, 8, ' '}, {27, 8, ' '}, {24, 6, ' '}, {24, 9, ' '},  // unframed
                 {22, 7, 'x'}, {0, 8, 0xBA}, {29, 8, 0xBA}, {5, 13, 0xCD}},
                "both shown");

    lower->hide();
    w->frame->drawView();
    expectChars({{10, 5, 0xD9}, {15, 5, ' '}, {20, 5, ' '}, {10, 8, ' '}, {20, 8, ' '},
                 {10, 10, ' '}, {0, 5, 0xC7}, {10, 0, 0xD1}},
                "second hidden");
}

// A framed view partly outside the window covers the border cells it
// overlaps; of its own border only the part inside the frame shows, joined
// into the window's border where it crosses it.
TEST_F(FrameJunctionTest, BordersClippedToTheFrame) {
    auto* w = place(new TWindow(TRect(0, 0, 20, 8), nullptr, wnNoNumber), 5, 5);
    w->flags = 0;  // no icons over the border
    w->insert(new FillView(TRect(-5, 3, 6, 20), True));
    app->insertWindow(w);

    expectChars({{0, 0, 0xC9}, {19, 0, 0xBB}, {19, 7, 0xBC}, {10, 0, 0xCD}, {0, 1, 0xBA},
                 {19, 4, 0xBA},
                 {0, 2, 0xC7},  // its top line comes in from the left
                 {3, 2, 0xC4}, {6, 2, 0xBF}, {6, 5, 0xB3},
                 {6, 7, 0xCF},  // and its side leaves through the bottom border
                 {0, 4, 'x'}, {5, 7, 'x'}, {7, 5, ' '}},
                "clipped");
}

}  // namespace
