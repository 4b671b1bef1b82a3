#include "framework/front_views.h"

#include <algorithm>

namespace {

FrontViewsScope* innermost = nullptr;
unsigned changes = 0;
bool enabled = true;

// Whether the cells a view can write or shade (its bounds and, with a
// shadow, the shadow's columns to the right and rows below) may meet
// `clip`; taken wide for views of no or negative size.
bool reaches(const SiblingBox& b, const TRect& clip) {
    const int dx = b.shadowed ? TView::shadowSize.x : 0, dy = b.shadowed ? TView::shadowSize.y : 0;
    return std::min(b.left, b.right) < clip.b.x && std::max(b.left, b.right) + dx > clip.a.x &&
           std::min(b.top, b.bottom) < clip.b.y && std::max(b.top, b.bottom) + dy > clip.a.y;
}

}  // namespace

FrontViewsScope::FrontViewsScope(TGroup* g) : outer(innermost), group(g), clip(g->clip), generation(changes) {
    innermost = this;
    if (!enabled || g->last == nullptr) return;
    TView* p = g->first();
    do {
        if ((p->state & sfVisible) != 0) {
            const SiblingBox b = boxOf(p);
            if (reaches(b, clip)) views.push_back({p, b});
        }
        p = p->next;
    } while (p != g->first());
}

FrontViewsScope::~FrontViewsScope() { innermost = outer; }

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
