// TBackground and TDeskTop.
#include "framework/views/desktop.h"

#include <algorithm>

#include "framework/views/window.h"

const char TDeskTop::defaultBkgrnd = '\xB0';

TBackground::TBackground(const TRect& bounds, char aPattern) : TView(bounds), pattern(aPattern) {
    growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::draw() {
    TDrawBuffer b;
    b.moveChar(0, pattern, getColor(0x01), size.x);
    writeLine(0, 0, size.x, size.y, b);
}

TPalette& TBackground::getPalette() const {
    static TPalette palette(cpBackground, sizeof(cpBackground) - 1);
    return palette;
}

TDeskTop::TDeskTop(const TRect& bounds) : TDeskInit(&TDeskTop::initBackground), TGroup(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    if (createBackground != nullptr && (background = createBackground(getExtent())) != nullptr)
        insert(background);
}

TBackground* TDeskTop::initBackground(TRect r) { return new TBackground(r, defaultBkgrnd); }

void TDeskTop::shutDown() {
    background = nullptr;
    TGroup::shutDown();
}

void TDeskTop::handleEvent(TEvent& event) {
    TGroup::handleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
        case cmNext:
            // A refused release of the focus leaves the selection alone, yet the command still
            // counts as handled and is cleared below.
            if (valid(cmReleasedFocus)) selectNext(False);
            break;
        case cmPrev:
            // Just ahead of the background means behind the other windows.
            if (valid(cmReleasedFocus) && current != nullptr) current->putInFrontOf(background);
            break;
        default:
            return;
    }
    clearEvent(event);
}

namespace {

Boolean isTileable(TView* p) {
    return (p->options & ofTileable) != 0 && (p->state & sfVisible) != 0;
}

int tileableCount(TGroup& g) {
    int n = 0;
    g.forEach([](TView* p, void* arg) {
        if (isTileable(p)) ++*static_cast<int*>(arg);
    }, &n);
    return n;
}

}  // namespace

void TDeskTop::cascade(const TRect& r) {
    const int count = tileableCount(*this);
    if (count == 0) return;
    TPoint min, max;
    TView* lastTileable = nullptr;
    // nextView() runs front to back, so the last match is the rearmost; count is not zero, so
    // there is one.
    for (TView* p = first(); p != nullptr; p = p->nextView())
        if (isTileable(p)) lastTileable = p;
    lastTileable->sizeLimits(min, max);
    // With 80 columns and 3 windows min.x may be up to 77; the narrowest window, shifted by 2,
    // gets 78.
    if (min.x > r.b.x - r.a.x - count || min.y > r.b.y - r.a.y - count) {
        tileError();
        return;
    }
    // The front window is shifted most: three get offsets 2, 1 and 0 from front to back, all with
    // the same lower right corner.
    int i = count - 1;
    lock();
    for (TView* p = first(); p != nullptr; p = p->nextView()) {
        if (!isTileable(p)) continue;
        TRect nr(r.a.x + i, r.a.y + i, r.b.x, r.b.y);
        p->locate(nr);
        --i;
    }
    unlock();
}

void TDeskTop::tile(const TRect& r) {
    const int count = tileableCount(*this);
    if (count == 0) return;
    // The most nearly square grid, wider than tall unless columns come first.
    int i = 1;
    while ((i + 1) * (i + 1) <= count) ++i;
    if (count % i != 0 && count % (i + 1) == 0) ++i;
    // Makes i the longer side: for 6 windows it goes from 2 to 3, giving 3 columns by 2 rows, or 2
    // by 3 with tileColumnsFirst.
    if (i < count / i) i = count / i;
    int cols = tileColumnsFirst ? count / i : i;
    // Rounded up so that every window has a cell: 5 windows in 2 columns need 3 rows, and the
    // second column holds 2.
    int rows = (count + cols - 1) / cols;
    const int w = r.b.x - r.a.x, h = r.b.y - r.a.y;
    if (w / cols < minWinSize.x || h / rows < minWinSize.y) {
        tileError();
        return;
    }
    lock();
    int index = 0;
    for (TView* p = first(); p != nullptr; p = p->nextView()) {
        if (!isTileable(p)) continue;
        const int col = index / rows, row = index % rows;
        // Multiplying before dividing spreads the remainder and makes neighbours share an edge: 80
        // columns in 3 give edges at 0, 26, 53 and 80.
        TRect nr(r.a.x + w * col / cols, r.a.y + h * row / rows, r.a.x + w * (col + 1) / cols,
                 r.a.y + h * (row + 1) / rows);
        p->locate(nr);
        ++index;
    }
    unlock();
}
