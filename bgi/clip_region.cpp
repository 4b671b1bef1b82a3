/*
 * Turns a list of rectangles into bands of rows, each pointing at its run of sorted columns in one
 * shared array, and answers queries on them by binary search. assign rebuilds everything from
 * scratch; bandFrom and columnsFrom then find where a row or column starts, and holds walks the
 * bands on from there. The searches depend on the order assign leaves: bands from top to bottom,
 * columns from left to right.
 */
#include "bgi/clip_region.h"

#include <algorithm>

namespace bgi {

const ClipRegion* regionInForce = nullptr;

void ClipRegion::assign(const Rect* rects, int count) {
    bands_.clear();
    columns_.clear();
    bounds_ = Rect{};
    std::vector<int> edges;  // rows where the set of rectangles changes
    std::vector<Rect> kept;
    for (int i = 0; i < count; ++i) {
        if (rects[i].empty()) continue;
        kept.push_back(rects[i]);
        edges.push_back(rects[i].top);
        // bottom is inclusive, so the change comes one row below it.
        edges.push_back(rects[i].bottom + 1);
    }
    if (kept.empty()) return;
    bounds_ = kept[0];
    for (const Rect& r : kept)
        bounds_ = {std::min(bounds_.left, r.left), std::min(bounds_.top, r.top), std::max(bounds_.right, r.right),
                   std::max(bounds_.bottom, r.bottom)};
    // With the left sides in order, a new rectangle can only touch the last column of the slab.
    std::sort(kept.begin(), kept.end(), [](const Rect& a, const Rect& b) { return a.left < b.left; });
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<RegionColumns> slab;
    // No rectangle begins or ends between two neighbouring edges, so each covers the strip whole
    // or not at all. Rows 0-9 of columns 0-9 and rows 5-14 of columns 10-19 give edges 0, 5, 10,
    // 15 and bands 0-4, 5-9 (columns 0-19 joined) and 10-14.
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        const int top = edges[e], bottom = edges[e + 1] - 1;
        slab.clear();
        for (const Rect& r : kept) {
            if (r.top > top || r.bottom < bottom) continue;
            // Columns that touch make one: the same pixels, fewer pieces.
            if (!slab.empty() && slab.back().right + 1 >= r.left) slab.back().right = std::max(slab.back().right, r.right);
            else slab.push_back({r.left, r.right});
        }
        if (slab.empty()) continue;
        if (!bands_.empty()) {
            RegionBand& last = bands_.back();
            // A strip with the same columns as the band right above only lengthens it.
            if (last.bottom + 1 == top && last.count == static_cast<int>(slab.size()) &&
                std::equal(slab.begin(), slab.end(), columns_.begin() + last.first, [](const RegionColumns& a, const RegionColumns& b) {
                    return a.left == b.left && a.right == b.right;
                })) {
                last.bottom = bottom;
                continue;
            }
        }
        bands_.push_back({top, bottom, static_cast<int>(columns_.size()), static_cast<int>(slab.size())});
        columns_.insert(columns_.end(), slab.begin(), slab.end());
    }
}

size_t ClipRegion::bandFrom(int y) const {
    return static_cast<size_t>(
        std::partition_point(bands_.begin(), bands_.end(), [y](const RegionBand& b) { return b.bottom < y; }) -
        bands_.begin());
}

const RegionColumns* ClipRegion::columnsFrom(const RegionBand& b, int x) const {
    const RegionColumns* first = columns(b);
    return std::partition_point(first, first + b.count, [x](const RegionColumns& c) { return c.right < x; });
}

bool ClipRegion::holds(const Rect& r) const {
    if (r.empty()) return true;
    int row = r.top;
    for (size_t i = bandFrom(r.top); i < bands_.size() && row <= r.bottom; ++i) {
        const RegionBand& b = bands_[i];
        if (b.top > row) return false;  // a row of r lies in no band
        const RegionColumns* c = columnsFrom(b, r.left);
        // Touching columns were merged, so a single column must span r's whole width.
        if (c == columns(b) + b.count || c->left > r.left || c->right < r.right) return false;
        row = b.bottom + 1;
    }
    // The bands may run out before the last row of r is reached.
    return row > r.bottom;
}

}  // namespace bgi
