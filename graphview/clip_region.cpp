// The clip list as the kernel's clip region: one drawing call for every
// rectangle of it.  A paint is never re-entered (paintBusy), so one region
// serves every view, made again whenever the clip list it came from is no
// longer the view's.
#include <algorithm>
#include <vector>

#include "bgi/clip_region.h"
#include "bgi/graphics.h"
#include "graphview/graph_view.h"

bool TGraphView::clipByRectangles = false;

namespace {

unsigned lastClipListId = 0;

struct RegionOfList {
    unsigned id = 0;  // clipListId of the list it was made from; 0: none
    TClipRect whole{};
    bgi::ClipRegion region;
    bool nearKnown = false;
    TPointerPlace place{};
    bool near = false;
};

RegionOfList& made() {
    static RegionOfList r;
    return r;
}

}  // namespace

unsigned nextClipListId() { return ++lastClipListId == 0 ? ++lastClipListId : lastClipListId; }

const TClipRect& TGraphView::clipRegion() {
    RegionOfList& m = made();
    if (m.id == clipListId && clipListId != 0) return m.whole;
    static std::vector<bgi::Rect> rects;
    rects.clear();
    TPixelRect b = clipList->rect;
    for (const TClipRect* n = clipList; n != nullptr; n = n->next) {
        const TPixelRect& r = n->rect;
        rects.push_back({r.left, r.top, r.right, r.bottom});
        b = TPixelRect(std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
                       std::max(b.bottom, r.bottom));
    }
    m.region.assign(rects.data(), static_cast<int>(rects.size()));
    // Every node has the same view origin: rect's corner plus offset.
    m.whole = TClipRect{b, short(clipList->rect.left + clipList->dx - b.left),
                        short(clipList->rect.top + clipList->dy - b.top), nullptr};
    m.id = clipListId;
    m.nearKnown = false;
    return m.whole;
}

void TGraphView::regionInForce(bool on) { bgi::regionInForce = on ? &made().region : nullptr; }

bool TGraphView::pointerNearClipList() {
    RegionOfList& m = made();
    const TPointerPlace place = pointerPlace();
    if (m.nearKnown && m.place == place) return m.near;
    m.near = false;
    if (pointerNear(place, m.whole.rect))
        for (const TClipRect* n = clipList; n != nullptr && !m.near; n = n->next) m.near = pointerNear(place, n->rect);
    m.place = place;
    m.nearKnown = true;
    return m.near;
}
