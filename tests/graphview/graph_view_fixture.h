// An application on the graphics screen with graphic views in windows that
// overlap, and the means to see which pixels a paint reached.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/graph_app.h"
#include "bgi/graphics.h"
#include "display/graphics_state.h"
#include "graphview/graph_view.h"
#include "machine/mouse_driver.h"
#include "tests/display/planar_screen.h"
#include "tests/framework/fixture.h"

namespace graphview_test {

using display_test::pixel;

// A graphic view that remembers its clip lists and draws `scene`, by
// default a bar of `colour` over the whole view.
class RecordingView : public TGraphView {
public:
    explicit RecordingView(const TRect& r, uchar colour = 12) : TGraphView(r), colour(colour) {}

    void paint() override {
        ++paints;
        nodes.clear();
        for (TClipRect* n = clipList; n != nullptr; n = n->next) nodes.push_back(*n);
        if (scene) {
            scene(*this);
        } else {
            setfillstyle(SOLID_FILL, colour);
            bar(0, 0, short(size.x * charWidth - 1), short(size.y * charHeight - 1));
        }
    }

    uchar colour;
    int paints = 0;
    std::vector<TClipRect> nodes;  // the clip list of the last paint
    std::function<void(TGraphView&)> scene;
};

// The framework tests' application, on the graphics screen the kernel
// detects.
class GraphTestApp : public TGraphApp {
public:
    GraphTestApp()
        : TProgInit(&tvtest::TestApp::initStatusLine, &tvtest::TestApp::initMenuBar, &TApplication::initDeskTop),
          TGraphApp(smGraphics, nullptr) {}
};

class GraphViewTest : public tvtest::FrameworkTest {
protected:
    void SetUp() override {
        tvtest::FrameworkTest::SetUp();
        paintBusy = 0;
        app = &start<GraphTestApp>();
        ASSERT_EQ(graphicsMode, 1);
        pointerToCell(79, 0);
    }
    void TearDown() override {
        tvtest::FrameworkTest::TearDown();  // the application leaves graphics mode
        EXPECT_EQ(paintBusy, 0);
    }

    // A window in desktop cells without a draw buffer, as windows holding
    // graphic views are made.  Without its shadow unless asked, so that
    // only its own cells cover what lies behind it.
    TWindow* openWindow(const TRect& r, const char* title = "W", bool shadow = false) {
        auto* w = new TWindow(r, title, wnNoNumber);
        w->options &= ~ofBuffered;
        if (!shadow) w->state &= ~sfShadow;
        app->deskTop->insert(w);
        return w;
    }

    // A window holding one recording view at `view` (window cells).
    RecordingView* openGraphWindow(const TRect& window, const TRect& view, uchar colour = 12) {
        auto* w = new TWindow(window, "G", wnNoNumber);
        w->options &= ~ofBuffered;
        auto* v = new RecordingView(view, colour);
        w->insert(v);
        app->deskTop->insert(w);
        return v;
    }

    // Whether cell p lies in the shadow the framework draws beside and
    // below a view with bounds r: two columns to its right from its second
    // row, one row below it from its third column.
    static bool inShadowOf(const TRect& r, TPoint p) {
        const TPoint s = TView::shadowSize;
        TRect all(r.a.x + s.x, r.a.y + s.y, r.b.x + s.x, r.b.y + s.y);
        return all.contains(p) && !r.contains(p);
    }

    static void pointerToCell(int column, int row) {
        machine::mouseInput(column * charWidth + charWidth / 2, row * charHeight + charHeight / 2, 0);
    }

    static uint16_t shadow(int column, int row) { return shadowCells[row * TScreen::screenWidth + column]; }

    // Whether cell (column, row) shows its shadow cell's glyph.
    static bool cellShowsShadow(int column, int row) { return cellShows(column, row, shadow(column, row)); }

    // Whether cell (column, row) shows the glyph of cell `value`.
    static bool cellShows(int column, int row, uint16_t value) {
        const uint8_t ch = value & 0xFF, fg = (value >> 8) & 0x0F, bg = value >> 12;
        for (int r = 0; r < charHeight; ++r) {
            const uint8_t bits = fontTable[ch * charHeight + r];
            for (int c = 0; c < 8; ++c)
                if (pixel(column * 8 + c, row * charHeight + r) != ((bits >> (7 - c)) & 1 ? fg : bg)) return false;
        }
        return true;
    }

    // Puts a colour into one pixel of cell (column, row) that is not there.
    static void scribble(int column, int row) {
        const int x = column * 8 + 3, y = row * charHeight + 2;
        display_test::setPixel(x, y, uint8_t(pixel(x, y) ^ 5));
    }

    // Whether every pixel of cell (column, row) has `colour`.
    static bool cellFilled(int column, int row, uint8_t colour) {
        for (int y = row * charHeight; y < (row + 1) * charHeight; ++y)
            for (int x = column * 8; x < column * 8 + 8; ++x)
                if (pixel(x, y) != colour) return false;
        return true;
    }

    GraphTestApp* app = nullptr;
};

}  // namespace graphview_test
