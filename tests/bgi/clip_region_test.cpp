// Drawing once through a clip region against drawing once per rectangle of
// it with the viewport set to that rectangle: from the same random planes,
// every primitive, in every write mode, fill pattern, line style and
// thickness, must leave the same planes.
#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bgi/clip_region.h"
#include "bgi/vga_pen.h"
#include "bgi_fixture.h"
#include "drawing_settings.h"
#include "tests/machine/vga_snapshot.h"

using namespace bgi_test;

namespace {

// A drawing call in viewport coordinates whose origin is (ox, oy) pixels
// left of and above the screen point the scene is drawn around.
using Draw = std::function<void(int ox, int oy)>;

// Makes random rectangles and settings and, in compare(), draws the same scene in both ways over
// the same noise. The region, the noise and the random generator are shared by the helpers, and
// the generator's state runs on from call to call, so a scene depends on all the draws before it.
class ClipRegionTest : public KernelTest {
protected:
    // The seed is fixed and the member is made anew for each test, so a failing trial comes back
    // on the next run. One more draw anywhere changes every scene after it.
    std::mt19937 random{28};
    // The range includes n itself: upTo(2) gives 0, 1 or 2. n must not be negative, as -1 would
    // divide by zero.
    int upTo(int n) { return static_cast<int>(random() % static_cast<unsigned>(n + 1)); }

    void TearDown() override {
        // compare() sets this global and leaves it set, so it is put back for the tests that
        // follow.
        bgi::registerPathOnly = false;
        KernelTest::TearDown();
    }

    // Disjoint rectangles: a grid of uneven cells over part of the screen,
    // each kept or not, sometimes on character cells as views have them.
    std::vector<bgi::Rect> randomRects() {
        const bool cells = random() % 3 == 0;
        const int w = cells ? 8 : 12 + upTo(80), h = cells ? 16 : 8 + upTo(60);
        const int left = cells ? 8 * upTo(20) : upTo(300), top = cells ? 16 * upTo(8) : upTo(200);
        const int right = std::min(639, left + 40 + upTo(500)), bottom = std::min(479, top + 30 + upTo(300));
        // Both lists run on until they pass the far edge. The last entry only ends the cell before
        // it, so every cell starts inside the area and none comes out inverted.
        std::vector<int> xs{left}, ys{top};
        while (xs.back() <= right) xs.push_back(xs.back() + (cells ? w : w / 2 + upTo(w / 2)));
        while (ys.back() <= bottom) ys.push_back(ys.back() + (cells ? h : h / 2 + upTo(h / 2)));
        // Cells are kept with a chance of 20 to 80 percent, so the list may be sparse, dense or,
        // now and then, empty.
        const unsigned keep = 1 + random() % 4;  // of 5
        std::vector<bgi::Rect> rects;
        for (size_t i = 0; i + 1 < xs.size(); ++i)
            for (size_t j = 0; j + 1 < ys.size(); ++j)
                if (random() % 5 < keep)
                    rects.push_back({xs[i], ys[j], std::min(xs[i + 1] - 1, right), std::min(ys[j + 1] - 1, bottom)});
        // The region must not depend on the order in which its rectangles are given.
        std::shuffle(rects.begin(), rects.end(), random);
        return rects;
    }

    struct Settings : DrawingSettings {
        int font, direction, size, horiz, vert;
    };
    Settings randomSettings() {
        Settings s{};
        // Assigning through the base reference fills the inherited part only; the text settings
        // are drawn after it.
        static_cast<DrawingSettings&>(s) = DrawingSettings::random(random);
        s.font = random() % 3 == 0 ? DEFAULT_FONT : upTo(BOLD_FONT);
        s.direction = random() % 2 ? HORIZ_DIR : VERT_DIR;
        s.size = upTo(6), s.horiz = upTo(2), s.vert = upTo(2);
        return s;
    }
    // Called again after each setviewport, because a draw may change settings itself, as the
    // drawpoly one does with the write mode.
    static void apply(const Settings& s) {
        s.apply();
        settextstyle(s.font, s.direction, s.size);
        settextjustify(s.horiz, s.vert);
    }

    // The planes after `draw` once per rectangle, and after it once through
    // the region of them, from the same random planes: "" when the same.
    std::string compare(const std::vector<bgi::Rect>& rects, const Settings& s, const Draw& draw, bool registers) {
        // Chosen once, so that both fills lay down the same bytes. The largest start, 4095, plus
        // four planes of 65536 stays within the 4096 spare bytes of the noise.
        const size_t start = random() % 4096;
        auto randomPlanes = [&] {
            for (int p = 0; p < 4; ++p)
                std::memcpy(machine::vgaPlane(p), noise.data() + start + static_cast<size_t>(p) * 65536, 65536);
        };
        bgi::registerPathOnly = registers;
        randomPlanes();
        for (const bgi::Rect& r : rects) {
            // Viewport coordinates count from its corner, which the negative offset cancels: with
            // left at 40, a scene x of 100 is passed as 60 and lands on screen column 100 again.
            setviewport(r.left, r.top, r.right, r.bottom, 1);
            apply(s);
            draw(-r.left, -r.top);
        }
        const vga_test::VgaSnapshot perRectangle = vga_test::VgaSnapshot::take();

        randomPlanes();
        region.assign(rects.data(), static_cast<int>(rects.size()));
        const bgi::Rect& b = region.bounds();
        // With no rectangles the loop above drew nothing either, so both snapshots are the bare
        // noise and must still be equal.
        if (!region.empty()) {
            setviewport(b.left, b.top, b.right, b.bottom, 1);
            apply(s);
            // Kept to this block, so the region covers this one draw and not the
            // rectangle-by-rectangle pass of the next comparison.
            const bgi::RegionInForce inForce(&region);
            draw(-b.left, -b.top);
        }
        const vga_test::VgaSnapshot once = vga_test::VgaSnapshot::take();
        if (once.planes != perRectangle.planes) {
            for (size_t i = 0; i < once.planes.size(); ++i)
                if (once.planes[i] != perRectangle.planes[i]) {
                    // A byte holds eight pixels and a row 80 bytes, so offset 1000 is reported as
                    // (320,12), the leftmost pixel of its byte. Whole planes are compared, so a y
                    // of 480 or more means a stray write below the screen.
                    const size_t o = i % 65536;
                    return "plane " + std::to_string(i / 65536) + " at (" + std::to_string(o % 80 * 8) + "," +
                           std::to_string(o / 80) + ")";
                }
        }
        if (!registersAtDefaults()) return "registers left changed";
        return "";
    }

    bgi::ClipRegion region;
    // Made with a generator of its own, so that it takes nothing from the sequence the scenes are
    // drawn from.
    std::vector<uint8_t> noise = [] {
        std::vector<uint8_t> n(4 * 65536 + 4096);
        std::mt19937 r(7);
        for (uint8_t& b : n) b = static_cast<uint8_t>(r());
        return n;
    }();
};

TEST_F(ClipRegionTest, EveryPrimitiveDrawsThePixelsOfEachRectangle) {
    for (int trial = 0; trial < 60; ++trial) {
        const std::vector<bgi::Rect> rects = randomRects();
        const Settings s = randomSettings();
        // Every fourth trial, from number 3 on, takes the register path: 15 of the 60.
        const bool registers = trial % 4 == 3;
        // Around the rectangles' area, partly beyond it now and then.
        auto x = [&] { return upTo(700) - 30; };
        auto y = [&] { return upTo(520) - 20; };
        // All numbers are drawn here, outside the calls: each call runs once per rectangle and
        // once more for the region, and has to draw the same shape every time.
        const int x1 = x(), y1 = y(), x2 = x(), y2 = y(), x3 = x(), y3 = y();
        const int r = upTo(220), r2 = upTo(160), a0 = upTo(400), a1 = upTo(400), depth = upTo(30), top = upTo(1);
        // The last point repeats the first. drawpoly needs all five to close the outline, while
        // fillpoly is given four and closes the shape itself.
        const int polygon[] = {x1, y1, x2, y2, x3, y3, x2, y1, x1, y1};
        // The entries also cover the current position: lineto with linerel, and two outtext calls
        // in a row, come out right only if it moves on alike under both kinds of clipping.
        const std::vector<std::pair<const char*, Draw>> calls = {
            {"line", [&](int ox, int oy) { line(x1 + ox, y1 + oy, x2 + ox, y2 + oy); }},
            {"horizontal line", [&](int ox, int oy) { line(x1 + ox, y1 + oy, x2 + ox, y1 + oy); }},
            {"vertical line", [&](int ox, int oy) { line(x1 + ox, y1 + oy, x1 + ox, y2 + oy); }},
            {"diagonal line", [&](int ox, int oy) { line(x1 + ox, y1 + oy, x1 + (y2 - y1) + ox, y2 + oy); }},
            {"short line", [&](int ox, int oy) { line(x1 + ox, y1 + oy, x1 + r % 9 - 4 + ox, y1 + r2 % 9 - 4 + oy); }},
            {"lineto", [&](int ox, int oy) { moveto(x1 + ox, y1 + oy); lineto(x3 + ox, y3 + oy); linerel(r - 110, r2 - 80); }},
            {"rectangle", [&](int ox, int oy) { rectangle(x1 + ox, y1 + oy, x2 + ox, y2 + oy); }},
            {"drawpoly", [&](int ox, int oy) {
                 setwritemode(COPY_PUT);  // an XOR one goes per rectangle (clip_region.h)
                 int p[10];
                 // Even entries are x and odd ones y, so the two offsets take turns.
                 for (int i = 0; i < 10; ++i) p[i] = polygon[i] + (i % 2 ? oy : ox);
                 drawpoly(5, p);
             }},
            {"fillpoly", [&](int ox, int oy) {
                 int p[10];
                 for (int i = 0; i < 10; ++i) p[i] = polygon[i] + (i % 2 ? oy : ox);
                 fillpoly(4, p);
             }},
            {"bar", [&](int ox, int oy) { bar(x1 + ox, y1 + oy, x2 + ox, y2 + oy); }},
            {"bar3d", [&](int ox, int oy) { bar3d(x1 + ox, y1 + oy, x2 + ox, y2 + oy, depth, top); }},
            {"circle", [&](int ox, int oy) { circle(x1 + ox, y1 + oy, r); }},
            {"small circle", [&](int ox, int oy) { circle(x1 + ox, y1 + oy, r % 12); }},
            {"arc", [&](int ox, int oy) { arc(x1 + ox, y1 + oy, a0, a1, r); }},
            {"ellipse", [&](int ox, int oy) { ellipse(x1 + ox, y1 + oy, a0, a1, r, r2); }},
            {"fillellipse", [&](int ox, int oy) { fillellipse(x1 + ox, y1 + oy, r, r2); }},
            {"pieslice", [&](int ox, int oy) { pieslice(x1 + ox, y1 + oy, a0, a1, r); }},
            {"sector", [&](int ox, int oy) { sector(x1 + ox, y1 + oy, a0, a1, r, r2); }},
            {"outtextxy", [&](int ox, int oy) { outtextxy(x1 + ox, y1 + oy, "Region, gy!"); }},
            {"outtext", [&](int ox, int oy) { moveto(x2 + ox, y2 + oy); outtext("Twice "); outtext("over"); }},
            {"clearviewport", [&](int, int) { clearviewport(); }},
        };
        for (const auto& [name, draw] : calls)
            EXPECT_EQ(compare(rects, s, draw, registers), "")
                << name << " in trial " << trial << ": " << rects.size() << " rectangles, colour " << s.colour
                << ", fill " << s.fillStyle << ", line " << s.lineStyle << " width " << s.thickness << ", write mode "
                << s.writeMode << ", font " << s.font << (registers ? ", register path" : "");
        // All the primitives of a failing trial are reported before the test stops, and later
        // trials are not run.
        if (HasFailure()) return;
    }
}

// Lines of every slope, both ways, out from a point among small cells
// that every line enters and leaves many times: each visible stretch must
// start where the whole walk would be.
TEST_F(ClipRegionTest, LinesOfEverySlopeEnterEachStretchWhereTheWalkIs) {
    std::vector<bgi::Rect> rects;
    // Cells are 5 by 3 pixels and every third one along a row or column is left out: at (200,120)
    // the sum is 80 and the cell stays, at (205,120) it is 81 and the cell goes.
    for (int x = 200; x < 440; x += 5)
        for (int y = 120; y < 360; y += 3)
            if ((x / 5 + y / 3) % 3 != 0) rects.push_back({x, y, x + 4, y + 2});
    Settings s = randomSettings();
    s.thickness = NORM_WIDTH;
    for (const int style : {SOLID_LINE, DASHED_LINE}) {
        s.lineStyle = style;
        // With XOR a pixel drawn twice is undone, so stretches that overlap show up, and the
        // dashes show whether the pattern is carried on across the gaps.
        s.writeMode = style == SOLID_LINE ? COPY_PUT : XOR_PUT;
        for (int i = 0; i < 400; i += 3) {
            const int side = i / 100, t = i % 100;
            // The end point goes round a rectangle from (210,130) to (430,330), 100 steps a side:
            // i = 150 is side 1 with t = 50, which is (430,230).
            const int ex = side == 0 ? 210 + 2 * t : side == 1 ? 430 : side == 2 ? 430 - 2 * t : 210;
            const int ey = side == 0 ? 130 : side == 1 ? 130 + 2 * t : side == 2 ? 330 : 330 - 2 * t;
            // Turned round, the line starts at its other end, so the distance walked before each
            // stretch is a different one.
            for (const bool outward : {true, false}) {
                const Draw draw = [&](int ox, int oy) {
                    if (outward) line(320 + ox, 231 + oy, ex + ox, ey + oy);
                    else line(ex + ox, ey + oy, 320 + ox, 231 + oy);
                };
                EXPECT_EQ(compare(rects, s, draw, false), "") << "to " << ex << "," << ey << (outward ? "" : " inward");
            }
            if (HasFailure()) return;
        }
    }
}

// The region's own account: what eachPiece gives is the union of the
// rectangles, and holds() is true exactly of areas inside it.
TEST_F(ClipRegionTest, PiecesAreTheRectanglesUnion) {
    for (int trial = 0; trial < 30; ++trial) {
        const std::vector<bgi::Rect> rects = randomRects();
        region.assign(rects.data(), static_cast<int>(rects.size()));
        // Pieces are counted and not just marked: a pixel covered by two of them would hold 2
        // against the 1 in the other map, so the pieces must be disjoint as well as complete.
        std::vector<uint8_t> in(640 * 480, 0), pieces(640 * 480, 0);
        for (const bgi::Rect& r : rects)
            for (int y = r.top; y <= r.bottom; ++y)
                for (int x = r.left; x <= r.right; ++x) in[y * 640 + x] = 1;
        // The limits and the callback both give rows before columns, unlike the left, top, right,
        // bottom order of a Rect.
        region.eachPiece(0, 479, 0, 639, [&](int t, int b, int l, int r) {
            for (int y = t; y <= b; ++y)
                for (int x = l; x <= r; ++x) ++pieces[y * 640 + x];
        });
        ASSERT_EQ(pieces, in) << "trial " << trial;
        for (int probe = 0; probe < 50; ++probe) {
            const int l = upTo(639), t = upTo(479);
            // Probes are 1 to 41 pixels a side, cut off at the screen's edge, so they fall inside
            // single cells as well as across several.
            const bgi::Rect r{l, t, std::min(639, l + upTo(40)), std::min(479, t + upTo(40))};
            // The expected answer comes from the pixel map alone: one uncovered pixel makes it
            // false and ends both loops.
            bool all = true;
            for (int y = r.top; y <= r.bottom && all; ++y)
                for (int x = r.left; x <= r.right && all; ++x) all = in[y * 640 + x] != 0;
            EXPECT_EQ(region.holds(r), all) << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
        }
    }
}

}  // namespace
