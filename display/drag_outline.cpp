/*
 * Shows a drag as a rectangle of four thin views, so only border cells need redrawing. moveOutline
 * clamps the requested origin and size, then has moveTo split the result into edge bounds. All
 * four edges take their new bounds before the places they left are redrawn.
 */
#include "display/drag_outline.h"

#include <algorithm>
#include <array>

#include "framework/views/drag_bounds.h"
#include "framework/views/group.h"
#include "mouse/hw_mouse.h"

TOutlineEdge::~TOutlineEdge() {
    if (owner != nullptr) owner->remove(this);
}

namespace {

// A corner, the line between, the other corner.  An edge narrower than two
// cells gets what fits (windows never are: their minimum is 16 wide).
void drawRun(TView& edge, char leftCorner, char rightCorner, ushort color) {
    if (edge.size.x <= 0) return;
    TDrawBuffer b;
    b.moveChar(0, leftCorner, color, 1);
    if (edge.size.x >= 2) {
        // A width of 5 puts corners in columns 0 and 4 and three line characters between; a width
        // of 2 leaves a count of 0 here.
        b.moveChar(1, outlineHorizontal, color, ushort(edge.size.x - 2));
        b.moveChar(ushort(edge.size.x - 1), rightCorner, color, 1);
    }
    edge.writeLine(0, 0, edge.size.x, edge.size.y, b);
}

// In the order every pass over the edges takes.
std::array<TView*, 4> edgesOf(TDragOutline& outline) {
    return {&outline.top, &outline.left, &outline.right, &outline.bottom};
}

}  // namespace

void TOutlineTop::draw() { drawRun(*this, outlineUpperLeft, outlineUpperRight, color); }

void TOutlineBottom::draw() { drawRun(*this, outlineLowerLeft, outlineLowerRight, color); }

void TOutlineSide::draw() {
    TDrawBuffer b;
    b.moveChar(0, outlineVertical, color, 1);
    writeLine(0, 0, size.x, size.y, b);
}

void TDragOutline::moveTo(const TRect& r) {
    const std::array<TView*, 4> edges = edgesOf(*this);
    // Same order as edgesOf, because one index serves both. For (10,5)-(30,15) the left side is
    // (10,6)-(11,14), clear of both corner rows.
    TRect bounds[4] = {
        TRect(r.a.x, r.a.y, r.b.x, r.a.y + 1),
        TRect(r.a.x, r.a.y + 1, r.a.x + 1, r.b.y - 1),
        TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1),
        TRect(r.a.x, r.b.y - 1, r.b.x, r.b.y),
    };
    TRect old[4];
    bool same = true;
    for (int i = 0; i < 4; ++i) {
        TPoint min, max;
        edges[i]->sizeLimits(min, max);
        TRect& b = bounds[i];
        // The inner max keeps the upper limit from falling below the lower, which std::clamp
        // requires. A one-row rectangle gives the sides height -1, raised here to min.y.
        b.b.x = short(b.a.x + std::clamp<int>(b.b.x - b.a.x, min.x, std::max(min.x, max.x)));
        b.b.y = short(b.a.y + std::clamp<int>(b.b.y - b.a.y, min.y, std::max(min.y, max.y)));
        old[i] = edges[i]->getBounds();
        same = same && old[i] == b;
    }
    if (same) return;

    for (int i = 0; i < 4; ++i) edges[i]->changeBounds(bounds[i]);

    bool shown = true, shadowed = true;
    for (TView* edge : edges) {
        shown = shown && edge->owner != nullptr && edge->getState(sfVisible);
        shadowed = shadowed && edge->getState(sfShadow);
    }
    // dragViewByMouse first places the outline before inserting it; without an owner there is
    // nothing underneath to redraw.
    if (!shown) return;
    for (int i = 0; i < 4; ++i) {
        TRect under = old[i];
        if (shadowed) {
            under.Union(bounds[i]);
            // A shadow reaches past the edge's own bounds, so the area grows by its size.
            under.b += TView::shadowSize;
        }
        edges[i]->drawUnderRect(under, nullptr);
    }
}

void TDragOutline::hide() {
    for (TView* edge : edgesOf(*this)) edge->setState(sfVisible, False);
}

void TDragOutline::show() {
    for (TView* edge : edgesOf(*this)) edge->setState(sfVisible, True);
}

void moveOutline(TPoint p, TPoint s, TRect& limits, TPoint minSize, TPoint maxSize, uchar mode,
                 TDragOutline& outline) {
    const TRect bounds = dragBounds(p, s, limits, minSize, maxSize, mode);
    // The pointer stays hidden until all four edges are done, so none draws over its picture.
    THWMouse::hide();
    outline.moveTo(bounds);
    THWMouse::show();
}
