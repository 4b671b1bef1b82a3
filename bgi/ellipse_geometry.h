// The pixels of ellipses and of angular sectors, row by row, so that
// curves and their fills are painted as spans.  Rows are counted upward
// from the centre (dy > 0 above it).
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "machine/vga_runs.h"

namespace bgi {

// Radii are taken up to this, which keeps the arithmetic in 64 bits.
constexpr int kMaxRadius = 16383;

// The filled ellipse: pixels (x, y) inside the ellipse of radii rx + 1/2
// and ry + 1/2, that is 4x²(2ry+1)² + 4y²(2rx+1)² <= (2rx+1)²(2ry+1)².
// For a circle this is x² + y² <= r² + r, the midpoint algorithm's set, and
// it is symmetric in x and y, so circles have even tops and sides.
class EllipseShape {
public:
    EllipseShape(int rx, int ry);
    int rx() const { return rx_; }
    int ry() const { return ry_; }
    // Largest |x| inside in row dy, -1 for rows outside.  Found by walking
    // from the row asked for last, in integers, so rows asked for in order
    // cost a step or two each.
    int extent(int dy) const { return dy < -ry_ || dy > ry_ ? -1 : near_.at(*this, dy < 0 ? -dy : dy); }
    // Largest |x| of pixels whose four neighbours are inside too, -1 if none.
    int interiorExtent(int dy) const;
    // extent(d) for d = 0..ry into out[0..ry], in one outward walk.
    void extents(std::vector<int>& out) const;

private:
    // The extent x of row d, kept between calls.
    struct Walker {
        int d = 0, x = 0;
        int at(const EllipseShape& e, int row);
    };
    bool inside(int64_t x, int64_t d) const { return 4 * x * x * b_ + 4 * d * d * a_ <= ab_; }

    int rx_, ry_;
    int64_t a_, b_, ab_;  // (2rx+1)², (2ry+1)², their product
    mutable Walker near_, far_;  // far_: the row one further out, for interiorExtent
};

// Runs of |x| in a row, each [first, last], left to right.
using Runs = std::vector<std::pair<int, int>>;

// The outline of thickness 1 or 3: pixels of the filled ellipse (radii
// grown by 1 when thick) that are not interior pixels of the ellipse
// (radii shrunk by 1 when thick).  One or two runs a row.
class EllipseRing {
public:
    EllipseRing(int rx, int ry, int thickness);
    int reach() const { return outer_.ry(); }  // rows -reach..reach
    int reachX() const { return outer_.rx(); }  // columns -reachX..reachX
    void row(int dy, Runs& out) const;
    // For d = 0..reach, what row(±d) is made of: the outer extent and the
    // inner one (-1: the row is one run -outer..outer, else the runs are
    // -outer..-inner-1 and inner+1..outer).  One walk for all the rows.
    using RowBounds = machine::RingRow;
    void rows(std::vector<RowBounds>& out) const;

private:
    EllipseShape outer_, inner_;
    bool hasInner_;
};

// Angles stangle..endangle counter-clockwise, measured as the parameter of
// the ellipse (the end points are (rx cos a, ry sin a)).  Pixels are
// classified exactly by integer cross products against the two end
// directions, so slices sharing an angle share the boundary.
class Sector {
public:
    Sector(int stangle, int endangle, int rx, int ry);
    bool full() const { return full_; }
    // End points on the ellipse, relative to the centre, y upward.
    int startX() const { return startX_; }
    int startY() const { return startY_; }
    int endX() const { return endX_; }
    int endY() const { return endY_; }
    // `closed`: both end directions belong to it (outlines); otherwise
    // only the start direction does (fills), so adjacent slices share no
    // pixel.  The centre belongs to every sector.
    bool contains(int64_t x, int64_t y, bool closed) const;
    // Appends the parts of the run x0..x1 of row y that the sector holds.
    void clipRun(int y, int x0, int x1, bool closed, Runs& out) const;

private:
    int half(int64_t x, int64_t y) const;

    bool full_ = false;
    int64_t sx_ = 0, sy_ = 0, ex_ = 0, ey_ = 0;
    int endHalf_ = 0;
    int startX_ = 0, startY_ = 0, endX_ = 0, endY_ = 0;
};

}  // namespace bgi
