// The covered-cell walk: the framework's exposed test turned into a map of
// every cell of a view that the views in front of it (or of its owners)
// cover.
#include <algorithm>

#include "graphview/graph_view.h"

namespace {

class CoverWalk {
public:
    CoverWalk(TGraphView* view, uchar* map) : view(view), map(map) {
        for (const TView* v = view; v != nullptr; v = v->owner) screenOrigin += v->origin;
    }

    // Row y, columns [x1, x2) in t's own coordinates: one level up.
    void segment(TView* t, short y, short x1, short x2) {
        y = short(y + t->origin.y);
        x1 = short(x1 + t->origin.x);
        x2 = short(x2 + t->origin.x);
        TGroup* g = t->owner;
        if (g == nullptr) return;
        if (y < g->clip.a.y || y >= g->clip.b.y) return;
        x1 = std::max(x1, g->clip.a.x);
        x2 = std::min(x2, g->clip.b.x);
        if (x1 >= x2) return;
        siblings(g, t, g->first(), y, x1, x2);
    }

private:
    // What a visible view p covers of row y (in its owner's coordinates):
    // the cells [a, b), those from s on being its shadow.  Empty when a >= b.
    struct Cover {
        short a, b, s;
    };
    static Cover coverOf(const TView* p, short y) {
        const short top = p->origin.y, bottom = short(p->origin.y + p->size.y);
        const short left = p->origin.x, right = short(p->origin.x + p->size.x);
        const bool shadowed = (p->state & sfShadow) != 0;
        const TPoint shadow = TView::shadowSize;
        // The framework draws a shadow beside the view from its second row
        // and below it from its third column; a graphic view that painted
        // there would wipe it.
        if (y >= top && y < bottom) {
            if (shadowed && y >= top + shadow.y) return {left, short(right + shadow.x), right};
            return {left, right, right};
        }
        if (shadowed && y >= bottom && y < bottom + shadow.y)
            return {short(left + shadow.x), short(right + shadow.x), short(left + shadow.x)};
        return {0, 0, 0};
    }

    // The subviews of g from p up to (not including) target, in front of it.
    void siblings(TGroup* g, TView* target, TView* p, short y, short x1, short x2) {
        for (; p != target; p = p->next) {
            if ((p->state & sfVisible) == 0) continue;
            const Cover c = coverOf(p, y);
            if (c.a >= c.b) continue;
            const short left = c.a;
            const short right = c.b;
            if (x1 >= left) {
                if (x1 >= right) continue;
                mark(g, y, x1, std::min(x2, right), c.s);
                x1 = right;
                if (x1 >= x2) return;
            } else if (x2 <= left) {
                continue;
            } else if (x2 <= right) {
                mark(g, y, left, x2, c.s);
                x2 = left;
            } else {
                // p lies inside the segment: both pieces beside it go on
                // past p, through this level and those above.
                mark(g, y, left, right, c.s);
                siblings(g, target, p->next, y, x1, left);
                siblings(g, target, p->next, y, right, x2);
                return;
            }
        }
        if (g->buffer != nullptr) return;
        segment(g, y, x1, x2);
    }

    // Cells [a, b) of row y in g's coordinates: covered before column s,
    // shadowed from it on.
    void mark(const TGroup* g, short y, short a, short b, short s) {
        TPoint offset{};
        for (const TView* v = g; v != nullptr; v = v->owner) offset += v->origin;
        offset -= screenOrigin;
        const int row = y + offset.y;
        if (row < 0 || row >= view->size.y) return;
        uchar* const cells = map + row * view->size.x;
        const int first = std::max(a + offset.x, 0);
        const int split = std::clamp<int>(s + offset.x, first, std::max<int>(first, view->size.x));
        const int end = std::min<int>(b + offset.x, view->size.x);
        if (first >= end) return;
        std::fill(cells + first, cells + std::min(split, end), coveredCell);
        if (split < end) std::fill(cells + split, cells + end, shadowedCell);
    }

    TGraphView* view;
    uchar* map;
    TPoint screenOrigin{};
};

}  // namespace

void TGraphView::markCovered(uchar* map) {
    if ((state & sfExposed) == 0 || size.x <= 0 || size.y <= 0) return;
    CoverWalk walk(this, map);
    for (short y = 0; y < size.y; ++y) walk.segment(this, y, 0, size.x);
}
