// TView::exposed: whether any cell of the view would reach a buffer, walking
// up the owner chain as the line writer does.
#include <algorithm>

#include "framework/group.h"
#include "framework/owner_level.h"

namespace {

bool segmentExposed(TView* view, short y, short x1, short x2);

// The views of g in front of `target`, from p on, for [x1, x2) of row y.
bool siblingsLeaveVisible(TGroup* g, TView* target, TView* p, short y, short x1, short x2) {
    for (; p != target; p = p->next) {
        if ((p->state & sfVisible) == 0 || y < p->origin.y || y >= p->origin.y + p->size.y)
            continue;
        const short left = p->origin.x, right = short(p->origin.x + p->size.x);
        if (x1 >= right || x2 <= left) continue;
        if (x1 < left && x2 > right) {
            if (siblingsLeaveVisible(g, target, p->next, y, x1, left)) return true;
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
    return siblingsLeaveVisible(g, view, g->first(), y, x1, x2);
}

}  // namespace

Boolean TView::exposed() {
    if ((state & sfExposed) == 0 || size.x <= 0 || size.y <= 0) return False;
    for (short y = 0; y < size.y; ++y)
        if (segmentExposed(this, y, 0, size.x)) return True;
    return False;
}
