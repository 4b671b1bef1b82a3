/*
 * Cuts an image block down to the byte columns and rows each clip rectangle touches, so blitBlock
 * is called once per visible piece.
 */
#include "graphview/image_put.h"

#include <algorithm>

#include "graphview/graph_view.h"

namespace {

uint8_t functionFor(short operation) {
    switch (operation) {
    case putXor: return blitXor;
    case putOr: return blitOr;
    case putAnd: return blitAnd;
    default: return blitReplace;  // 0, 4 and anything else
    }
}

// Rounds towards minus infinity: a rectangle that ends left of the block
// must give a negative column, not column 0.
int floorDiv8(int v) { return v >= 0 ? v / 8 : -((7 - v) / 8); }

}  // namespace

void putImage(TGraphView& view, short x, short y, const uint8_t* block, short operation) {
    const uint8_t function = functionFor(operation);
    const TPixelRect v = view.globalPixelRect();
    const int ix = v.left + x;
    const int iy = v.top + y;
    const int b = imageBytesPerRow(block);
    const int h = imageRows(block);

    view.eachClipRect([&](const TClipRect& node) {
        const TPixelRect& r = node.rect;
        // Columns are whole bytes, so a piece may overhang the rectangle: with ix 80 and r from
        // 100 to 130, c1 = 2 and c2 = 6 + 1, covering pixels 96 to 135.
        const int c1 = std::max(floorDiv8(r.left - ix), 0);
        const int c2 = std::min(floorDiv8(r.right - ix) + 1, b);
        const int r1 = std::max(r.top - iy, 0);
        const int r2 = std::min(r.bottom - iy + 1, h);
        // Skips rectangles the block misses; it also keeps a negative c2 or r2 from wrapping in
        // the unsigned casts.
        if (c1 < c2 && r1 < r2)
            blitBlock(int16_t(ix + 8 * c1), int16_t(iy + r1), block, function, uint16_t(c1), uint16_t(r1),
                      uint16_t(c2), uint16_t(r2));
    });
}
