#include "bgi/ellipse_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bgi/int_math.h"

namespace bgi {

namespace {

int clampRadius(int r) { return std::min(std::abs(r), kMaxRadius); }

constexpr double kPi = 3.14159265358979323846;
constexpr int64_t kDirectionScale = 4096;

}  // namespace

EllipseShape::EllipseShape(int rx, int ry) : rx_(clampRadius(rx)), ry_(clampRadius(ry)) {
    a_ = int64_t{2 * rx_ + 1} * (2 * rx_ + 1);
    b_ = int64_t{2 * ry_ + 1} * (2 * ry_ + 1);
    ab_ = a_ * b_;
    near_ = far_ = {0, rx_};  // row 0 reaches rx: 4rx²b <= ab
}

int EllipseShape::Walker::at(const EllipseShape& e, int row) {
    // Outward the extent shrinks, inward it grows; every row from 0 to ry
    // has at least x = 0 inside.
    while (d < row) {
        ++d;
        while (x > 0 && !e.inside(x, d)) --x;
    }
    while (d > row) {
        --d;
        while (x < e.rx_ && e.inside(x + 1, d)) ++x;
    }
    return x;
}

int EllipseShape::interiorExtent(int dy) const {
    dy = std::abs(dy);
    if (dy > ry_) return -1;
    const int here = near_.at(*this, dy);
    const int further = dy + 1 > ry_ ? -1 : far_.at(*this, dy + 1);
    return std::max(-1, std::min(here - 1, further));
}

void EllipseShape::extents(std::vector<int>& out) const {
    out.resize(static_cast<size_t>(ry_) + 1);
    // The walk of Walker::at outward, with inside()'s sum kept up to date
    // by its differences: 4b(2x - 1) a column in, 4a(2d - 1) a row out.
    int x = rx_;
    int64_t excess = 4 * int64_t{x} * x * b_ - ab_;  // > 0: (x, d) is outside
    for (int d = 0; d <= ry_; ++d) {
        if (d > 0) excess += 4 * a_ * (2 * int64_t{d} - 1);
        while (x > 0 && excess > 0) {
            excess -= 4 * b_ * (2 * int64_t{x} - 1);
            --x;
        }
        out[static_cast<size_t>(d)] = x;
    }
}

EllipseRing::EllipseRing(int rx, int ry, int thickness)
    : outer_(clampRadius(rx) + thickness / 2, clampRadius(ry) + thickness / 2),
      inner_(std::max(0, clampRadius(rx) - thickness / 2), std::max(0, clampRadius(ry) - thickness / 2)),
      hasInner_(clampRadius(rx) >= thickness / 2 && clampRadius(ry) >= thickness / 2) {}

void EllipseRing::row(int dy, Runs& out) const {
    const int outer = outer_.extent(dy);
    if (outer < 0) return;
    const int inner = hasInner_ ? inner_.interiorExtent(dy) : -1;
    if (inner < 0) {
        out.emplace_back(-outer, outer);
        return;
    }
    out.emplace_back(-outer, -inner - 1);
    out.emplace_back(inner + 1, outer);
}

void EllipseRing::rows(std::vector<RowBounds>& out) const {
    static std::vector<int> outer, inner;  // kept from call to call
    outer_.extents(outer);
    // A ring of thickness 1 has the same ellipse inside and out.
    if (hasInner_) {
        if (inner_.rx() == outer_.rx() && inner_.ry() == outer_.ry()) inner = outer;
        else inner_.extents(inner);
    }
    const int reach = outer_.ry(), innerReach = hasInner_ ? inner_.ry() : -1;
    out.resize(static_cast<size_t>(reach) + 1);
    for (int d = 0; d <= reach; ++d) {
        // As interiorExtent: the pixel and the row further out must hold it.
        int in = -1;
        if (d <= innerReach) {
            const int further = d + 1 > innerReach ? -1 : inner[static_cast<size_t>(d) + 1];
            in = std::max(-1, std::min(inner[static_cast<size_t>(d)] - 1, further));
        }
        out[static_cast<size_t>(d)] = {outer[static_cast<size_t>(d)], in};
    }
}

Sector::Sector(int stangle, int endangle, int rx, int ry) {
    rx = clampRadius(rx);
    ry = clampRadius(ry);
    int sweep = endangle - stangle;
    full_ = sweep >= 360;
    if (sweep < 0) sweep = (sweep % 360 + 360) % 360;
    const double s = (stangle % 360) * kPi / 180, e = ((stangle % 360) + sweep) * kPi / 180;
    startX_ = static_cast<int>(std::lround(rx * std::cos(s)));
    startY_ = static_cast<int>(std::lround(ry * std::sin(s)));
    endX_ = static_cast<int>(std::lround(rx * std::cos(e)));
    endY_ = static_cast<int>(std::lround(ry * std::sin(e)));
    // Directions of the end points with the radii as they scale the angle;
    // a zero radius still gives a direction.
    const double kx = static_cast<double>(std::max(rx, 1) * kDirectionScale);
    const double ky = static_cast<double>(std::max(ry, 1) * kDirectionScale);
    sx_ = std::llround(kx * std::cos(s));
    sy_ = std::llround(ky * std::sin(s));
    ex_ = std::llround(kx * std::cos(e));
    ey_ = std::llround(ky * std::sin(e));
    endHalf_ = half(ex_, ey_);
}

// 0 when (x, y) lies at 0 (inclusive) to 180 (exclusive) degrees
// counter-clockwise from the start direction, 1 for the other half.
int Sector::half(int64_t x, int64_t y) const {
    const int64_t c = sx_ * y - sy_ * x;
    if (c != 0) return c > 0 ? 0 : 1;
    return sx_ * x + sy_ * y > 0 ? 0 : 1;
}

bool Sector::contains(int64_t x, int64_t y, bool closed) const {
    if (full_ || (x == 0 && y == 0)) return true;
    const int h = half(x, y);
    if (h != endHalf_) return h < endHalf_;
    const int64_t c = x * ey_ - y * ex_;  // > 0: (x, y) comes before the end direction
    return c > 0 || (closed && c == 0);
}

void Sector::clipRun(int y, int x0, int x1, bool closed, Runs& out) const {
    if (x0 > x1) return;
    if (full_) {
        out.emplace_back(x0, x1);
        return;
    }
    // Along a row the answer can only change next to where the row crosses
    // the line of either end direction, or at the centre.
    int critical[6];
    int n = 0;
    for (auto [dx, dy] : {std::pair{sx_, sy_}, std::pair{ex_, ey_}}) {
        if (dy == 0) continue;
        const int64_t z = floorDiv(dx * y, dy);
        for (int64_t c : {z, z + 1})
            if (c >= x0 && c <= x1) critical[n++] = static_cast<int>(c);
    }
    if (y == 0 && x0 <= 0 && x1 >= 0) critical[n++] = 0;
    // At most five values: insertion sort, dropping repeats.
    int sorted = 0;
    for (int i = 0; i < n; ++i) {
        const int v = critical[i];
        int at = sorted;
        while (at > 0 && critical[at - 1] > v) --at;
        if (at > 0 && critical[at - 1] == v) continue;
        for (int k = sorted; k > at; --k) critical[k] = critical[k - 1];
        critical[at] = v;
        ++sorted;
    }
    n = sorted;

    const size_t firstNew = out.size();
    auto take = [&](int a, int b) {
        if (out.size() > firstNew && out.back().second + 1 == a) out.back().second = b;
        else out.emplace_back(a, b);
    };
    int cur = x0;
    for (int i = 0; i <= n; ++i) {
        const int c = i < n ? critical[i] : x1 + 1;
        if (cur < c && contains(cur, y, closed)) take(cur, c - 1);
        if (c <= x1 && contains(c, y, closed)) take(c, c);
        cur = c + 1;
    }
}

}  // namespace bgi
