#include "framework/views/front_views.h"

#include <algorithm>

#include "machine/program_heap.h"

namespace {

FrontViewsScope* innermost = nullptr;
unsigned changes = 0;
bool enabled = true;
std::vector<FrontView> spare;
std::vector<TView*> spareDrawable;

// The cells a view can write or shade: its bounds and, with a shadow, the
// shadow's columns to the right and rows below; taken wide for views of no
// or negative size.
TRect reach(const SiblingBox& b) {
    const int dx = b.shadowed ? TView::shadowSize.x : 0, dy = b.shadowed ? TView::shadowSize.y : 0;
    return TRect(std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right) + dx,
                 std::max(b.top, b.bottom) + dy);
}

bool meets(const TRect& r, const TRect& clip) {
    return r.a.x < clip.b.x && r.b.x > clip.a.x && r.a.y < clip.b.y && r.b.y > clip.a.y;
}

}  // namespace

FrontViewsScope::FrontViewsScope(TGroup* g, TView* from, TView* to)
    : outer(innermost), group(g), clip(g->clip), generation(changes), from(from), to(to) {
    innermost = this;
    if (!enabled || g->last == nullptr) return;
    // Kept between scopes: a move on a crowded desktop lists every view
    // and need not grow a fresh list each time.  The list is the
    // framework's own bookkeeping, not the program's, so coreleft() does
    // not see it.
    machine::HostAllocations notTheProgram;
    views.swap(spare);
    views.clear();
    drawable.swap(spareDrawable);
    drawable.clear();
    // The views from `from` until `to` (or the last), as drawSubViews goes.
    bool drawing = false;
    TView* p = g->first();
    do {
        if (p == from) drawableListed = true, drawing = p != to;
        else if (p == to) drawing = false;
        // A view in the list that one view ahead of it covers is not
        // exposed (exposed() finds the same); one not in the list is
        // left to exposed().
        const bool visible = (p->state & sfVisible) != 0;
        const SiblingBox b = boxOf(p);
        const bool listed = visible && meets(reach(b), clip);
        if (drawing && mayBeExposed(p, clip) &&
            !(listed && coveredByOne(ListWalk{views.data(), views.data() + views.size()}, clippedBounds(p, clip))))
            drawable.push_back(p);
        if (listed) views.push_back({p, b, 0, 0, 0, 0});
        p = p->next;
    } while (p != g->first());
    // The last view of the list is in front of none of the others, so what
    // lies ahead of each view leaves it out.
    TRect rest(0, 0, 0, 0);
    bool any = false;
    for (std::size_t i = views.size(); i-- > 0;) {
        FrontView& v = views[i];
        if (i + 1 < views.size()) {
            const TRect r = reach(v.box);
            if (!any) {
                rest = r;
                any = true;
            } else {
                rest.a.x = std::min(rest.a.x, r.a.x);
                rest.a.y = std::min(rest.a.y, r.a.y);
                rest.b.x = std::max(rest.b.x, r.b.x);
                rest.b.y = std::max(rest.b.y, r.b.y);
            }
        }
        v.restLeft = rest.a.x;
        v.restTop = rest.a.y;
        v.restRight = rest.b.x;
        v.restBottom = rest.b.y;
    }
}

FrontViewsScope::~FrontViewsScope() {
    innermost = outer;
    if (views.capacity() > spare.capacity()) views.swap(spare);
    if (drawable.capacity() > spareDrawable.capacity()) drawable.swap(spareDrawable);
}

void FrontViewsScope::drawSubViews() {
    if (!drawableListed) {
        group->drawSubViews(from, to);
        return;
    }
    // Where the walk of every view would go on: once a drawing changes the
    // views or the clip, the rest is walked view by view from there.
    TView* next = from;
    for (TView* p : drawable) {
        if (generation != changes || clip != group->clip) {
            group->drawSubViews(next, to);
            return;
        }
        p->drawView();
        next = p->nextView();
    }
}

const FrontView* frontViewsBegin(const TGroup* g, const TView* target, const FrontView*& end) {
    for (FrontViewsScope* s = innermost; s != nullptr; s = s->outer) {
        if (s->group != g) continue;
        if (!enabled || s->generation != changes || s->clip != g->clip) return nullptr;
        const FrontView* first = s->views.data();
        if (target != s->lastTarget) {
            // The views under a rectangle draw front to back, so the next
            // target is mostly the entry after the last one: look from there
            // on, then from the start.
            const FrontView* last = first + s->views.size();
            const FrontView* from = s->lastEnd != nullptr ? s->lastEnd + 1 : first;
            const FrontView* found = std::find_if(from, last, [&](const FrontView& v) { return v.view == target; });
            if (found == last) {
                found = std::find_if(first, from, [&](const FrontView& v) { return v.view == target; });
                if (found == from) found = nullptr;
            }
            s->lastTarget = target;
            s->lastEnd = found;
        }
        end = s->lastEnd;
        return end != nullptr ? first : nullptr;
    }
    return nullptr;
}

void frontViewsChanged() { ++changes; }

void setFrontViewsEnabled(bool on) { enabled = on; }
