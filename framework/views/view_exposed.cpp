// TView::exposed: whether any cell of the view would reach a buffer, walking
// up the owner chain as the line writer does.
#include <algorithm>

#include "framework/views/front_views.h"
#include "framework/views/group.h"
#include "framework/views/owner_level.h"

namespace {

bool segmentExposed(TView* view, short y, short x1, short x2);

// The views of g in front of the target, as `w` gives them, for [x1, x2)
// of row y.
template <class Walk>
bool siblingsLeaveVisible(TGroup* g, Walk w, short y, short x1, short x2) {
    for (; !w.doneFor(y, x1, x2); w.step()) {
        if (!w.visible()) continue;
        const SiblingBox b = w.box();
        if (y < b.top || y >= b.bottom) continue;
        const short left = b.left, right = b.right;
        if (x1 >= right || x2 <= left) continue;
        if (x1 < left && x2 > right) {
            if (siblingsLeaveVisible(g, w.after(), y, x1, left)) return true;
            x1 = right;
        } else if (x1 < left) {
            x2 = left;
        } else if (x2 > right) {
            x1 = right;
        } else {
            return false;
        }
    }
    if (g->buffer != nullptr) return true;
    return segmentExposed(g, y, x1, x2);
}

bool segmentExposed(TView* view, short y, short x1, short x2) {
    TGroup* g = view->owner;
    if (g == nullptr) return true;
    if ((g->state & sfVisible) == 0) return false;
    if (!spanToOwner(view, y, x1, x2)) return false;
    const FrontView* end = nullptr;
    if (const FrontView* list = frontViewsBegin(g, view, end))
        return siblingsLeaveVisible(g, ListWalk{list, end}, y, x1, x2);
    return siblingsLeaveVisible(g, ViewWalk{g->first(), view}, y, x1, x2);
}

}  // namespace

Boolean TView::exposed() {
    if ((state & sfExposed) == 0 || size.x <= 0 || size.y <= 0) return False;
    // Only the rows that meet the owner's clip can reach anything; the
    // others would each be cut away on the first step up.
    short y0 = 0, y1 = size.y;
    if (owner != nullptr) {
        const TRect& c = owner->clip;
        if (!mayBeExposed(this, c)) return False;
        y0 = short(std::max<int>(0, c.a.y - origin.y));
        y1 = short(std::min<int>(size.y, c.b.y - origin.y));
        // Under a redrawn rectangle most views are hidden by one view in
        // front; finding it spares the walk of each row.
        const FrontView* end = nullptr;
        if (const FrontView* list = frontViewsBegin(owner, this, end)) {
            if (coveredByOne(ListWalk{list, end}, clippedBounds(this, c))) return False;
        }
    }
    for (short y = y0; y < y1; ++y)
        if (segmentExposed(this, y, 0, size.x)) return True;
    return False;
}
