/*
 * Carries the cursor up the owner chain, converting it to each owner's coordinates and failing at
 * the first level that clips, hides or covers it; `cell` is written only on success.
 */
#include "framework/views/cursor_cell.h"

#include "framework/views/group.h"

bool cursorScreenCell(const TView* view, TPoint& cell) {
    const ushort needed = sfVisible | sfCursorVis | sfFocused;
    if ((view->state & needed) != needed) return false;
    const TView* p = view;
    TPoint cur = view->cursor;
    for (;;) {
        if (cur.x < 0 || cur.x >= p->size.x || cur.y < 0 || cur.y >= p->size.y) return false;
        cur += p->origin;
        TGroup* g = p->owner;
        if (g == nullptr) {
            cell = cur;
            return true;
        }
        if ((g->state & sfVisible) == 0) return false;
        // The siblings from first() up to p lie in front of it.
        for (TView* s = g->first(); s != p; s = s->next) {
            if ((s->state & sfVisible) != 0 && s->getBounds().contains(cur)) return false;
        }
        p = g;
    }
}
