// Circles, arcs, ellipses, pie slices and sectors: shape, aspect in each
// mode, slices that meet without gaps or overlaps, thickness, clipping.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bgi_fixture.h"

using namespace bgi_test;

namespace {

using CurvesTest = KernelTest;

PointSet relative(const PointSet& pixels, int cx, int cy) {
    PointSet out;
    for (auto [x, y] : pixels) out.insert({x - cx, y - cy});
    return out;
}

TEST_F(CurvesTest, CircleIsSymmetricAndOnItsRadius) {
    circle(320, 240, 50);
    const PointSet ring = relative(pixelsOf(15), 320, 240);
    ASSERT_FALSE(ring.empty());
    for (auto [x, y] : ring) {
        EXPECT_TRUE(ring.count({y, x}) && ring.count({-x, y}) && ring.count({x, -y})) << x << "," << y;
        EXPECT_NEAR(std::hypot(x, y), 50.0, 0.8) << x << "," << y;
    }
    for (Point p : {Point{50, 0}, Point{-50, 0}, Point{0, 50}, Point{0, -50}}) EXPECT_TRUE(ring.count(p));
    // Every column of the ring between its extremes holds one pixel above and one below the centre at most,
    // and the ring is closed: each pixel has a neighbour on both sides.
    for (auto [x, y] : ring) {
        int neighbours = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if ((dx || dy) && ring.count({x + dx, y + dy})) ++neighbours;
        EXPECT_GE(neighbours, 2) << x << "," << y;
    }
    EXPECT_TRUE(registersAtDefaults());
}

TEST_F(CurvesTest, AspectRatioMakesCirclesRoundInEveryMode) {
    struct Case {
        int mode, maxY, verticalRadius;
    } cases[] = {{VGAHI, 479, 100}, {VGAMED, 349, 78}, {VGALO, 199, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        start(machine::Adapter::VGA, VGA, c.mode);
        EXPECT_EQ(getmaxy(), c.maxY);
        const int cy = (c.maxY + 1) / 2;
        circle(320, cy, 100);
        EXPECT_EQ(colourAt(220, cy), 15);
        EXPECT_EQ(colourAt(420, cy), 15);
        EXPECT_EQ(colourAt(320, cy - c.verticalRadius), 15);
        EXPECT_EQ(colourAt(320, cy + c.verticalRadius), 15);
        EXPECT_EQ(colourAt(320, cy - c.verticalRadius - 1), 0);
        cleardevice();
        // The whole family follows the same policy.
        setfillstyle(SOLID_FILL, 4);
        pieslice(320, cy, 0, 360, 100);
        EXPECT_EQ(colourAt(320, cy - c.verticalRadius), 15);
        EXPECT_EQ(colourAt(320, cy - c.verticalRadius - 1), 0);
        cleardevice();
        fillellipse(320, cy, 60, 100);
        EXPECT_EQ(colourAt(320, cy + c.verticalRadius), 15);
        EXPECT_EQ(colourAt(320, cy + c.verticalRadius + 1), 0);
        EXPECT_EQ(colourAt(381, cy), 0);
        EXPECT_EQ(colourAt(380, cy), 15);
    }
}

TEST_F(CurvesTest, PieSlicesMeetWithoutGapsOrOverlaps) {
    // In every mode: the slices and the disc they make up are flattened alike.
    for (int mode : {VGAHI, VGAMED, VGALO}) {
        SCOPED_TRACE(mode);
        start(machine::Adapter::VGA, VGA, mode);
        const int angles[] = {0, 13, 45, 145, 199, 289, 360};
        const int n = 6, cx = 300, cy = 120, r = 62;
        std::vector<PointSet> slices, radii;
        std::vector<Point> ends;
        for (int i = 0; i < n; ++i) {
            cleardevice();
            setcolor(7);
            setfillstyle(SOLID_FILL, 7);
            pieslice(cx, cy, angles[i], angles[i + 1], r);
            slices.push_back(pixelsOf(7));
            arccoordstype ac{};
            getarccoords(&ac);
            EXPECT_EQ(ac.x, cx);
            EXPECT_EQ(ac.y, cy);
            ends.push_back({ac.xstart, ac.ystart});
            // The slice's two radii on their own.
            cleardevice();
            line(cx, cy, ac.xstart, ac.ystart);
            line(cx, cy, ac.xend, ac.yend);
            radii.push_back(pixelsOf(7));
        }
        cleardevice();
        setcolor(7);
        setfillstyle(SOLID_FILL, 7);
        fillellipse(cx, cy, r, r);
        const PointSet disc = pixelsOf(7);

        PointSet all;
        for (const PointSet& s : slices) all.insert(s.begin(), s.end());
        EXPECT_TRUE(all == disc) << "the slices together are the disc, no pixel missing or extra";

        // The fills never overlap: two slices share only pixels of their radii
        // (which converge at the centre; the radius along a common edge is the
        // same pixels for both) and the rim pixels where a common edge meets it.
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                PointSet outline = radii[i];
                outline.insert(radii[j].begin(), radii[j].end());
                const bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
                const Point end = j == i + 1 ? ends[j] : ends[0];
                if (adjacent) {
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy) outline.insert({end.first + dx, end.second + dy});
                }
                int shared = 0;
                for (const Point& p : slices[i]) {
                    if (!slices[j].count(p)) continue;
                    ++shared;
                    EXPECT_TRUE(outline.count(p)) << "slices " << i << " and " << j << " overlap at " << p.first << ","
                                                  << p.second;
                }
                if (adjacent) {
                    const int length = std::max(std::abs(end.first - cx), std::abs(end.second - cy)) + 1;
                    EXPECT_GE(shared, length) << "adjacent slices " << i << " and " << j << " share their common radius";
                }
            }
        }
    }
}

TEST_F(CurvesTest, SlicesKeepToTheirAngles) {
    setcolor(15);
    setfillstyle(SOLID_FILL, 4);
    pieslice(200, 200, 0, 90, 40);
    for (auto [x, y] : pixelsOf(4)) {
        EXPECT_GE(x, 200);
        EXPECT_LE(y, 200);
    }
    EXPECT_EQ(colourAt(240, 200), 15);
    EXPECT_EQ(colourAt(200, 160), 15);
    EXPECT_EQ(colourAt(220, 180), 4);
    cleardevice();
    // An end angle below the start angle goes on through 360.
    pieslice(200, 200, 270, 90, 40);
    EXPECT_EQ(colourAt(220, 200), 4);
    EXPECT_EQ(colourAt(180, 190), 0);
    for (auto [x, y] : pixelsOf(4)) EXPECT_GE(x, 200) << y;
}

TEST_F(CurvesTest, ArcAndEllipseDrawOnlyTheirAnglesAndRecordTheirEnds) {
    arc(200, 200, 0, 90, 50);
    arccoordstype ac{};
    getarccoords(&ac);
    EXPECT_EQ(ac.xstart, 250);
    EXPECT_EQ(ac.ystart, 200);
    EXPECT_EQ(ac.xend, 200);
    EXPECT_EQ(ac.yend, 150);
    EXPECT_EQ(colourAt(250, 200), 15);
    EXPECT_EQ(colourAt(200, 150), 15);
    for (auto [x, y] : pixelsOf(15)) {
        EXPECT_GE(x, 200);
        EXPECT_LE(y, 200);
        EXPECT_NEAR(std::hypot(x - 200, y - 200), 50.0, 0.8);
    }
    cleardevice();
    ellipse(300, 200, 180, 360, 100, 40);
    getarccoords(&ac);
    EXPECT_EQ(ac.xstart, 200);
    EXPECT_EQ(ac.xend, 400);
    EXPECT_EQ(colourAt(300, 240), 15);
    EXPECT_EQ(colourAt(300, 160), 0) << "upper half not drawn";
    for (auto [x, y] : pixelsOf(15)) EXPECT_GE(y, 200);
}

TEST_F(CurvesTest, FillellipseFillsInsideItsOutline) {
    setcolor(15);
    setfillstyle(SOLID_FILL, 2);
    fillellipse(300, 200, 30, 10);
    EXPECT_EQ(rowText(200, 269, 331), "0F" + std::string(59, '2') + "F0");
    EXPECT_EQ(colourAt(300, 190), 15);
    EXPECT_EQ(colourAt(300, 189), 0);
    EXPECT_EQ(colourAt(300, 191), 2);
    sector(100, 100, 90, 180, 20, 30);
    for (auto [x, y] : pixelsOf(2))
        if (x < 200) { EXPECT_TRUE(x <= 100 && y <= 100) << x << "," << y; }
}

TEST_F(CurvesTest, CurvesUseTheThicknessButNotTheLineStyle) {
    circle(200, 200, 30);
    const size_t solid = pixelsOf(15).size();
    cleardevice();
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    circle(200, 200, 30);
    EXPECT_EQ(pixelsOf(15).size(), solid);
    cleardevice();
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    circle(200, 200, 30);
    EXPECT_EQ(rowText(200, 168, 232), "0FFF" + std::string(57, '0') + "FFF0");
    EXPECT_EQ(colourAt(200, 169), 15);
    EXPECT_EQ(colourAt(200, 171), 15);
    EXPECT_EQ(colourAt(200, 168), 0);
}

TEST_F(CurvesTest, ClippedCirclesLeaveTheOutsideAlone) {
    setviewport(100, 100, 199, 199, 1);
    setfillstyle(SOLID_FILL, 3);
    pieslice(50, 0, 0, 360, 70);
    fillellipse(0, 50, 60, 60);
    circle(100, 100, 30);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (x < 100 || x > 199 || y < 100 || y > 199) { ASSERT_EQ(colourAt(x, y), 0) << x << "," << y; }
    EXPECT_EQ(colourAt(160, 150), 15) << "the disc's outline on its right";
    EXPECT_EQ(colourAt(100, 150), 3) << "its centre, on the viewport's left edge";
    circle(0, 0, 30000);  // huge and far: nothing to draw, no fault
}

}  // namespace

namespace {

// A curve wholly on the screen goes to the pen row by row; one that crosses
// the screen's edge goes through the clipped span lists.  Both must make
// the same pixels, so the visible part of one drawn across the left edge
// is the other's, moved.
TEST_F(CurvesTest, UnclippedCurvesMatchClippedOnes) {
    struct Case {
        const char* what;
        int r, r2, a0, a1, thickness;
    };
    const Case cases[] = {
        {"circle", 100, 0, 0, 360, NORM_WIDTH},  {"small circle", 3, 0, 0, 360, NORM_WIDTH},
        {"thick circle", 40, 0, 0, 360, THICK_WIDTH}, {"arc", 70, 0, 30, 250, NORM_WIDTH},
        {"thick ellipse arc", 90, 25, 300, 80, THICK_WIDTH}, {"flat ellipse", 120, 2, 0, 360, NORM_WIDTH},
        {"pieslice", 60, 0, 45, 145, NORM_WIDTH},
    };
    for (const Case& c : cases) {
        auto draw = [&](int cx) {
            cleardevice();
            setlinestyle(SOLID_LINE, 0, c.thickness);
            setcolor(WHITE);
            if (c.r2 > 0) ellipse(cx, 240, c.a0, c.a1, c.r, c.r2);
            else if (c.what[0] == 'p') pieslice(cx, 240, c.a0, c.a1, c.r);
            else arc(cx, 240, c.a0, c.a1, c.r);
            PointSet relative;
            for (auto [x, y] : pixelsOf(WHITE)) relative.insert({x - cx, y});
            return relative;
        };
        const PointSet whole = draw(320), cut = draw(c.r / 2);
        PointSet expected;
        for (auto [x, y] : whole)
            if (x + c.r / 2 >= 0) expected.insert({x, y});
        EXPECT_FALSE(whole.empty()) << c.what;
        EXPECT_EQ(cut, expected) << c.what;
    }
}

}  // namespace
