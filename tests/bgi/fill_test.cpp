// Bars, 3-D bars, fill patterns, polygon fill and flood fill.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "bgi_fixture.h"

using namespace bgi_test;

namespace {

using FillTest = KernelTest;

// The row is picked by fill style number, EMPTY_FILL to CLOSE_DOT_FILL, so the order must match
// those constants. Each byte is one screen row, with its highest bit as the leftmost pixel.
const uint8_t kPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70}, {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B}, {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}, {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
};

// Takes screen coordinates, not viewport ones. The pattern repeats every 8 pixels both ways: for
// the row byte 0x01, x = 7 shifts by 0 and gives fg, x = 0 shifts by 7 and gives bg, and x = 15
// gives fg again.
int patternColour(const uint8_t* pattern, int x, int y, int fg, int bg) {
    return (pattern[y & 7] >> (7 - (x & 7))) & 1 ? fg : bg;
}

// Every pixel of the screen rectangle in the pattern, aligned to the screen.
void expectPattern(const uint8_t* pattern, int left, int top, int right, int bottom, int fg, int bg) {
    // Both ends are included. A failed ASSERT_EQ leaves only this helper, so one bad rectangle
    // reports a single pixel and the calling test carries on.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            ASSERT_EQ(colourAt(x, y), patternColour(pattern, x, y, fg, bg)) << x << "," << y;
}

TEST_F(FillTest, BarFillsWithoutOutline) {
    setcolor(15);
    setfillstyle(SOLID_FILL, 4);
    // Columns 10 to 20 and rows 10 to 15 give 11 x 6 pixels. The drawing colour 15 differs from
    // the fill, so an outline would show up in the counts below.
    bar(20, 15, 10, 10);  // corners in any order
    EXPECT_EQ(pixelsOf(4).size(), 11u * 6u);
    EXPECT_EQ(pixelsOf(15).size(), 0u);
    EXPECT_EQ(rowText(12, 9, 21), "0444444444440");
    EXPECT_TRUE(registersAtDefaults());
}

// The 0-bits are pixel value 0, which palette entry 0 shows in the
// background colour.
TEST_F(FillTest, EveryPatternIsAlignedToTheScreenWithZerosInTheBackgroundColour) {
    // The screen starts in colour 9, so a 0-bit that was really written can be told from a pixel
    // the bar never touched.
    setfillstyle(SOLID_FILL, 9);
    bar(0, 0, 639, 479);
    setbkcolor(2);
    EXPECT_EQ(machine::paletteColour(0), 0x00AA00u);
    // Viewport x = 0 is screen x = 3, so a pattern aligned to the viewport would come out shifted.
    // The bar to (40, 21) covers screen columns 3 to 43 and rows 5 to 26; column 44 must keep its
    // 9.
    setviewport(3, 5, 639, 479, 1);  // viewport origin off the 8-pixel grid
    for (int style = EMPTY_FILL; style <= CLOSE_DOT_FILL; ++style) {
        SCOPED_TRACE(style);
        setfillstyle(style, 13);
        bar(0, 0, 40, 21);
        bar(100, 37, 113, 52);
        expectPattern(kPatterns[style], 3, 5, 43, 26, 13, 0);
        expectPattern(kPatterns[style], 103, 42, 116, 57, 13, 0);
        EXPECT_EQ(colourAt(44, 10), 9);
    }
    const char user[8] = {'\x01', '\x03', '\x07', '\x0F', '\x1F', '\x3F', '\x7F', '\xFF'};
    setfillpattern(user, 6);
    bar(0, 0, 40, 21);
    expectPattern(reinterpret_cast<const uint8_t*>(user), 3, 5, 43, 26, 6, 0);
    fillsettingstype fs{};
    getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, USER_FILL);
    EXPECT_EQ(fs.color, 6);
    char back[8] = {};
    getfillpattern(back);
    EXPECT_EQ(std::memcmp(back, user, 8), 0);
    EXPECT_TRUE(registersAtDefaults());
}

// Clearing paints pixel value 0; the background colour is how entry 0 shows.
TEST_F(FillTest, ClearviewportAndCleardeviceUseTheBackgroundColour) {
    setfillstyle(SOLID_FILL, 5);
    bar(0, 0, 639, 479);
    setbkcolor(3);
    setviewport(10, 20, 29, 39, 1);
    // The current position is moved off the origin first, so that getx() returning 0 shows that
    // clearviewport put it back.
    moveto(5, 5);
    clearviewport();
    EXPECT_EQ(pixelsOf(0).size(), 20u * 20u);
    EXPECT_EQ(colourAt(10, 20), 0);
    EXPECT_EQ(colourAt(29, 39), 0);
    EXPECT_EQ(colourAt(30, 39), 5);
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(machine::paletteColour(0), 0x00AAAAu);
    setbkcolor(1);
    cleardevice();
    // The small viewport is still set here, yet cleardevice has to clear all 640 x 480 pixels.
    EXPECT_EQ(pixelsOf(0).size(), 640u * 480u);
    EXPECT_EQ(machine::paletteColour(0), 0x0000AAu);
    EXPECT_EQ(getbkcolor(), 1);
}

TEST_F(FillTest, FillpolyOfAConcavePolygonLeavesItsNotch) {
    // A "U": arms at x 10..20 and 40..50, joined at the top.
    const int u[] = {10, 10, 50, 10, 50, 50, 40, 50, 40, 20, 20, 20, 20, 50, 10, 50};
    setcolor(15);
    setfillstyle(SOLID_FILL, 4);
    fillpoly(8, u);
    for (int y = 11; y <= 49; ++y) {
        for (int x = 11; x <= 49; ++x) {
            // The notch is open at the bottom, so it has only three outlined sides. On row 30, x =
            // 15 is fill, x = 20 is outline and x = 30 is untouched.
            const bool notch = x > 20 && x < 40 && y > 20;
            const bool outline = (y == 20 && x >= 20 && x <= 40) || ((x == 20 || x == 40) && y >= 20);
            const int expected = notch ? 0 : outline ? 15 : 4;
            ASSERT_EQ(colourAt(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(rowText(10, 9, 51), "0" + std::string(41, 'F') + "0");
}

TEST_F(FillTest, FillpolyTakesThePixelsWhoseCentresAreInside) {
    // A chevron pointing right, with a slanted notch on its left.
    const int chevron[] = {100, 100, 180, 140, 100, 180, 130, 140};
    const double px[] = {100, 180, 100, 130}, py[] = {100, 140, 180, 140};
    // Counts the edges that cross row y to the right of x; an odd count is inside. Comparing with
    // > on both ends counts a shared vertex once and skips level edges, so the division never
    // meets a zero height. On row 140, x = 115 lies left of the crossings at 180 and 130 and is
    // outside, while x = 150 lies left of 180 only and is inside.
    auto inside = [&](double x, double y) {
        bool in = false;
        for (int i = 0, j = 3; i < 4; j = i++)
            if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) in = !in;
        return in;
    };
    // Distance to the nearest point of each edge. Clamping t to 0..1 keeps that point on the
    // segment rather than on the endless line through it.
    auto nearEdge = [&](double x, double y) {
        for (int i = 0, j = 3; i < 4; j = i++) {
            const double dx = px[i] - px[j], dy = py[i] - py[j];
            const double t = std::clamp(((x - px[j]) * dx + (y - py[j]) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            if (std::hypot(x - px[j] - t * dx, y - py[j] - t * dy) <= 1.0) return true;
        }
        return false;
    };
    setcolor(15);
    setfillstyle(SOLID_FILL, 4);
    fillpoly(4, chevron);
    for (int y = 95; y <= 185; ++y)
        for (int x = 95; x <= 185; ++x) {
            const int c = colourAt(x, y);
            // The two checks differ in strictness. Fill colour outside the polygon is always
            // wrong, but an unpainted pixel counts as a hole only when it is more than one pixel
            // from every edge, where outline and rounding play no part.
            if (c == 4) { ASSERT_TRUE(inside(x, y)) << "filled outside at " << x << "," << y; }
            if (inside(x, y) && !nearEdge(x, y)) { ASSERT_NE(c, 0) << "hole at " << x << "," << y; }
        }
    EXPECT_EQ(colourAt(115, 140), 0) << "the notch";
    EXPECT_EQ(colourAt(150, 140), 4);
}

TEST_F(FillTest, Bar3dFrontSideAndTopFaces) {
    setcolor(15);
    setfillstyle(SOLID_FILL, 4);
    bar3d(100, 100, 150, 200, 10, 1);  // the faces rise by 6 (10 x tan 30)
    for (int y = 101; y <= 199; ++y) EXPECT_EQ(rowText(y, 100, 150), "F" + std::string(49, '4') + "F") << y;
    EXPECT_EQ(rowText(100, 100, 150), std::string(51, 'F'));
    EXPECT_EQ(rowText(200, 100, 150), std::string(51, 'F'));
    // The right edge of the front, rows 100 to 200, moves 10 to the right and 6 up, which gives
    // column 160 and rows 94 to 194. Row 195 is the first one past its end.
    for (int y = 94; y <= 194; ++y) EXPECT_EQ(colourAt(160, y), 15) << "back edge of the side, row " << y;
    EXPECT_EQ(colourAt(160, 195), 0);
    EXPECT_EQ(rowText(94, 109, 161), "0" + std::string(51, 'F') + "0");
    for (auto [x, y] : {Point{150, 200}, Point{155, 197}, Point{100, 100}, Point{105, 97}, Point{155, 97}})
        EXPECT_EQ(colourAt(x, y), 15) << "slanted edge at " << x << "," << y;
    EXPECT_EQ(colourAt(155, 150), 0) << "the side face is not filled";
    EXPECT_EQ(colourAt(130, 97), 0) << "the top face is not filled";

    cleardevice();
    // Without the top, the side face must still be drawn, but the back edge on row 94 and the
    // slant from the left corner must be gone.
    bar3d(100, 100, 150, 200, 10, 0);
    EXPECT_EQ(colourAt(160, 150), 15);
    EXPECT_EQ(colourAt(130, 94), 0) << "no top face";
    EXPECT_EQ(colourAt(105, 97), 0);

    cleardevice();
    // With no depth only the front is left: an 11 x 11 square with 4 x 10 outline pixels and 9 x 9
    // filled ones.
    bar3d(10, 10, 20, 20, 0, 1);
    EXPECT_EQ(pixelsOf(15).size(), 40u);
    EXPECT_EQ(pixelsOf(4).size(), 81u);
}

TEST_F(FillTest, FloodFillStopsAtTheBorderColourOnly) {
    setcolor(15);
    rectangle(10, 10, 60, 50);
    line(10, 10, 60, 50);  // splits the box along its diagonal
    setcolor(9);
    rectangle(30, 35, 40, 45);  // another colour: not a border
    setbkcolor(0);
    setfillstyle(XHATCH_FILL, 5);
    floodfill(15, 40, 15);
    // Below the diagonal, everything not the border is the pattern now.
    int filled = 0;
    for (int y = 11; y <= 49; ++y)
        for (int x = 11; x <= 59; ++x) {
            const int c = colourAt(x, y);
            if (c == 15) continue;
            // Compares the slopes without dividing, since the line falls 40 rows over 50 columns.
            // The margin of 25 is half a row, which leaves out pixels the line's rounding could
            // put on either side. The seed (15, 40) gives 1500 against 225, well below the line.
            const bool below = (y - 10) * 50 > (x - 10) * 40 + 25;  // clear of the diagonal
            const bool above = (y - 10) * 50 < (x - 10) * 40 - 25;
            if (below) {
                ASSERT_EQ(c, patternColour(kPatterns[XHATCH_FILL], x, y, 5, 0)) << x << "," << y;
                ++filled;
            }
            if (above) { ASSERT_EQ(c, 0) << "leaked across the diagonal at " << x << "," << y; }
        }
    // Makes sure the loop really compared a large area, and did not pass because few pixels
    // qualified.
    EXPECT_GT(filled, 700);
    EXPECT_EQ(colourAt(5, 5), 0);

    const auto before = snapshot();
    floodfill(10, 30, 15);  // seed on the border
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(registersAtDefaults());
}

TEST_F(FillTest, FillsStopAtTheScreenBottomOfEachMode) {
    for (int mode : {VGALO, VGAMED, VGAHI}) {
        start(machine::Adapter::VGA, VGA, mode);
        const int rows = getmaxy() + 1;
        setfillstyle(SOLID_FILL, 5);
        setviewport(0, 0, 639, getmaxy(), 0);  // clipping off: only the screen limits it
        bar(-20, -20, 700, 1000);
        // The centre is one row below the last visible one, so the lower half falls off the
        // screen. Its outline is drawn in 15, which is why both colours are added up.
        fillellipse(320, rows, 300, 300);
        EXPECT_EQ(pixelsOf(5, rows).size() + pixelsOf(15, rows).size(), 640u * rows) << mode;
        // Rows past the mode's height are read as well, so drawing that ran on into them would be
        // seen. With 480 rows the expected count is 0.
        EXPECT_EQ(pixelsOf(0, 480).size(), 640u * (480 - rows)) << "nothing below row " << rows - 1;
    }
}

TEST_F(FillTest, BarsAreClippedAtEachViewportEdge) {
    setviewport(100, 50, 199, 149, 1);
    setfillstyle(SOLID_FILL, 5);
    bar(-10, 20, 10, 30);    // left edge
    bar(90, 40, 120, 45);    // right edge
    bar(50, -5, 55, 3);      // top edge
    bar(60, 97, 62, 200);    // bottom edge
    const PointSet drawn = pixelsOf(5);
    // The bars do not overlap, so their clipped sizes add up. The first covers screen columns 90
    // to 110, of which 100 to 110 remain, on rows 70 to 80: 11 x 11.
    EXPECT_EQ(drawn.size(), 11u * 11 + 10u * 6 + 6u * 4 + 3u * 3);
    for (auto [x, y] : drawn) {
        EXPECT_GE(x, 100);
        EXPECT_LE(x, 199);
        EXPECT_GE(y, 50);
        EXPECT_LE(y, 149);
    }
    EXPECT_TRUE(drawn.count({100, 70}) && drawn.count({199, 90}) && drawn.count({150, 50}) && drawn.count({160, 149}));
}

TEST_F(FillTest, FloodFillStaysInTheViewport) {
    setviewport(100, 100, 149, 129, 1);
    setfillstyle(SOLID_FILL, 6);
    // Nothing on the screen has the border colour 15, so only the viewport's edges can stop this
    // fill.
    floodfill(10, 10, 15);
    EXPECT_EQ(pixelsOf(6).size(), 50u * 30u);
}

// The area a flood fill should take, found pixel by pixel on a copy of
// the screen: 4-connected from the seed, not the border colour, inside
// the clip.
std::vector<bool> referenceFlood(const std::vector<uint8_t>& screen, int x, int y, int border, int left, int top,
                                 int right, int bottom) {
    std::vector<bool> area(screen.size(), false);
    // The clip must lie within the screen, because this test is all that keeps the indexing below
    // in range.
    auto inside = [&](int px, int py) { return px >= left && px <= right && py >= top && py <= bottom; };
    if (!inside(x, y) || screen[static_cast<size_t>(y) * 640 + x] == border) return area;
    std::vector<std::pair<int, int>> todo{{x, y}};
    // Pixels are marked when they are queued, not when they are taken out, so none is queued
    // twice.
    area[static_cast<size_t>(y) * 640 + x] = true;
    while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        for (auto [nx, ny] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
            const size_t i = static_cast<size_t>(ny) * 640 + nx;
            // inside() has to come first: for a neighbour off the screen, i is not a valid index.
            if (inside(nx, ny) && !area[i] && screen[i] != border) area[i] = true, todo.push_back({nx, ny});
        }
    }
    return area;
}

// Obstacles of many sizes and densities, some of them in other colours
// (which do not stop the fill), seeds anywhere, clipped or not: the fill
// takes exactly the reference area, with the default graphics buffer.
TEST_F(FillTest, FloodFillTakesExactlyTheConnectedArea) {
    uint32_t state = 12345;
    // A fixed start value makes each run draw the same sequence. The result is 0 to n - 1, taken
    // from above the low 8 bits, which repeat quickly in a generator of this kind.
    auto next = [&](int n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
    };
    for (int trial = 0; trial < 12; ++trial) {
        cleardevice();
        const int density = 2 + next(40);  // percent of pixels that are obstacles
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (next(100) < density) setColourAt(x, y, next(3) == 0 ? 9 : 15);
        setcolor(15);
        for (int i = 0; i < 20; ++i) line(next(640), next(480), next(640), next(480));
        const bool clipped = trial % 3 == 1;
        const int left = clipped ? next(200) : 0, top = clipped ? next(200) : 0;
        // The largest values are 199 + 3 + 399 = 601 and 199 + 3 + 249 = 451, so a clipped
        // viewport always fits on the screen.
        const int right = clipped ? left + 3 + next(400) : 639, bottom = clipped ? top + 3 + next(250) : 479;
        setviewport(left, top, right, bottom, 1);
        // The seed is in screen coordinates for the reference, and floodfill gets it relative to
        // the viewport. It may land on a border pixel; the expected area is then empty and nothing
        // may change.
        const int sx = left + next(right - left + 1), sy = top + next(bottom - top + 1);
        const auto before = snapshot();
        const auto expected = referenceFlood(before, sx, sy, 15, left, top, right, bottom);
        setfillstyle(SOLID_FILL, 4);
        floodfill(sx - left, sy - top, 15);
        ASSERT_EQ(graphresult(), grOk) << "trial " << trial << ", density " << density;
        const auto after = snapshot();
        for (size_t i = 0; i < after.size(); ++i)
            ASSERT_EQ(after[i], expected[i] ? 4 : before[i])
                << "trial " << trial << " at " << i % 640 << "," << i / 640 << ", density " << density;
        // The next trial draws its lines before it sets a viewport, so they would be clipped to
        // this one if it stayed.
        setviewport(0, 0, 639, 479, 1);
    }
}

// A dot every few pixels over the whole screen is a great many separate
// runs on every row, and no trouble for the default buffer.
TEST_F(FillTest, FloodFillAroundManySmallObstaclesFitsTheDefaultBuffer) {
    // The dots stand two free pixels apart, so everything between them is connected. There are 213
    // on each of 160 rows, which cuts such a row into 214 runs.
    for (int y = 1; y < 480; y += 3)
        for (int x = 1; x < 640; x += 3) setColourAt(x, y, 15);
    setfillstyle(SOLID_FILL, 2);
    floodfill(0, 0, 15);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(pixelsOf(2).size(), 640u * 480 - pixelsOf(15).size());
}

}  // namespace
