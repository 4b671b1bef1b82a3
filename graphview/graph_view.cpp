// TGraphView's paint bracket, its draw, and the visibility queries.
#include "graphview/graph_view.h"

#include <algorithm>
#include <memory>
#include <new>

#include "display/graphics_state.h"

// Draws a graphic view only in the cells that nothing in front covers. beginPaint takes paintBusy,
// maps the covered cells and turns the free ones into the clip list; endPaint frees the list,
// marks the extent dirty and gives the flag back. draw runs that pair around paint, then fills
// shadowed cells with text blanks. The visibility query builds a map of its own and doesn't touch
// the flag.
short paintBusy = 0;

namespace {

// A zeroed cell map of the view's size; null when there is no memory.
std::unique_ptr<uchar[]> newCellMap(TPoint size) {
    // A negative size counts as zero. A zero count still gives a non-null array, so an empty view
    // isn't taken for lack of memory.
    const int count = std::max<int>(size.x, 0) * std::max<int>(size.y, 0);
    return std::unique_ptr<uchar[]>(new (std::nothrow) uchar[count]());
}

}  // namespace

TGraphView::TGraphView(const TRect& bounds) : TView(bounds) {}

void TGraphView::draw() {
    switch (beginPaint()) {
    case 1:
        paint();
        endPaint();
        // Comes after endPaint because these blanks are text: the cells must already be marked
        // dirty for the write to reach the screen.
        drawShadowedCells();
        break;
    case -1:
        TView::draw();
        break;
    default:
        // Another view is painting: the screen keeps what it shows.
        break;
    }
}

void TGraphView::paint() { TView::draw(); }

void TGraphView::drawShadowedCells() {
    const std::unique_ptr<uchar[]> map = newCellMap(size);
    if (map == nullptr) return;
    markCovered(map.get());
    TDrawBuffer blanks;
    blanks.moveChar(0, ' ', getColor(1), size.x);
    for (short y = 0; y < size.y; ++y) {
        const uchar* row = map.get() + y * size.x;
        for (short x = 0; x < size.x;) {
            if (row[x] != shadowedCell) {
                ++x;
                continue;
            }
            // Each run goes out in one write: with row bytes 0 2 2 1, x = 1 gives end = 3, so two
            // blanks are written at column 1.
            short end = x;
            while (end < size.x && row[end] == shadowedCell) ++end;
            writeLine(x, y, short(end - x), 1, blanks);
            x = end;
        }
    }
}

short TGraphView::beginPaint() {
    if (graphicsOutput == 0) return -1;
    if (paintBusy != 0) return 0;
    paintBusy = 1;

    TRect bounds = getBounds();
    TPoint origin = bounds.a;
    const std::unique_ptr<uchar[]> map = newCellMap(size);
    if (map == nullptr) {
        // Without the map nothing can be clipped; paint nothing rather than
        // over other windows.
        paintBusy = 0;
        return 0;
    }
    markCovered(map.get());

    // Each turn moves bounds into the coordinates of p's owner, where b already is, so the move
    // must precede the intersection. A view at (2, 1) in a window at (10, 5) gets origin (12, 6).
    for (TGroup* p = owner; p != nullptr; p = p->owner) {
        const TRect b = p->getBounds();
        bounds.move(b.a.x, b.a.y);
        origin += b.a;
        bounds.intersect(b);
    }
    paintExtent = getClipRect();
    paintExtent.move(origin.x, origin.y);
    paintExtent.intersect(bounds);

    buildClipList(map.get(), paintExtent, origin);
    curX = 0;
    curY = 0;
    return 1;
}

void TGraphView::endPaint() {
    freeClipList();
    markCellsDirty(paintExtent, false);
    paintBusy = 0;
}

void TGraphView::freeClipList() {
    // A new number is taken even when the list is empty, so nothing kept under the old number can
    // match again.
    clipListId = nextClipListId();
    while (clipList != nullptr) {
        TClipRect* next = clipList->next;
        delete clipList;
        clipList = next;
    }
}

TRect TGraphView::globalBounds() const {
    TRect r = getBounds();
    for (const TGroup* p = owner; p != nullptr; p = p->owner) r.move(p->origin.x, p->origin.y);
    return r;
}

TPixelRect TGraphView::globalPixelRect() const {
    const TRect r = globalBounds();
    return TPixelRect(r.a, r.b);
}

Boolean TGraphView::isWhollyVisible() {
    const TRect g = globalBounds();
    // A view reaching the screen's last column or row counts as not wholly
    // visible.
    if (g.a.x < 0 || g.a.y < 0 || g.b.x >= TScreen::screenWidth || g.b.y >= TScreen::screenHeight) return False;
    const std::unique_ptr<uchar[]> map = newCellMap(size);
    if (map == nullptr) return False;
    markCovered(map.get());
    const int count = std::max<int>(size.x, 0) * std::max<int>(size.y, 0);
    // Any nonzero byte counts, so a shadow on a single cell is enough for False.
    return Boolean(std::none_of(map.get(), map.get() + count, [](uchar b) { return b != 0; }));
}
