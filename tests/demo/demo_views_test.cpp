#include <cmath>
#include <vector>

#include "bgi/graphics.h"
#include "demo/chart_views.h"
#include "demo/circle_view.h"
#include "demo/moving_view.h"
#include "display/image_block.h"
#include "machine/timer.h"
#include "tests/demo/graphic_window_fixture.h"

namespace {

using demotest::GraphicWindowTest;

// Angles in degrees counter-clockwise from the right, y growing downwards
// on the screen.
uint8_t atPolar(TGraphView* v, int cx, int cy, double degrees, double r) {
    const double a = degrees * 3.14159265358979 / 180;
    const TPixelRect g = v->globalPixelRect();
    return display_test::pixel(g.left + cx + int(std::lround(r * std::cos(a))),
                               g.top + cy - int(std::lround(r * std::sin(a))));
}

TEST_F(GraphicWindowTest, PieChartSlicesAroundTheViewCentreWithTheSixthPulledOut) {
    make();
    setaspectratio(10000, 10000);
    open(cmPopPieChart);
    auto* pie = child<TPieChart>(front(), 0);
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(viewPixelExtent(*pie), TPixelRect(0, 0, 263, 143));
    // t = 143, radius 62, centre (131, 71); the sixth slice at (141, 76).
    struct Probe {
        int cx, cy;
        double degrees, r;
        uint8_t colour;
    } probes[] = {
        {131, 71, 6, 40, 9},     {131, 71, 29, 40, 10},  {131, 71, 95, 40, 11},  {131, 71, 95, 60, 11},
        {131, 71, 172, 40, 12},  {131, 71, 245, 40, 13}, {141, 76, 324, 40, 14}, {141, 76, 324, 60, 14},
        {131, 71, 95, 66, 0},    {131, 71, 172, 66, 0},  {141, 76, 324, 66, 0},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(atPolar(pie, p.cx, p.cy, p.degrees, p.r), p.colour) << p.degrees << " deg at " << p.r;
}

// The view grows with its window, and the pie follows the new size.
TEST_F(GraphicWindowTest, PieChartFollowsTheViewWhenTheWindowGrows) {
    make();
    setaspectratio(10000, 10000);
    open(cmPopPieChart);
    TDialog* d = front();
    TRect r = d->getBounds();
    r.b.x += 20;
    r.b.y += 6;
    d->locate(r);
    auto* pie = child<TPieChart>(d, 0);
    // 53 x 15 cells: W = 423, H = 239; t = 239, radius 104, centre (211, 119).
    EXPECT_EQ(viewPixelExtent(*pie), TPixelRect(0, 0, 423, 239));
    EXPECT_EQ(atPolar(pie, 211, 119, 95, 100), 11);
    EXPECT_EQ(atPolar(pie, 211, 119, 95, 108), 0);
}

TEST_F(GraphicWindowTest, BarChartBarsStandInQuartersOnTheBottomRow) {
    make();
    open(cmPopBarChart);
    auto* bars = child<TBarChart>(front(), 0);
    ASSERT_NE(bars, nullptr);
    // W = 175, H = 63: bars over columns 5-38, 48-82, 92-126, 136-170, tops
    // at 10, 15, 20, 25; the outline in white.
    const int left[4] = {5, 48, 92, 136}, right[4] = {38, 82, 126, 170}, top[4] = {10, 15, 20, 25};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(viewPixel(bars, left[i], 62), 15);
        EXPECT_EQ(viewPixel(bars, right[i], 62), 15);
        EXPECT_EQ(viewPixel(bars, left[i] + 1, 62), 9 + i);
        EXPECT_EQ(viewPixel(bars, right[i] - 1, 62), 9 + i);
        EXPECT_EQ(viewPixel(bars, left[i] - 1, 62), 0);
        EXPECT_EQ(viewPixel(bars, left[i] + 3, 63), 15) << "bottom edge on the view's last row";
        EXPECT_EQ(viewPixel(bars, left[i] + 3, top[i]), 15);
        EXPECT_EQ(viewPixel(bars, left[i] + 3, top[i] + 1), 9 + i);
    }
}

TEST_F(GraphicWindowTest, TextTestCentresGothicTextAndLeavesTheSettings) {
    make();
    open(cmPopTextTest);
    auto* text = child<TTextTest>(front(), 0);
    ASSERT_NE(text, nullptr);
    // The text reaches past the view's short side; what shows is the
    // kernel's own centred text at the view's centre, cut to the view.
    std::vector<uint8_t> shown;
    int white = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 176; ++x) {
            shown.push_back(viewPixel(text, x, y));
            white += shown.back() == 15;
        }
    EXPECT_GT(white, 200);
    const TPixelRect g = text->globalPixelRect();
    setviewport(g.left, g.top, g.right, g.bottom, 1);
    clearviewport();
    EXPECT_EQ(viewPixel(text, 87, 31), 0);
    outtextxy(87, 31, "A Test");
    int differ = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 176; ++x) differ += viewPixel(text, x, y) != shown[size_t(y * 176 + x)];
    EXPECT_EQ(differ, 0);
    textsettingstype t;
    gettextsettings(&t);
    EXPECT_EQ(t.font, GOTHIC_FONT);
    EXPECT_EQ(t.direction, HORIZ_DIR);
    EXPECT_EQ(t.charsize, 6);
    EXPECT_EQ(t.horiz, CENTER_TEXT);
    EXPECT_EQ(t.vert, CENTER_TEXT);
}

// 22 discs from radius 87 down to 3, in colours (radius / 4) mod 16.
TEST_F(GraphicWindowTest, CircleViewDrawsDiscsAndKeepsThePicture) {
    make();
    open(cmPopGraphics);
    auto* circles = child<TCircleView>(front(), 0);
    ASSERT_NE(circles, nullptr);
    // Along the centre row (cx = 87, cy = 31): disc n covers up to n.
    const struct {
        int dx;
        uint8_t colour;
    } row[] = {{0, 0}, {3, 0}, {5, 1}, {9, 2}, {45, 11}, {63, 15}, {66, 0}, {69, 1}, {85, 5}, {-85, 5}, {-87, 5}};
    for (const auto& p : row) EXPECT_EQ(viewPixel(circles, 87 + p.dx, 31), p.colour) << p.dx;

    ASSERT_EQ(circles->cached, 1);
    ASSERT_NE(circles->cache, nullptr);
    EXPECT_EQ(circles->cacheRect, TPixelRect(0, 0, 175, 63));
    uint16_t w = 0, h = 0;
    imageExtent(circles->cache, w, h);
    EXPECT_EQ(w, 176);
    EXPECT_EQ(h, 64);

    // Moved, the same size: only the picture is put, so a picture changed
    // by hand is what shows.
    const uint32_t n = imageSize(0, 0, 175, 63);
    for (uint32_t i = imageHeaderSize; i < n; ++i) circles->cache[i] = 0xFF;
    uint8_t* kept = circles->cache;
    front()->moveTo(10, 5);
    EXPECT_EQ(circles->cache, kept);
    for (const auto& p : row) EXPECT_EQ(viewPixel(circles, 87 + p.dx, 31), 15) << p.dx;
}

TEST_F(GraphicWindowTest, CircleViewTakesNoPictureWhileCoveredAndOneAfter) {
    make();
    open(cmPopGraphics);
    TDialog* graphics = front();
    auto* circles = child<TCircleView>(graphics, 1);
    delete[] circles->cache;
    circles->cache = nullptr;
    circles->cached = 0;

    auto* cover = new TWindow(TRect(40, 4, 60, 9), "Over", wnNoNumber);
    app->deskTop->insert(cover);
    circles->drawView();
    EXPECT_EQ(circles->cached, 0);
    EXPECT_EQ(circles->cache, nullptr);
    EXPECT_EQ(viewPixel(circles, 5, 31), 4) << "drawn where visible";

    TObject::destroy(cover);
    EXPECT_EQ(circles->cached, 1) << "the uncovered view painted again, wholly visible";
    EXPECT_EQ(viewPixel(circles, 150, 31), 15);
}

// A view at the screen's right edge is never wholly visible: it draws each
// time and keeps no picture.
TEST_F(GraphicWindowTest, CircleViewAtTheRightEdgeKeepsNoPicture) {
    make();
    open(cmPopGraphics);
    auto* circles = child<TCircleView>(front(), 1);
    front()->moveTo(32, 0);  // the right view's last column is the screen's
    circles->cached = 0;
    delete[] circles->cache;
    circles->cache = nullptr;
    circles->drawView();
    EXPECT_EQ(circles->cached, 0);
    EXPECT_EQ(viewPixel(circles, 87, 31), 0);
    EXPECT_EQ(viewPixel(circles, 87 + 85, 31), 5);
}

// One tick of the clock, then the application's idle pass.
void tick(TDemoApp* app) {
    machine::advanceTicks(1);
    app->idle();
}

TEST_F(GraphicWindowTest, MovingViewRadiiRestartPastTheLargerHalf) {
    make();
    struct Case {
        TRect bounds;
        short maxRadius;
        std::vector<short> radii;
    } cases[] = {
        {TRect(1, 1, 3, 2), 7, {4, 0, 4, 0, 4}},
        {TRect(1, 1, 4, 2), 11, {4, 8, 0, 4, 8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxRadius);
        auto* d = new TDialog(TRect(0, 0, 20, 6), "M");
        d->options &= ~ofBuffered;
        auto* m = new TMovingView(c.bounds);
        d->insert(m);
        app->deskTop->insert(d);
        ASSERT_TRUE(app->addAnimated(m));
        EXPECT_EQ(m->maxRadius, c.maxRadius);
        EXPECT_EQ(m->radius, 0);
        std::vector<short> seen;
        for (size_t i = 0; i < c.radii.size(); ++i) {
            tick(app);
            seen.push_back(m->radius);
        }
        EXPECT_EQ(seen, c.radii);
        TObject::destroy(d);  // unregisters the view
    }
    tick(app);  // nothing registered steps freed memory
}

TEST_F(GraphicWindowTest, MovingCircleGrowsOnTheScreenAndErasesTheOldOne) {
    make();
    open(cmPopMovement);
    auto* m = child<TMovingView>(front(), 0);
    ASSERT_NE(m, nullptr);
    // 48 x 9 cells: W = 383, H = 143, centre (191, 71).
    EXPECT_EQ(m->centreX, 191);
    EXPECT_EQ(m->centreY, 71);
    EXPECT_EQ(m->maxRadius, 191);
    tick(app);
    EXPECT_EQ(viewPixel(m, 191 + 4, 71), 14);
    tick(app);
    EXPECT_EQ(viewPixel(m, 191 + 4, 71), 0);
    EXPECT_EQ(viewPixel(m, 191 + 8, 71), 14);
    EXPECT_EQ(viewPixel(m, 191, 71 - 8), 14);

    // A redraw clears the view; the next step draws the next circle.
    m->drawView();
    EXPECT_EQ(viewPixel(m, 191 + 8, 71), 0);
    tick(app);
    EXPECT_EQ(viewPixel(m, 191 + 12, 71), 14);

    // Resized: the old circle goes where it was, the next one is centred
    // in the new size.
    TRect r = front()->getBounds();
    r.b.x = 30;
    front()->locate(r);
    tick(app);
    EXPECT_EQ(m->centreX, 111);
    EXPECT_EQ(viewPixel(m, 111 + 16, 71), 14);
    EXPECT_EQ(m->radius, 16);
}

TEST_F(GraphicWindowTest, MovingViewInTextModeStepsNothingAndShowsBlanks) {
    make(smCO80);
    open(cmPopMovement);
    auto* m = child<TMovingView>(front(), 0);
    ASSERT_NE(m, nullptr);
    for (int i = 0; i < 3; ++i) tick(app);
    EXPECT_EQ(m->radius, 0);
    // The view's cells are blanks of its first palette colour.
    const TPoint o = m->globalBounds().a;
    const uint16_t cell = machine::textMemory()[o.y * 80 + o.x + 10];
    EXPECT_EQ(cell & 0xFF, ' ');
}

// Graphics, text, graphics: the windows stay where they are and their
// views show the same pictures again.
TEST_F(GraphicWindowTest, WindowsKeepPlaceAndPicturesAcrossModeSwitches) {
    make();
    open(cmPopBarChart);
    front()->moveTo(12, 6);
    open(cmPopGraphics);
    front()->moveTo(3, 14);
    app->idle();  // the status line takes the enabled window commands
    const display_test::Picture before = display_test::snapshot(480);
    command(cmTextMode);
    ASSERT_EQ(graphicsMode, 0);
    command(cmGraphMode);
    ASSERT_EQ(graphicsMode, 1);
    EXPECT_EQ(front()->getBounds(), TRect(3, 14, 53, 25));
    EXPECT_EQ(front()->nextView()->getBounds(), TRect(12, 6, 62, 17));
    EXPECT_EQ(display_test::differences(before, display_test::snapshot(480)), "");
}

}  // namespace
