// The shortened walk of the views near a redrawn rectangle against the walk
// of every view: crowded desktops (piles of windows at one place, windows
// at random, nested views, shadows, buffered and unbuffered windows, hidden
// ones) go through the same moves, resizes, hides and restackings twice,
// once each way, and every screen on the way must be the same cell for
// cell.
#include <random>
#include <vector>

#include "framework/front_views.h"
#include "machine/mouse_driver.h"
#include "tests/framework/fixture.h"
#include "tests/framework/fill_view.h"

namespace {

using namespace tvtest;

using Screens = std::vector<std::vector<ushort>>;

class FrontViewsTest : public AppTest {
protected:
    void TearDown() override {
        setFrontViewsEnabled(true);
        AppTest::TearDown();
    }

    static std::vector<ushort> screen() {
        std::vector<ushort> cells;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x) cells.push_back(cell(x, y));
        return cells;
    }

    // Builds the desktop of `seed`, runs its steps and returns the screen
    // after each one.
    static Screens run(unsigned seed, bool shortened) {
        setFrontViewsEnabled(shortened);
        std::mt19937 rng(seed);
        auto rnd = [&](int lo, int hi) { return lo + int(rng() % unsigned(hi - lo + 1)); };
        std::vector<TView*> views;
        std::vector<TWindow*> windows;
        const int piles = rnd(1, 3);
        for (int n = rnd(20, 60); n > 0; --n) {
            TRect r;
            if (rnd(0, 2) != 0) {
                // A pile: many windows on the same few cells.
                const int pile = rnd(0, piles - 1);
                r = TRect(pile * 20, pile * 5, pile * 20 + 16 + rnd(0, 1), pile * 5 + 6 + rnd(0, 1));
            } else {
                const int x = rnd(-4, 76), y = rnd(-2, 21);
                r = TRect(x, y, x + rnd(16, 40), y + rnd(6, 14));
            }
            auto* w = new TWindow(r, "W", wnNoNumber);
            if (rnd(0, 1) != 0) w->options &= ushort(~ofBuffered);
            if (rnd(0, 4) == 0) w->state &= ushort(~sfShadow);
            for (int k = rnd(0, 3); k > 0; --k) {
                const int cx = rnd(0, r.b.x - r.a.x - 2), cy = rnd(0, r.b.y - r.a.y - 2);
                auto* f = new Fill(TRect(cx, cy, cx + rnd(1, 8), cy + rnd(1, 4)),
                                   ushort(('a' + k) | (0x10 + k * 0x11) << 8));
                if (rnd(0, 1) != 0) f->state |= sfShadow;
                w->insert(f);
                views.push_back(f);
            }
            if (rnd(0, 7) == 0) w->state &= ushort(~sfVisible);
            TProgram::deskTop->insert(w);
            windows.push_back(w);
            views.push_back(w);
        }
        Screens screens{screen()};
        for (int step = 0; step < 40; ++step) {
            machine::mouseInput(rnd(0, 79) * 8 + 4, rnd(0, 24) * 8 + 4, 0);
            // Mostly the top windows, as users move them.
            TView* v = rnd(0, 1) != 0 ? TProgram::deskTop->first() : views[rnd(0, int(views.size()) - 1)];
            switch (rnd(0, 5)) {
                case 0:
                case 1:
                    v->moveTo(short(v->origin.x + rnd(-1, 1)), short(v->origin.y + rnd(-1, 1)));
                    break;
                case 2:
                    v->moveTo(short(rnd(-6, v->owner->size.x)), short(rnd(-3, v->owner->size.y)));
                    break;
                case 3:
                    if ((v->state & sfVisible) != 0) v->hide(); else v->show();
                    break;
                case 4:
                    v->makeFirst();
                    break;
                default:
                    v->growTo(short(rnd(1, 40)), short(rnd(1, 14)));
                    break;
            }
            screens.push_back(screen());
        }
        for (TWindow* w : windows) TObject::destroy(w);
        return screens;
    }
};

TEST_F(FrontViewsTest, CrowdedDesktopsShowTheSameEitherWay) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const Screens every = run(seed, false);
        const Screens near = run(seed, true);
        ASSERT_EQ(every.size(), near.size());
        for (std::size_t i = 0; i < every.size(); ++i) {
            if (every[i] == near[i]) continue;
            std::size_t c = 0;
            while (every[i][c] == near[i][c]) ++c;
            FAIL() << "after step " << i << ", cell " << c % 80 << "," << c / 80 << ": every view "
                   << every[i][c] << ", near views " << near[i][c];
        }
    }
}

}  // namespace
