// The line writer against a plain painter: random desktops of nested,
// overlapping, shadowed, buffered and hidden groups are drawn, then moved,
// resized, hidden, shown and brought to the front, with the mouse pointer
// anywhere.  After every step each desktop cell must be what painting the
// views from back to front gives.
#include <algorithm>
#include <random>

#include "machine/mouse_driver.h"
#include "tests/framework/fixture.h"
#include "tests/framework/fill_view.h"

namespace {

using namespace tvtest;

class Box : public TGroup {
public:
    explicit Box(const TRect& r) : TGroup(r) { options &= ushort(~ofSelectable); }
};

struct Screen {
    ushort cells[25][80] = {};
};

// Paints g's subviews, back-most first, into the cells of `clip` (screen
// coordinates); `origin` is g's top-left cell on the screen.  A shadow
// darkens what is already painted: right of its view from the second row,
// below it from the third column.
void paint(TGroup* g, TPoint origin, TRect clip, Screen& s) {
    std::vector<TView*> backToFront;
    for (TView* p = g->first(); p != nullptr; p = p->nextView()) backToFront.push_back(p);
    std::reverse(backToFront.begin(), backToFront.end());
    for (TView* v : backToFront) {
        if ((v->state & sfVisible) == 0) continue;
        TRect r = v->getBounds();
        r.move(origin.x, origin.y);
        TRect visible = r;
        visible.intersect(clip);
        if (auto* box = dynamic_cast<Box*>(v)) {
            if (!visible.isEmpty()) paint(box, r.a, visible, s);
        } else {
            auto* fill = dynamic_cast<Fill*>(v);
            const ushort value = fill != nullptr ? fill->value : ushort(0xB0 | 0x71 << 8);
            for (int y = visible.a.y; y < visible.b.y; ++y)
                for (int x = visible.a.x; x < visible.b.x; ++x) s.cells[y][x] = value;
        }
        if ((v->state & sfShadow) == 0) continue;
        auto shade = [&](int x, int y) {
            if (clip.contains(makePoint(x, y))) s.cells[y][x] = ushort((s.cells[y][x] & 0xFF) | 0x08 << 8);
        };
        const TPoint d = TView::shadowSize;
        for (int y = r.a.y + d.y; y < r.b.y; ++y)
            for (int x = r.b.x; x < r.b.x + d.x; ++x) shade(x, y);
        for (int y = r.b.y; y < r.b.y + d.y; ++y)
            for (int x = r.a.x + d.x; x < r.b.x + d.x; ++x) shade(x, y);
    }
}

class LineWriterModelTest : public AppTest {
protected:
    // The first desktop cell that differs from the painter's, as a message.
    std::string firstDifference() {
        Screen s;
        paint(TProgram::deskTop, makePoint(0, 1), TRect(0, 1, 80, 24), s);
        for (int y = 1; y < 24; ++y)
            for (int x = 0; x < 80; ++x)
                if (cell(x, y) != s.cells[y][x])
                    return std::to_string(x) + "," + std::to_string(y) + ": screen " +
                           std::to_string(cell(x, y)) + ", painter " + std::to_string(s.cells[y][x]);
        return "";
    }
};

TEST_F(LineWriterModelTest, EveryCellIsWhatPaintingBackToFrontGives) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        auto rnd = [&](int lo, int hi) { return lo + int(rng() % unsigned(hi - lo + 1)); };
        int made = 0;
        // A distinct character and attribute (never the shadow's) per view.
        auto nextValue = [&] {
            ++made;
            return ushort(('A' + made % 50) | (0x10 | (made * 7) % 0x70) << 8);
        };
        std::vector<TView*> views;
        std::vector<Box*> windows;
        auto addBox = [&](TGroup* owner, int depth, auto& self) -> void {
            const int w = rnd(4, 30), h = rnd(3, 12);
            const int x = rnd(-5, owner->size.x - 2), y = rnd(-3, owner->size.y - 1);
            auto* box = new Box(TRect(x, y, x + w, y + h));
            if (rnd(0, 1) != 0) box->state |= sfShadow;
            if (rnd(0, 2) == 0) box->options &= ushort(~ofBuffered);
            auto* background = new Fill(box->getExtent(), nextValue());
            background->growMode = gfGrowHiX | gfGrowHiY;
            box->insert(background);
            for (int k = depth < 2 ? rnd(0, 3) : 0; k > 0; --k) {
                if (rnd(0, 2) == 0) {
                    self(box, depth + 1, self);
                    continue;
                }
                const int cx = rnd(-2, w - 1), cy = rnd(-1, h - 1);
                auto* fill = new Fill(TRect(cx, cy, cx + rnd(1, 10), cy + rnd(1, 5)), nextValue());
                if (rnd(0, 1) != 0) fill->state |= sfShadow;
                box->insert(fill);
                views.push_back(fill);
            }
            if (rnd(0, 5) == 0) box->state &= ushort(~sfVisible);
            owner->insert(box);
            views.push_back(box);
            if (owner == TProgram::deskTop) windows.push_back(box);
        };
        for (int n = rnd(2, 6); n > 0; --n) addBox(TProgram::deskTop, 0, addBox);
        ASSERT_EQ(firstDifference(), "") << "as inserted";

        for (int step = 1; step <= 12; ++step) {
            machine::mouseInput(rnd(0, 79) * 8 + 4, rnd(0, 24) * 16 + 8, 0);
            TView* v = views[rnd(0, int(views.size()) - 1)];
            std::string what;
            switch (rnd(0, 3)) {
                case 0:
                    v->moveTo(short(rnd(-6, v->owner->size.x)), short(rnd(-3, v->owner->size.y)));
                    what = "moved";
                    break;
                case 1:
                    what = (v->state & sfVisible) != 0 ? "hidden" : "shown";
                    if ((v->state & sfVisible) != 0) v->hide(); else v->show();
                    break;
                case 2:
                    v->makeFirst();
                    what = "brought to the front";
                    break;
                default:
                    v->growTo(short(rnd(1, 30)), short(rnd(1, 12)));
                    what = "resized";
                    break;
            }
            ASSERT_EQ(firstDifference(), "") << "step " << step << ": a view " << what;
        }
        for (Box* w : windows) TObject::destroy(w);
    }
}

}  // namespace
