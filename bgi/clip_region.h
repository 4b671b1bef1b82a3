// A visible region made of disjoint rectangles, kept as bands of rows that
// share the same sorted columns, so that a shape is rasterised once and
// only its visible parts written, whatever the number of rectangles.
//
// While a region is in force (RegionInForce), the kernel's span painting,
// lines and curve outlines write only its pixels, inside the clipping
// rectangle as before: exactly the pixels that drawing the same call once
// per rectangle, with the viewport set to each in turn, would write.
// putimage, putpixel and floodfill do not consult it.  One exception: an
// XOR drawpoly, whose sides that meet write their shared pixel once or
// twice depending on what the walk writes between them in each rectangle,
// which a single pass cannot repeat; such calls belong per rectangle.
#pragma once
#include <cstdint>
#include <vector>

#include "bgi/kernel_state.h"

namespace bgi {

struct RegionColumns {
    int left, right;  // inclusive
};

// Rows top..bottom see columns[first .. first + count).
struct RegionBand {
    int top, bottom;
    int first, count;
};

class ClipRegion {
public:
    // `rects` must not overlap; empty ones are left out.
    void assign(const Rect* rects, int count);
    bool empty() const { return bands_.empty(); }
    const Rect& bounds() const { return bounds_; }
    const std::vector<RegionBand>& bands() const { return bands_; }
    const RegionColumns* columns(const RegionBand& b) const { return columns_.data() + b.first; }
    // Index of the first band that ends at or below row y.
    size_t bandFrom(int y) const;
    // The first of a band's columns that ends at or right of x.
    const RegionColumns* columnsFrom(const RegionBand& b, int x) const;
    // Whether every pixel of `r` is in the region.
    bool holds(const Rect& r) const;

    // paint(top, bottom, left, right) for each visible piece of the block,
    // band by band, pieces of a band left to right.
    template <class Paint>
    void eachPiece(int top, int bottom, int left, int right, Paint&& paint) const {
        for (size_t i = bandFrom(top); i < bands_.size() && bands_[i].top <= bottom; ++i) {
            const RegionBand& b = bands_[i];
            const int t = top > b.top ? top : b.top, u = bottom < b.bottom ? bottom : b.bottom;
            const RegionColumns* end = columns(b) + b.count;
            for (const RegionColumns* c = columnsFrom(b, left); c != end && c->left <= right; ++c)
                paint(t, u, left > c->left ? left : c->left, right < c->right ? right : c->right);
        }
    }

private:
    Rect bounds_;
    std::vector<RegionBand> bands_;
    std::vector<RegionColumns> columns_;
};

// The region the kernel's drawing is limited to, or null (the clipping
// rectangle alone).
extern const ClipRegion* regionInForce;

// Puts `region` in force for its lifetime (null: none; an empty one lets
// nothing through).
class RegionInForce {
public:
    explicit RegionInForce(const ClipRegion* region) : previous_(regionInForce) { regionInForce = region; }
    ~RegionInForce() { regionInForce = previous_; }
    RegionInForce(const RegionInForce&) = delete;
    RegionInForce& operator=(const RegionInForce&) = delete;

private:
    const ClipRegion* previous_;
};

// Whether every pixel of `r` may be written: no region, or one holding it.
inline bool regionHolds(const Rect& r) { return regionInForce == nullptr || regionInForce->holds(r); }

}  // namespace bgi
