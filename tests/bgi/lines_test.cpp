// Pixels, lines and rectangles: end points, styles, widths, XOR, clipping
// at each viewport edge, the current position.
#include <cmath>
#include <cstdlib>

#include "bgi_fixture.h"

using namespace bgi_test;

namespace {

using LinesTest = KernelTest;

// A background of colours 1..14 that no drawing in colour 15 or 0 matches.
void paintBackground() {
    // With colours 1 to 14, XOR with 15 gives 14 down to 1, so an inverted pixel always differs
    // from the original and from 0 and 15.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) setColourAt(x, y, 1 + (x * 3 + y * 5) % 14);
}

TEST_F(LinesTest, PutpixelAndGetpixelAreViewportRelative) {
    setviewport(100, 50, 200, 150, 1);
    // The viewport corner is added to the coordinates: 100 + 3 and 50 + 4.
    putpixel(3, 4, 9);
    EXPECT_EQ(colourAt(103, 54), 9);
    EXPECT_EQ(getpixel(3, 4), 9u);
    // The viewport is 101 columns wide, so 100 is the last relative column inside and 101 the
    // first outside.
    putpixel(101, 4, 9);  // right of the viewport: clipped
    EXPECT_EQ(colourAt(201, 54), 0);
    setColourAt(250, 54, 6);
    // Relative column 150 is screen column 250, well past the viewport's right edge at 200.
    EXPECT_EQ(getpixel(150, 4), 6u) << "reading is not clipped";
    EXPECT_TRUE(registersAtDefaults());
}

TEST_F(LinesTest, StraightLinesIncludeBothEndPoints) {
    line(10, 20, 30, 20);
    // This line is drawn upwards, so the end points must be included in that direction too.
    line(40, 30, 40, 10);
    line(50, 10, 60, 20);
    // rowText gives one hex digit for each column from 9 to 31: 21 lit pixels with a dark one on
    // either side.
    EXPECT_EQ(rowText(20, 9, 31), "0FFFFFFFFFFFFFFFFFFFFF0");
    for (int y = 10; y <= 30; ++y) EXPECT_EQ(colourAt(40, y), 15) << y;
    EXPECT_EQ(colourAt(40, 9), 0);
    EXPECT_EQ(colourAt(40, 31), 0);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(colourAt(50 + i, 10 + i), 15) << i;
    EXPECT_EQ(pixelsOf(15).size(), 21u + 21u + 11u);
    EXPECT_TRUE(registersAtDefaults());
}

TEST_F(LinesTest, SlopedLineIsOnePixelPerStepAndNearTheIdealLine) {
    struct Case {
        // The cases cover shallow and steep slopes, running left as well as right and up as well
        // as down.
        int x1, y1, x2, y2;
    } cases[] = {{5, 5, 105, 38}, {300, 200, 210, 230}, {50, 400, 61, 300}, {600, 10, 580, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1));
        cleardevice();
        line(c.x1, c.y1, c.x2, c.y2);
        const PointSet drawn = pixelsOf(15);
        EXPECT_TRUE(drawn.count({c.x1, c.y1}));
        EXPECT_TRUE(drawn.count({c.x2, c.y2}));
        const int dx = c.x2 - c.x1, dy = c.y2 - c.y1;
        // A line takes one step along its longer axis per pixel. The first case has dx = 100 and
        // dy = 33, so 101 pixels.
        EXPECT_EQ(drawn.size(), static_cast<size_t>(std::max(std::abs(dx), std::abs(dy)) + 1));
        const double length = std::hypot(dx, dy);
        for (auto [x, y] : drawn) {
            // The cross product divided by the length is the pixel's distance from the ideal line.
            // The limit of 0.71 is about half the diagonal of a pixel.
            const double distance = std::abs(dy * (x - c.x1) - dx * (y - c.y1)) / length;
            EXPECT_LE(distance, 0.71) << x << "," << y;
        }
    }
}

TEST_F(LinesTest, StylesRepeatTheirSixteenBitPatternFromTheFirstPixel) {
    struct Case {
        int style;
        unsigned pattern;
        const char* row;  // 32 pixels from x = 0
    } cases[] = {
        {SOLID_LINE, 0, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        {DOTTED_LINE, 0, "FF00FF00FF00FF00FF00FF00FF00FF00"},
        {CENTER_LINE, 0, "FFFFFF000FFFF000FFFFFF000FFFF000"},
        {DASHED_LINE, 0, "FFFFF000FFFFF000FFFFF000FFFFF000"},
        {USERBIT_LINE, 0x8001, "F00000000000000FF00000000000000F"},
    };
    int y = 10;
    for (const Case& c : cases) {
        // The pattern argument counts only for USERBIT_LINE; the other rows pass 0 and must still
        // show their built-in patterns.
        setlinestyle(c.style, c.pattern, NORM_WIDTH);
        line(0, y, 31, y);
        EXPECT_EQ(rowText(y, 0, 31), c.row) << c.style;
        linesettingstype ls{};
        getlinesettings(&ls);
        EXPECT_EQ(ls.linestyle, c.style);
        y += 4;
    }
    // The pattern runs along the line whatever its direction.
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    line(100, 40, 100, 10);
    // i counts from the line's first point at the bottom, not from the top of the screen. The
    // pattern is two on and two off, so rows 40 and 39 are lit and 38 and 37 dark.
    for (int i = 0; i <= 30; ++i) EXPECT_EQ(colourAt(100, 40 - i), i % 4 < 2 ? 15 : 0) << i;
}

TEST_F(LinesTest, ThickLinesAreThreeParallelLines) {
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    // The longer axis decides where the copies go: dx = 30 against dy = 5 here, and dx = 4 against
    // dy = 50 for the next line.
    line(10, 20, 40, 25);  // mostly horizontal: copies above and below
    line(100, 10, 104, 60);  // mostly vertical: copies left and right
    for (int x = 10; x <= 40; ++x) {
        int rows = 0;
        // Counting lit rows in each column shows that the three copies neither overlap nor leave
        // gaps.
        for (int y = 15; y <= 30; ++y) rows += colourAt(x, y) == 15;
        EXPECT_EQ(rows, 3) << x;
    }
    EXPECT_EQ(colourAt(10, 19), 15);
    EXPECT_EQ(colourAt(10, 21), 15);
    EXPECT_EQ(colourAt(9, 20), 0) << "end points are not extended";
    for (int y = 10; y <= 60; ++y) {
        int columns = 0;
        for (int x = 95; x <= 110; ++x) columns += colourAt(x, y) == 15;
        EXPECT_EQ(columns, 3) << y;
    }
    setlinestyle(DASHED_LINE, 0, THICK_WIDTH);
    line(200, 100, 231, 100);
    // All three rows must match, so each copy starts the dash pattern afresh instead of carrying
    // on from the one before.
    for (int y = 99; y <= 101; ++y) EXPECT_EQ(rowText(y, 200, 231), "FFFFF000FFFFF000FFFFF000FFFFF000") << y;
}

TEST_F(LinesTest, XorLinesAndRectanglesEraseThemselves) {
    paintBackground();
    // The snapshot holds the screen row by row, 640 entries each, so pixel (x, y) is at y * 640 +
    // x.
    const auto before = snapshot();
    setwritemode(XOR_PUT);
    setcolor(15);
    line(10, 10, 300, 200);
    rectangle(50, 60, 150, 120);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    rectangle(200, 60, 300, 120);
    // Every pixel of the rectangles changed exactly once: the corners too.
    EXPECT_EQ(colourAt(50, 60), before[60 * 640 + 50] ^ 15);
    // (199, 59) is the outer corner of the thick outline and (201, 61) the inner one. A corner
    // drawn by two sides would be inverted twice and look unchanged.
    EXPECT_EQ(colourAt(199, 59), before[59 * 640 + 199] ^ 15);
    EXPECT_EQ(colourAt(201, 61), before[61 * 640 + 201] ^ 15);
    // Erasing may go in any order, since XOR results do not depend on it, but each shape needs the
    // line width it was drawn with.
    rectangle(200, 60, 300, 120);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    rectangle(50, 60, 150, 120);
    line(10, 10, 300, 200);
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(registersAtDefaults());
}

// Small rectangles are the hard case, because opposite sides touch or coincide. At width 0 the
// left and right sides are the same column.
TEST_F(LinesTest, XorRectanglesOfEverySmallSizeChangeEachOutlinePixelOnce) {
    for (int thickness : {NORM_WIDTH, THICK_WIDTH})
        for (int w = 0; w <= 5; ++w)
            for (int h = 0; h <= 5; ++h) {
                SCOPED_TRACE(std::to_string(thickness) + ": " + std::to_string(w) + " x " + std::to_string(h));
                setlinestyle(SOLID_LINE, 0, thickness);
                cleardevice();
                setwritemode(COPY_PUT);
                // Drawn with COPY_PUT, a pixel hit twice looks the same as one hit once, so this
                // gives the outline that the XOR version is compared with.
                rectangle(20, 20, 20 + w, 20 + h);
                const PointSet outline = pixelsOf(15);
                cleardevice();
                setwritemode(XOR_PUT);
                rectangle(20, 20, 20 + w, 20 + h);
                EXPECT_TRUE(pixelsOf(15) == outline) << "a pixel drawn twice is taken out again";
                // A thick outline is the rectangle grown by one on every side, less its inside.
                const int g = thickness / 2;
                // The scan goes one pixel beyond the band on every side, so an outline that is too
                // large is caught.
                for (int y = 20 - g - 1; y <= 20 + h + g + 1; ++y)
                    for (int x = 20 - g - 1; x <= 20 + w + g + 1; ++x) {
                        const bool inBand = x >= 20 - g && x <= 20 + w + g && y >= 20 - g && y <= 20 + h + g;
                        const bool inside = x > 20 + g && x < 20 + w - g && y > 20 + g && y < 20 + h - g;
                        EXPECT_EQ(outline.count({x, y}) == 1, inBand && !inside) << x << "," << y;
                    }
            }
}

TEST_F(LinesTest, ClippingStopsAtEachViewportEdge) {
    paintBackground();
    const auto before = snapshot();
    setviewport(100, 100, 199, 149, 1);
    line(-50, 20, 150, 20);    // through left and right
    line(30, -40, 30, 90);     // through top and bottom
    // The line runs at 45 degrees, so the visible part goes from screen (100, 100) to (149, 149),
    // where the viewport's bottom cuts it.
    line(-10, -10, 120, 120);  // through the top-left corner and out at the bottom
    // On the screen this covers columns 190 to 210 and rows 140 to 160, so the bottom edge cuts it
    // too. Only 10 pixels of its top and left sides remain.
    rectangle(90, 40, 110, 60); // sticks out on the right
    const auto after = snapshot();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (x < 100 || x > 199 || y < 100 || y > 149) {
                // The background has no colour 15, so any line pixel outside the viewport makes a
                // difference here.
                ASSERT_EQ(after[y * 640 + x], before[y * 640 + x]) << "outside the viewport at " << x << "," << y;
            }
    for (int x = 100; x <= 199; ++x) EXPECT_EQ(colourAt(x, 120), 15) << x;
    for (int y = 100; y <= 149; ++y) EXPECT_EQ(colourAt(130, y), 15) << y;
    for (int i = 0; i <= 49; ++i) EXPECT_EQ(colourAt(100 + i, 100 + i), 15) << i;
    for (int y = 140; y <= 149; ++y) EXPECT_EQ(colourAt(190, y), 15) << y;  // the rectangle's left side
    for (int x = 190; x <= 199; ++x) EXPECT_EQ(colourAt(x, 140), 15) << x;

    // Without clipping, coordinates stay relative but drawing leaves the viewport.
    setviewport(100, 100, 199, 149, 0);
    line(-50, 60, 150, 60);
    // Row 160 is below the viewport and columns 50 and 250 are to its left and right, so the line
    // must pass all these edges.
    EXPECT_EQ(colourAt(50, 160), 15);
    EXPECT_EQ(colourAt(250, 160), 15);
    line(-200, 0, -200, 2000);  // off the screen: nothing, no fault
}

TEST_F(LinesTest, CurrentPositionFollowsLinetoAndLinerelOnly) {
    setviewport(10, 10, 300, 300, 1);
    EXPECT_EQ(getx(), 0);
    moveto(5, 6);
    lineto(20, 6);
    EXPECT_EQ(getx(), 20);
    EXPECT_EQ(gety(), 6);
    // The offset counts from where lineto ended: (20, 6) becomes (20, 16), which is screen (30,
    // 26).
    linerel(0, 10);
    EXPECT_EQ(gety(), 16);
    EXPECT_EQ(colourAt(30, 26), 15);
    moverel(-5, 4);
    EXPECT_EQ(getx(), 15);
    EXPECT_EQ(gety(), 20);
    // line and rectangle take their own coordinates and must leave the current position at (15,
    // 20).
    line(0, 0, 50, 50);
    rectangle(1, 1, 5, 5);
    EXPECT_EQ(getx(), 15);
    EXPECT_EQ(gety(), 20);
    setviewport(0, 0, 100, 100, 1);
    EXPECT_EQ(getx(), 0) << "setviewport moves the position to the corner";
}

TEST_F(LinesTest, RectangleIsItsOutlineOnly) {
    rectangle(20, 30, 10, 35);  // corners in any order
    EXPECT_EQ(rowText(30, 9, 21), "0FFFFFFFFFFF0");
    EXPECT_EQ(rowText(33, 9, 21), "0F000000000F0");
    EXPECT_EQ(rowText(35, 9, 21), "0FFFFFFFFFFF0");
    // The top and bottom rows have 11 pixels each, and the 4 rows between add 2 each, so the
    // corners are counted once.
    EXPECT_EQ(pixelsOf(15).size(), 2u * 11 + 2u * 4);

    cleardevice();
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    rectangle(10, 10, 20, 20);
    EXPECT_EQ(rowText(9, 8, 22), "0FFFFFFFFFFFFF0");
    // Each side is 3 pixels wide and centred on its coordinate: columns 9 to 11 and 19 to 21, with
    // 7 dark ones between.
    EXPECT_EQ(rowText(12, 8, 22), "0FFF0000000FFF0");
    EXPECT_EQ(rowText(21, 8, 22), "0FFFFFFFFFFFFF0");
}

TEST_F(LinesTest, DrawpolyJoinsItsPointsWithoutClosing) {
    const int pts[] = {10, 10, 30, 10, 30, 20};
    drawpoly(3, pts);
    EXPECT_EQ(rowText(10, 10, 30), std::string(21, 'F'));
    for (int y = 10; y <= 20; ++y) EXPECT_EQ(colourAt(30, y), 15);
    // The corner (30, 10) belongs to both segments but counts once: 21 pixels across and 10 more
    // down. A closing line back to (10, 10) would raise the total.
    EXPECT_EQ(pixelsOf(15).size(), 21u + 10u);
    // Two points is a valid count, so it is the null array that must be refused, before it is
    // read.
    drawpoly(2, nullptr);
    EXPECT_EQ(graphresult(), grError);
}

}  // namespace
