// Bars, 3-D bars and polygon fill.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "bgi/int_math.h"
#include "bgi/graphics.h"
#include "bgi/kernel_state.h"
#include "bgi/line_drawer.h"
#include "bgi/spans.h"

using namespace bgi;

namespace {

// Where an edge crosses a pixel row: x = num / den, den > 0.
struct Crossing {
    int64_t num, den;
    bool operator<(const Crossing& o) const { return num * o.den < o.num * den; }
};


// Even-odd fill of the closed polygon through `pts` (screen coordinates).
// A row takes the pixels whose centres lie inside; each edge counts for the
// rows from its upper end down to, not including, its lower end, so a
// vertex shared by two edges is crossed once.
void fillPolygon(const std::vector<std::pair<int, int>>& pts) {
    const Rect clip = clipRect();
    static std::vector<Span> spans;  // kept from call to call
    SpanList area(clip, spans);
    int top = INT32_MAX, bottom = INT32_MIN;
    for (const auto& p : pts) top = std::min(top, p.second), bottom = std::max(bottom, p.second);
    top = std::max(top, clip.top);
    bottom = std::min(bottom, clip.bottom);
    std::vector<Crossing> crossings;
    const size_t n = pts.size();
    for (int y = top; y <= bottom; ++y) {
        crossings.clear();
        for (size_t i = 0; i < n; ++i) {
            auto [x1, y1] = pts[i];
            auto [x2, y2] = pts[(i + 1) % n];
            if (y1 == y2) continue;
            if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
            if (y < y1 || y >= y2) continue;
            crossings.push_back({int64_t{x1} * (y2 - y1) + int64_t{y - y1} * (x2 - x1), int64_t{y2} - y1});
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int64_t x0 = ceilDiv(crossings[i].num, crossings[i].den);
            const int64_t x1 = floorDiv(crossings[i + 1].num, crossings[i + 1].den);
            if (x0 <= x1) area.add(y, static_cast<int>(x0), static_cast<int>(x1));
        }
    }
    paintFill(area);
}

void fillBar(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const Rect clip = clipRect();
    static std::vector<Span> spans;  // kept from call to call
    SpanList area(clip, spans);
    for (int y = std::max(top, clip.top); y <= std::min(bottom, clip.bottom); ++y) area.add(y, left, right);
    paintFill(area);
}

}  // namespace

void bar(int left, int top, int right, int bottom) {
    if (!ready()) return;
    fillBar(toScreenX(left), toScreenY(top), toScreenX(right), toScreenY(bottom));
}

// The receding edges rise by depth x tan 30 degrees, rounded: an oblique
// view from 30 degrees above.  With topflag the top face is closed by its
// right-hand edge too, which the side face then shares.
void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
    if (!ready()) return;
    int l = toScreenX(left), t = toScreenY(top), r = toScreenX(right), b = toScreenY(bottom);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    fillBar(l, t, r, b);
    depth = clamp16(depth);
    const int rise = (depth >= 0 ? 1 : -1) * ((std::abs(depth) * 57735 + 50000) / 100000);
    LineDrawer drawer(shapeOutlineStyle(), clipRect());
    drawer.rectangle(l, t, r, b);
    if (depth == 0) return;
    drawer.draw(r, b, r + depth, b - rise);
    drawer.draw(r + depth, b - rise, r + depth, t - rise);
    if (!topflag) return;
    drawer.draw(l, t, l + depth, t - rise);
    drawer.draw(l + depth, t - rise, r + depth, t - rise);
    drawer.draw(r, t, r + depth, t - rise);
}

void fillpoly(int numpoints, const int* polypoints) {
    if (!ready()) return;
    if (polypoints == nullptr || numpoints < 0) {
        setResult(grError);
        return;
    }
    if (numpoints == 0) return;
    std::vector<std::pair<int, int>> pts;
    pts.reserve(static_cast<size_t>(numpoints));
    for (int i = 0; i < numpoints; ++i) pts.emplace_back(toScreenX(polypoints[2 * i]), toScreenY(polypoints[2 * i + 1]));
    fillPolygon(pts);
    LineDrawer drawer(shapeOutlineStyle(), clipRect());
    for (size_t i = 0; i < pts.size(); ++i) {
        const auto& a = pts[i];
        const auto& b = pts[(i + 1) % pts.size()];
        drawer.draw(a.first, a.second, b.first, b.second);
    }
}
