// The kernel's drawing with its fast paths (byte lists, blocks of rows,
// skipped register writes) against the register path (every byte through
// vgaRead/vgaWrite, every register written): from the same random planes,
// latches and registers, each call must leave the same adapter state.
#include <algorithm>
#include <random>

#include "bgi/vga_pen.h"
#include "bgi_fixture.h"
#include "drawing_settings.h"
#include "tests/machine/vga_snapshot.h"

using namespace bgi_test;
using vga_test::compareFromRandomState;

namespace {

class FastPathsTest : public KernelTest {
protected:
    // The seed is fixed and every test gets its own fixture object, so a test repeats the same
    // sequence on each run. Adding or removing a draw changes all the values after it.
    std::mt19937 random{2024};
    // The result runs from 0 to n with both ends included, hence the n + 1; n must not be
    // negative.
    int upTo(int n) { return static_cast<int>(random() % static_cast<unsigned>(n + 1)); }
    // Gives -80 to 720. For y that reaches much further past the last row, 479, than x does past
    // the last column, 639.
    int coordinate() { return upTo(800) - 80; }  // partly off the screen now and then

    void TearDown() override {
        // The flag is global and outlives the fixture, so a value left set would carry over into
        // later tests.
        bgi::registerPathOnly = false;
        KernelTest::TearDown();
    }

    // Random settings for one trial, the same for both runs.
    struct Settings : DrawingSettings {
        int viewport[4];
        bool clip;
    };
    Settings randomSettings() {
        Settings s{};
        const bool wholeScreen = random() % 3 == 0;
        s.viewport[0] = wholeScreen ? 0 : upTo(300);
        s.viewport[1] = wholeScreen ? 0 : upTo(200);
        s.viewport[2] = wholeScreen ? 639 : s.viewport[0] + upTo(639 - s.viewport[0]);
        s.viewport[3] = wholeScreen ? 479 : s.viewport[1] + upTo(479 - s.viewport[1]);
        s.clip = random() % 4 != 0;
        static_cast<DrawingSettings&>(s) = DrawingSettings::random(random);
        return s;
    }
    static void apply(const Settings& s) {
        setviewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3], s.clip);
        s.apply();
    }

    // Draws with both paths from the same random state and compares.
    template <class Draw>
    void expectSame(const Settings& s, Draw&& draw, const std::string& what) {
        // Both values are taken before the runs, and the one seed serves both of them.
        const unsigned seed = static_cast<unsigned>(random());
        const bool defaults = random() % 2 == 0;
        const std::string difference = compareFromRandomState(
            seed, defaults,
            [&] {
                // The flag is set before apply, so the setters also run on the path under test.
                bgi::registerPathOnly = true;
                apply(s);
                draw();
            },
            [&] {
                // The flag is set outright and not toggled, so neither callback depends on which
                // of them runs first.
                bgi::registerPathOnly = false;
                apply(s);
                draw();
            });
        // The message gives the seed and the settings but not the coordinates; the generator's
        // fixed seed brings those back at the same trial.
        EXPECT_EQ(difference, "") << what << " from seed " << seed << (defaults ? " with default registers" : "")
                                  << ", viewport " << s.viewport[0] << "," << s.viewport[1] << "-" << s.viewport[2]
                                  << "," << s.viewport[3] << (s.clip ? " clipped" : "") << ", colour " << s.colour
                                  << ", fill " << s.fillStyle << " in " << s.fillColour << ", line " << s.lineStyle
                                  << " width " << s.thickness << ", write mode " << s.writeMode;
    }
};

// Every value is drawn before the calls, so both runs get the same.
TEST_F(FastPathsTest, FillsAndBars) {
    for (int trial = 0; trial < 40; ++trial) {
        const Settings s = randomSettings();
        const int x = coordinate(), y = coordinate(), x2 = coordinate(), y2 = coordinate();
        // Angles may pass 360, and the end may be smaller than the start, so slices that wrap
        // around are covered too.
        const int r = upTo(150), r2 = upTo(150), a0 = upTo(400), a1 = upTo(400), depth = upTo(30), top = upTo(1);
        const int border = upTo(15);
        expectSame(s, [&] { bar(x, y, x2, y2); }, "bar");
        expectSame(s, [&] { bar3d(x, y, x2, y2, depth, top); }, "bar3d");
        expectSame(s, [&] { fillellipse(x, y, r, r2); }, "fillellipse");
        expectSame(s, [&] { pieslice(x, y, a0, a1, r); }, "pieslice");
        expectSame(s, [&] { sector(x, y, a0, a1, r, r2); }, "sector");
        // A braced list is evaluated from left to right, so the two extra draws keep a fixed
        // order.
        const int points[] = {x, y, x2, y, coordinate(), y2, x, coordinate()};
        expectSame(s, [&] { fillpoly(4, points); }, "fillpoly");
        expectSame(s, [&] { floodfill(x, y, border); }, "floodfill");
        expectSame(s, [] { clearviewport(); }, "clearviewport");
        // expectSame does not stop the test, so the remaining calls of a failing trial still
        // report; later trials are skipped.
        if (HasFailure()) return;
    }
    const Settings s = randomSettings();
    expectSame(s, [] { cleardevice(); }, "cleardevice");
    // The bar's coordinates count from the viewport's corner. With a viewport at (100, 50) it
    // would run to (739, 529), past the screen's edge.
    expectSame(s, [] { bar(0, 0, 639, 479); }, "full-screen bar");
}

TEST_F(FastPathsTest, LinesCurvesPixelsAndText) {
    for (int trial = 0; trial < 40; ++trial) {
        const Settings s = randomSettings();
        const int x = coordinate(), y = coordinate(), x2 = coordinate(), y2 = coordinate();
        const int r = upTo(200), r2 = upTo(200), a0 = upTo(400), a1 = upTo(400), colour = upTo(15);
        expectSame(s, [&] { line(x, y, x2, y2); }, "line");
        expectSame(s, [&] { line(x, y, x2, y); }, "horizontal line");
        expectSame(s, [&] { line(x, y, x, y2); }, "vertical line");
        // Equal steps in x and y give exactly 45 degrees: x = 100, y = 10 and y2 = 60 end at (150,
        // 60).
        expectSame(s, [&] { line(x, y, x + (y2 - y), y2); }, "diagonal line");
        expectSame(s, [&] { rectangle(x, y, x2, y2); }, "rectangle");
        // The last point repeats the first and closes the triangle. With XOR_PUT a pixel drawn
        // twice reverts, so a vertex handled differently by the two paths would show.
        const int points[] = {x, y, x2, y, x2, y2, x, y};
        expectSame(s, [&] { drawpoly(4, points); }, "drawpoly through a shared vertex");
        expectSame(s, [&] { circle(x, y, r); }, "circle");
        expectSame(s, [&] { arc(x, y, a0, a1, r); }, "arc");
        expectSame(s, [&] { ellipse(x, y, a0, a1, r, r2); }, "ellipse");
        expectSame(s, [&] { putpixel(x, y, colour); }, "putpixel");
        // Nothing is drawn here; the comparison is about the state that reading a pixel leaves in
        // the adapter.
        expectSame(s, [&] { (void)getpixel(x, y); }, "getpixel");
        const int font = random() % 3 == 0 ? DEFAULT_FONT : upTo(SCRIPT_FONT);
        const int direction = random() % 2 ? HORIZ_DIR : VERT_DIR;
        // Size 0 is USER_CHAR_SIZE, so that case is drawn as well.
        const int size = upTo(10);
        expectSame(s,
                   [&] {
                       // Settings holds no text style, so it is set inside the callback, where
                       // both runs get it.
                       settextstyle(font, direction, size);
                       outtextxy(x, y, "A Test, gy!");
                   },
                   "outtextxy");
        if (HasFailure()) return;
    }
}

// Lines wholly on the screen take the machine's walk: steep, shallow and
// short ones, solid and patterned, one after the other so that bytes are
// shared from line to line.  Curves on the screen skip the span lists.
TEST_F(FastPathsTest, LinesAndCurvesOnTheScreen) {
    for (int trial = 0; trial < 60; ++trial) {
        Settings s = randomSettings();
        // Even trials are forced to be solid; odd ones keep the random style, which may be solid
        // too.
        if (trial % 2 == 0) s.lineStyle = SOLID_LINE;
        const int x = upTo(639), y = upTo(479);
        // With the parity test above this gives all six pairings of style and reach, ten trials
        // each.
        const int reach = trial % 3 == 0 ? 6 : 200;
        // x2 lies within reach of x and y2 within half of it, so most lines are shallow. Clamping
        // keeps the end on the screen: from x = 630 with reach 200 the raw value may be 830 and
        // becomes 639.
        const int x2 = std::clamp(x + upTo(2 * reach) - reach, 0, 639), y2 = std::clamp(y + upTo(reach) - reach / 2, 0, 479);
        // The third point is at most 10 columns and 2 rows away, so the short edge often shares
        // bytes with its neighbours.
        const int x3 = std::clamp(x2 + upTo(20) - 10, 0, 639), y3 = std::clamp(y2 + upTo(4) - 2, 0, 479);
        expectSame(s, [&] { line(x, y, x2, y2); }, "line on the screen");
        const int points[] = {x, y, x2, y2, x3, y3, x, y};
        expectSame(s, [&] { drawpoly(4, points); }, "drawpoly on the screen");
        // Curves wholly inside the clipping rectangle go straight to the pen.
        const int r = upTo(60), r2 = upTo(60), a0 = upTo(400), a1 = upTo(400);
        // The centre lies in 80 to 560 by 80 to 400. With radii up to 60 a curve spans at most 20
        // to 620 across and 20 to 460 down, plus the thickness, before the viewport's origin is
        // added.
        const int cx = 80 + upTo(480), cy = 80 + upTo(320);
        expectSame(s, [&] { circle(cx, cy, r); }, "circle on the screen");
        expectSame(s, [&] { arc(cx, cy, a0, a1, r); }, "arc on the screen");
        expectSame(s, [&] { ellipse(cx, cy, a0, a1, r, r2); }, "ellipse on the screen");
        expectSame(s, [&] { pieslice(cx, cy, a0, a1, r); }, "pieslice on the screen");
        expectSame(s, [&] { fillellipse(cx, cy, r, r2); }, "fillellipse on the screen");
        if (HasFailure()) return;
    }
}

}  // namespace
