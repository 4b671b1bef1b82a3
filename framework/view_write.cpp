// The line writer: a span of one line of a view goes up the owner chain,
// clipped at every owner, split around the visible views in front of it and
// counted into the shadows that fall on it; every owner with a buffer gets
// each visible piece through the final output step.
#include <algorithm>
#include <vector>

#include "display/screen_output.h"
#include "framework/event_queue.h"
#include "framework/front_views.h"
#include "framework/group.h"
#include "framework/owner_level.h"
#include "framework/screen.h"
#include "mouse/hw_mouse.h"

namespace {

struct LineSource {
    const ushort* cells;  // the cells of the line
    short base;           // x of cells[0] in the coordinates of the current level
};

void writeLevel(TView* view, short y, short x1, short x2, LineSource src, int shadow);

// Screen output hides the pointer when it sits on the piece; otherwise it
// writes and repeats the write with the pointer hidden if the mouse moved
// meanwhile (the driver may have drawn the pointer over fresh cells).
void outputToScreen(TGroup* g, short y, short x1, short x2, const ushort* cells, int shadow) {
    TPoint m = TEventQueue::curMouse.where;
    bool onPiece = m.y == y && m.x >= x1 && m.x < x2;
    if (!onPiece) {
        TEventQueue::mouseIntFlag = 0;
        writeViewPiece(g->buffer, g->size.x, y, x1, x2, cells, shadow);
        if (TEventQueue::mouseIntFlag == 0) return;
    }
    THWMouse::hide();
    writeViewPiece(g->buffer, g->size.x, y, x1, x2, cells, shadow);
    THWMouse::show();
}

void output(TGroup* g, short y, short x1, short x2, LineSource src, int shadow) {
    const ushort* cells = src.cells + (x1 - src.base);
    if (g->buffer == TScreen::screenBuffer) {
        outputToScreen(g, y, x1, x2, cells, shadow);
    } else {
        writeViewPiece(g->buffer, g->size.x, y, x1, x2, cells, shadow);
    }
}

// Walks the views of `g` in front of the target, as `w` gives them, for the
// span [x1, x2) of row y in g's coordinates.
template <class Walk>
void walkSiblings(TGroup* g, Walk w, short y, short x1, short x2, LineSource src, int shadow) {
    for (; !w.doneFor(y, x1, x2); w.step()) {
        if (!w.visible()) continue;
        const SiblingBox b = w.box();
        const short top = b.top, bottom = b.bottom;
        const short left = b.left, right = b.right;
        const bool shadowed = b.shadowed;
        short sl = 0, sr = 0;  // the shadow's part of row y, if any
        if (y >= top && y < bottom) {
            // The view itself covers [left, right).
            if (x1 < right && x2 > left) {
                if (x1 < left && x2 > right) {
                    walkSiblings(g, w.after(), y, x1, left, src, shadow);
                    x1 = right;
                } else if (x1 < left) {
                    x2 = left;
                } else if (x2 > right) {
                    x1 = right;
                } else {
                    return;
                }
            }
            if (shadowed && y >= top + TView::shadowSize.y) {
                sl = right;
                sr = short(right + TView::shadowSize.x);
            }
        } else if (shadowed && y >= bottom && y < bottom + TView::shadowSize.y) {
            sl = short(left + TView::shadowSize.x);
            sr = short(right + TView::shadowSize.x);
        }
        // A piece already in a shadow shows the same under a second one
        // (only whether a cell is shaded counts), so only an unshaded
        // piece splits.
        if (shadow == 0 && sl < sr && x1 < sr && x2 > sl) {
            // Split into the parts outside the shadow and the part in it.
            if (x1 < sl) walkSiblings(g, w.after(), y, x1, sl, src, shadow);
            if (x2 > sr) walkSiblings(g, w.after(), y, sr, x2, src, shadow);
            x1 = std::max(x1, sl);
            x2 = std::min(x2, sr);
            ++shadow;
        }
    }
    if (g->buffer != nullptr) output(g, y, x1, x2, src, shadow);
    if (g->lockFlag == 0) writeLevel(g, y, x1, x2, src, shadow);
}

// One level up: from `view`'s coordinates into its owner's.
void writeLevel(TView* view, short y, short x1, short x2, LineSource src, int shadow) {
    if ((view->state & sfVisible) == 0 || view->owner == nullptr) return;
    src.base = short(src.base + view->origin.x);
    if (!spanToOwner(view, y, x1, x2)) return;
    TGroup* g = view->owner;
    const FrontView* end = nullptr;
    if (const FrontView* list = frontViewsBegin(g, view, end)) {
        walkSiblings(g, ListWalk{list, end}, y, x1, x2, src, shadow);
    } else {
        walkSiblings(g, ViewWalk{g->first(), view}, y, x1, x2, src, shadow);
    }
}

void writeView(TView* view, short x1, short x2, short y, const ushort* cells) {
    if (y < 0 || y >= view->size.y) return;
    LineSource src{cells, x1};
    x1 = std::max<short>(x1, 0);
    x2 = std::min<short>(x2, view->size.x);
    if (x1 >= x2) return;
    writeLevel(view, y, x1, x2, src, 0);
}

}  // namespace

void TView::writeBuf(short x, short y, short w, short h, const void* b) {
    const auto* cells = static_cast<const ushort*>(b);
    for (short i = 0; i < h; ++i) writeView(this, x, short(x + w), short(y + i), cells + i * w);
}

// A draw buffer holds maxViewWidth cells: a wider view gets those, and a
// block of rows only the rows that fit.
void TView::writeBuf(short x, short y, short w, short h, const TDrawBuffer& b) {
    w = std::min<short>(w, maxViewWidth);
    if (w > 0) h = std::min<short>(h, short(maxViewWidth / w));
    writeBuf(x, y, w, h, b.data);
}

void TView::writeLine(short x, short y, short w, short h, const void* b) {
    const auto* cells = static_cast<const ushort*>(b);
    for (short i = 0; i < h; ++i) writeView(this, x, short(x + w), short(y + i), cells);
}

void TView::writeLine(short x, short y, short w, short h, const TDrawBuffer& b) {
    writeLine(x, y, std::min<short>(w, maxViewWidth), h, b.data);
}

void TView::writeChar(short x, short y, char c, uchar color, short count) {
    if (count <= 0) return;
    std::vector<ushort> cells(count, ushort(uchar(c) | (mapColor(color) << 8)));
    writeView(this, x, short(x + count), y, cells.data());
}

void TView::writeStr(short x, short y, const char* str, uchar color) {
    if (str == nullptr) return;
    const uchar attr = mapColor(color);
    std::vector<ushort> cells;
    for (const char* p = str; *p != 0; ++p) cells.push_back(ushort(uchar(*p) | (attr << 8)));
    if (!cells.empty()) writeView(this, x, short(x + cells.size()), y, cells.data());
}
