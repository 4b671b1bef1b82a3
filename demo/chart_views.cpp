#include "demo/chart_views.h"

#include <cstdint>

#include "bgi/graphics.h"

TPixelRect viewPixelExtent(const TView& view) { return TPixelRect(TPoint{0, 0}, TPoint{view.size.x, view.size.y}); }

namespace {

// Degrees of the first five slices; the sixth, pulled out, fills up to 359.
constexpr short pieAngles[5] = {13, 32, 100, 54, 90};

}  // namespace

void TPieChart::paint() {
    const TPixelRect p = viewPixelExtent(*this);
    const short w = p.right, h = p.bottom;
    int xasp = 0, yasp = 0;
    getaspectratio(&xasp, &yasp);
    // The radius fits the shorter side as the screen's aspect shows it.
    const int32_t across = int32_t(xasp) * w, down = int32_t(yasp) * h;
    const int32_t t = down > across ? across / yasp : down / xasp;
    const short r = short(((7 * t) / 8) / 2);

    clear();
    setcolor(15);
    short start = 0;
    for (int i = 0; i < 5; ++i) {
        setfillstyle(SOLID_FILL, 9 + i);
        pieslice(short(w / 2), short(h / 2), start, short(start + pieAngles[i]), r);
        start = short(start + pieAngles[i]);
    }
    setfillstyle(SOLID_FILL, 14);
    pieslice(short(w / 2 + 10), short(h / 2 + 5), 289, 359, r);
}

void TBarChart::paint() {
    const short w = viewPixelExtent(*this).right, h = viewPixelExtent(*this).bottom;
    clear();
    setcolor(15);
    for (short i = 0; i < 4; ++i) {
        setfillstyle(SOLID_FILL, 9 + i);
        bar3d(short(i * w / 4 + 5), short(i * 5 + 10), short((i + 1) * w / 4 - 5), h, 10, 1);
    }
}

void TTextTest::paint() {
    const TPixelRect p = viewPixelExtent(*this);
    clear();
    setcolor(15);
    // Left in force for later text output: nothing else relies on it.
    settextstyle(GOTHIC_FONT, HORIZ_DIR, 6);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(short(p.right / 2), short(p.bottom / 2), "A Test");
}
