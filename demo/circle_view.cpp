#include "demo/circle_view.h"

#include <algorithm>
#include <new>

#include "bgi/graphics.h"
#include "demo/chart_views.h"
#include "display/image_block.h"
#include "graphview/image_put.h"

TCircleView::TCircleView(const TRect& bounds) : TGraphView(bounds) {}

TCircleView::~TCircleView() { delete[] cache; }

void TCircleView::paint() {
    const TPixelRect p = viewPixelExtent(*this);
    if (cached == 1 && p == cacheRect) {
        putImage(*this, 0, 0, cache, putCopy);
        return;
    }
    drawDiscs(p);
    // A picture taken while something covers the view would keep that
    // something; the next paint in the open tries again.
    if (!isWhollyVisible()) return;
    takePicture(p);
}

void TCircleView::drawDiscs(const TPixelRect& p) {
    const short cx = short(p.right / 2), cy = short(p.bottom / 2);
    clear();
    for (short n = std::max(cx, cy); n > 0; n = short(n - 4)) {
        const int k = (n / 4) % 16;
        setcolor(k);
        setfillstyle(SOLID_FILL, k);
        fillellipse(cx, cy, n, n);
    }
}

void TCircleView::takePicture(const TPixelRect& p) {
    if (cached == 1) {
        delete[] cache;
        cache = nullptr;
        cached = 0;
    }
    cacheRect = p;
    const TPixelRect g = globalPixelRect();
    // No memory for the block: no picture, the next paint draws again.
    uint8_t* block = new (std::nothrow) uint8_t[imageSize(g.left, g.top, g.right, g.bottom)];
    if (block == nullptr) return;
    getImage(g.left, g.top, g.right, g.bottom, block);
    cache = block;
    cached = 1;
}
