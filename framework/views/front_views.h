// The views of a group that can touch its clip rectangle, kept while the
// views under a rectangle redraw.  Each line piece written then is split
// against the few views near the rectangle instead of every view in front
// of it: a redraw under one window of a crowded desktop no longer walks the
// whole desktop per line.  Framework-internal.
#pragma once
#include <algorithm>
#include <vector>

#include "framework/views/group.h"

// A view as the line writer sees it: its rows [top, bottom) and columns
// [left, right) in its owner's coordinates, and whether it casts a shadow.
struct SiblingBox {
    short top, bottom, left, right;
    bool shadowed;
};

inline SiblingBox boxOf(const TView* p) {
    return {p->origin.y, short(p->origin.y + p->size.y), p->origin.x, short(p->origin.x + p->size.x),
            (p->state & sfShadow) != 0};
}

// exposed()'s first tests: a view failing them shows nothing, and its
// drawView does nothing, whatever lies in front of it.
inline bool mayBeExposed(const TView* p, const TRect& ownerClip) {
    if ((p->state & sfExposed) == 0 || p->size.x <= 0 || p->size.y <= 0) return false;
    const TRect& c = ownerClip;
    return p->origin.x < c.b.x && p->origin.x + p->size.x > c.a.x && c.a.y - p->origin.y < p->size.y &&
           c.b.y - p->origin.y > 0 && c.a.y < c.b.y;
}

struct FrontView {
    TView* view;
    SiblingBox box;
    // The cells this view and every one after it in the list may cover or
    // shade, [restLeft, restRight) x [restTop, restBottom): a piece outside
    // them leaves the walk at once.
    short restLeft, restTop, restRight, restBottom;
};

// While alive, line pieces written into `g` walk only the visible views of
// g whose bounds (with their shadow) meet g's clip as it was on
// construction.  A piece is always cut to that clip first, so the views
// left out could neither cover nor shade any of it.  The list is dropped
// when g's clip changes or any view is moved, shown, hidden, re-stacked,
// inserted or removed (frontViewsChanged).
class FrontViewsScope {
public:
    // `from` and `to`: the views drawSubViews() draws, as
    // TGroup::drawSubViews(from, to) would.
    explicit FrontViewsScope(TGroup* g, TView* from = nullptr, TView* to = nullptr);
    // g->drawSubViews(from, to), calling drawView only for the views that
    // may be exposed in g's clip: under one window of a crowded desktop the
    // others are not visited again.
    void drawSubViews();
    ~FrontViewsScope();
    FrontViewsScope(const FrontViewsScope&) = delete;
    FrontViewsScope& operator=(const FrontViewsScope&) = delete;

private:
    FrontViewsScope* outer;
    TGroup* group;
    TRect clip;
    unsigned generation;
    std::vector<FrontView> views;
    TView* from;
    TView* to;
    bool drawableListed = false;
    // From `from` to `to`, the views that may be exposed and are not
    // wholly covered by one view in front.
    std::vector<TView*> drawable;
    // The last target looked up and where its list ends (null: not in it);
    // the rows of one view ask for the same target in turn.
    const TView* lastTarget = nullptr;
    const FrontView* lastEnd = nullptr;
    friend const FrontView* frontViewsBegin(const TGroup* g, const TView* target, const FrontView*& end);
};

// The two ways through the views in front of a target: every view of the
// group in turn, or the list in force.  The line writer and the exposed test
// take either.
struct ViewWalk {
    TView* p;
    const TView* target;
    bool done() const { return p == target; }
    bool doneFor(short, short, short) const { return p == target; }
    bool visible() const { return (p->state & sfVisible) != 0; }
    SiblingBox box() const { return boxOf(p); }
    ViewWalk after() const { return {p->next, target}; }
    void step() { p = p->next; }
};

struct ListWalk {
    const FrontView* p;
    const FrontView* end;
    bool done() const { return p == end; }
    bool doneFor(short y, short x1, short x2) const {
        return p == end || y < p->restTop || y >= p->restBottom || x2 <= p->restLeft || x1 >= p->restRight;
    }
    bool visible() const { return true; }
    SiblingBox box() const { return p->box; }
    ListWalk after() const { return {p + 1, end}; }
    void step() { ++p; }
};

// Whether one visible view in front of the target covers all of `r` (in
// the owner's coordinates): then every row piece of r meets that view
// whole on its way up and none can show.
template <class Walk>
bool coveredByOne(Walk w, const TRect& r) {
    for (; !w.done(); w.step()) {
        if (!w.visible()) continue;
        const SiblingBox b = w.box();
        if (b.left <= r.a.x && b.right >= r.b.x && b.top <= r.a.y && b.bottom >= r.b.y) return true;
    }
    return false;
}

// The part of p's bounds within its owner's clip.
inline TRect clippedBounds(const TView* p, const TRect& c) {
    return TRect(std::max<int>(p->origin.x, c.a.x), std::max<int>(p->origin.y, c.a.y),
                 std::min<int>(p->origin.x + p->size.x, c.b.x), std::min<int>(p->origin.y + p->size.y, c.b.y));
}

// The list in force for g, from its front-most view to `target` (excluded),
// or nullptr when there is none or target is not in it (then the caller
// walks g's views itself).
const FrontView* frontViewsBegin(const TGroup* g, const TView* target, const FrontView*& end);

// Called by whatever changes a view's place, size, state or stacking.
void frontViewsChanged();

// For the tests comparing the two walks: false makes every walk go
// through all the views.
void setFrontViewsEnabled(bool enabled);
