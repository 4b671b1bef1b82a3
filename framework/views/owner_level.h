// One step up the owner chain for a span of a line; shared by the line
// writer and the exposed test.  Framework-internal.
#pragma once
#include <algorithm>

#include "framework/views/group.h"

// Moves row y and columns [x1, x2) from `view`'s coordinates into its
// owner's and cuts them to the owner's clip rectangle.  False when nothing
// is left.
inline bool spanToOwner(const TView* view, short& y, short& x1, short& x2) {
    const TGroup* g = view->owner;
    y = short(y + view->origin.y);
    x1 = short(x1 + view->origin.x);
    x2 = short(x2 + view->origin.x);
    if (y < g->clip.a.y || y >= g->clip.b.y) return false;
    x1 = std::max(x1, g->clip.a.x);
    x2 = std::min(x2, g->clip.b.x);
    return x1 < x2;
}
