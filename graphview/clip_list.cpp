// The decomposition of a view's free cells into clip rectangles.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bgi/graphics.h"
#include "display/graphics_state.h"
#include "graphview/graph_view.h"

namespace {

// The program's only fatal error.
[[noreturn]] void outOfClipMemory() {
    std::fputs("Error allocating memory!!", stdout);
    std::fflush(stdout);
    std::exit(1);
}

}  // namespace

// The map has one byte per cell, size.x to a row, with 0 for free. It is used up: cells put in a
// rectangle become 1, so no two rectangles of a call overlap.
void TGraphView::buildClipList(uchar* map, const TRect& extent, TPoint origin) {
    // Moved into the view's own cells to index the map; origin is added back for the pixels.
    TRect e = extent;
    e.move(-origin.x, -origin.y);
    auto row = [&](int y) { return map + y * size.x; };
    const short maxX = short(getmaxx());
    const short maxY = short(getmaxy());
    // A new id makes clipRegion rebuild its region from the changed list.
    clipListId = nextClipListId();

    // New rectangles go after those already listed.
    TClipRect* last = clipList;
    while (last != nullptr && last->next != nullptr) last = last->next;
    for (int c = e.a.x;;) {
        // Seed: the first free cell, column by column; columns left of the
        // last seed hold none any more.
        int sx = -1, sy = -1;
        for (int x = c; x < e.b.x && sx < 0; ++x)
            for (int y = e.a.y; y < e.b.y; ++y)
                if (row(y)[x] == 0) {
                    sx = x;
                    sy = y;
                    break;
                }
        if (sx < 0) return;

        // Grows right first, then down while the whole run is free. From column 2 with 2 to 4
        // free, right becomes 5, one past the run; a taken cell at column 3 below stops it.
        int right = sx;
        while (right < e.b.x && row(sy)[right] == 0) row(sy)[right++] = 1;
        int bottom = sy + 1;
        for (; bottom < e.b.y; ++bottom) {
            uchar* cells = row(bottom);
            if (!std::all_of(cells + sx, cells + right, [](uchar b) { return b == 0; })) break;
            std::fill(cells + sx, cells + right, uchar(1));
        }

        TClipRect* node = new (std::nothrow) TClipRect;
        if (node == nullptr) outOfClipMemory();
        TPixelRect r(makePoint(sx + origin.x, sy + origin.y), makePoint(right + origin.x, bottom + origin.y));
        // Clamped before the offsets are taken, as they count from the visible corner: with
        // origin.x -2 and charWidth 8, left becomes 0 and dx -16.
        r.left = std::max<short>(r.left, 0);
        r.top = std::max<short>(r.top, 0);
        r.right = std::min(r.right, maxX);
        r.bottom = std::min(r.bottom, maxY);
        *node = TClipRect{r, short(origin.x * charWidth - r.left), short(origin.y * charHeight - r.top), nullptr};
        if (r.right <= r.left || r.bottom <= r.top) {
            delete node;  // off the screen
        } else {
            (last == nullptr ? clipList : last->next) = node;
            last = node;
        }
        // The same column again, since it may have free cells further down.
        c = sx;
    }
}
