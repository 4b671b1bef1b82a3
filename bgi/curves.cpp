// Circles, arcs, ellipses, pie slices and sectors.
//
// Aspect policy: every call of this family scales its vertical radius by
// xasp / yasp (rounded), so a shape given in square units looks as given on
// the 4:3 monitor in each mode: circle, arc and pieslice turn their radius
// r into r by r x xasp / yasp, ellipse, fillellipse and sector their yradius
// into yradius x xasp / yasp.  Curves use the line thickness, never the
// line style.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "bgi/clip_region.h"
#include "bgi/ellipse_geometry.h"
#include "bgi/graphics.h"
#include "bgi/kernel_state.h"
#include "bgi/line_drawer.h"
#include "bgi/spans.h"
#include "bgi/vga_pen.h"
#include "machine/vga_runs.h"

using namespace bgi;

namespace {

int verticalRadius(int r) {
    const KernelState& k = kernel();
    const int64_t scaled = (int64_t{std::abs(clamp16(r))} * k.xAspect + k.yAspect / 2) / k.yAspect;
    return static_cast<int>(std::min<int64_t>(scaled, kMaxRadius));
}

enum Parts { kOutline = 1, kFill = 2, kRadii = 4 };

// Draws the parts of the ellipse centred on (x, y) (viewport coordinates)
// that `parts` names, within `sector` (null: the whole ellipse).
void drawEllipse(int x, int y, int rx, int ry, const Sector* sector, int parts) {
    const KernelState& k = kernel();
    const int cx = toScreenX(x), cy = toScreenY(y);
    const Rect clip = clipRect();
    // Kept from call to call: the kernel draws one shape at a time.
    static Runs runs, inside;
    static std::vector<Span> fillSpans, outlineSpans;
    // Row dy (upward) lands on screen row cy - dy.
    auto eachRow = [&](int reach, auto&& rowRuns, bool closed, SpanList& area) {
        const int first = std::max(-reach, cy - clip.bottom), last = std::min(reach, cy - clip.top);
        for (int dy = first; dy <= last; ++dy) {
            runs.clear();
            rowRuns(dy);
            if (sector == nullptr) {
                for (auto [a, b] : runs) area.add(cy - dy, cx + a, cx + b);
                continue;
            }
            inside.clear();
            for (auto [a, b] : runs) sector->clipRun(dy, a, b, closed, inside);
            for (auto [a, b] : inside) area.add(cy - dy, cx + a, cx + b);
        }
    };
    if (parts & kFill) {
        const EllipseShape shape(rx, ry);
        SpanList area(clip, fillSpans);
        eachRow(shape.ry(), [&](int dy) {
            const int e = shape.extent(dy);
            if (e >= 0) runs.emplace_back(-e, e);
        }, false, area);
        paintFill(area);
    }
    if (parts & kOutline) {
        const EllipseRing ring(rx, ry, k.thickness);
        if (cx - ring.reachX() >= clip.left && cx + ring.reachX() <= clip.right && cy - ring.reach() >= clip.top &&
            cy + ring.reach() <= clip.bottom &&
            regionHolds({cx - ring.reachX(), cy - ring.reach(), cx + ring.reachX(), cy + ring.reach()})) {
            // Unclipped: its few pixels a row straight to the pen, with no
            // span list in between.
            static std::vector<EllipseRing::RowBounds> bounds;
            ring.rows(bounds);
            VgaPen pen(k.colour);
            if (sector == nullptr && !registerPathOnly) {
                // The machine writes the whole outline in one pass.
                machine::vgaPenRing(drawingPage(), kBytesPerRow, cx, cy, bounds.data(), ring.reach());
                return;  // no sector, so no radii
            }
            for (int dy = -ring.reach(); dy <= ring.reach(); ++dy) {
                const auto [outer, inner] = bounds[static_cast<size_t>(dy < 0 ? -dy : dy)];
                const int y = cy - dy;
                if (sector == nullptr) {
                    if (inner < 0) {
                        pen.run(y, cx - outer, cx + outer);
                    } else {
                        pen.run(y, cx - outer, cx - inner - 1);
                        pen.run(y, cx + inner + 1, cx + outer);
                    }
                    continue;
                }
                runs.clear();
                if (inner < 0) runs.emplace_back(-outer, outer);
                else runs.emplace_back(-outer, -inner - 1), runs.emplace_back(inner + 1, outer);
                inside.clear();
                for (auto [a, b] : runs) sector->clipRun(dy, a, b, true, inside);
                for (auto [a, b] : inside) pen.run(y, cx + a, cx + b);
            }
        } else {
            SpanList area(clip, outlineSpans);
            eachRow(ring.reach(), [&](int dy) { ring.row(dy, runs); }, true, area);
            paintSolid(area, k.colour);
        }
    }
    if ((parts & kRadii) && sector != nullptr) {
        // Always from the centre outward, so a radius shared by two slices
        // is the same pixels for both.
        LineDrawer radii(curveStyle(), clip);
        radii.draw(cx, cy, cx + sector->startX(), cy - sector->startY());
        radii.draw(cx, cy, cx + sector->endX(), cy - sector->endY());
    }
}

void recordArc(int x, int y, const Sector& s) {
    KernelState& k = kernel();
    k.arcX = x;
    k.arcY = y;
    k.arcStartX = x + s.startX();
    k.arcStartY = y - s.startY();
    k.arcEndX = x + s.endX();
    k.arcEndY = y - s.endY();
}

void drawSector(int x, int y, int stangle, int endangle, int rx, int ry, int parts) {
    if (!ready()) return;
    x = clamp16(x), y = clamp16(y);
    const Sector s(clamp16(stangle), clamp16(endangle), rx, ry);
    recordArc(x, y, s);
    drawEllipse(x, y, rx, ry, &s, parts);
}

}  // namespace

void circle(int x, int y, int radius) {
    if (!ready()) return;
    drawEllipse(clamp16(x), clamp16(y), clamp16(radius), verticalRadius(radius), nullptr, kOutline);
}

void arc(int x, int y, int stangle, int endangle, int radius) {
    drawSector(x, y, stangle, endangle, clamp16(radius), verticalRadius(radius), kOutline);
}

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    drawSector(x, y, stangle, endangle, clamp16(xradius), verticalRadius(yradius), kOutline);
}

void fillellipse(int x, int y, int xradius, int yradius) {
    if (!ready()) return;
    drawEllipse(clamp16(x), clamp16(y), clamp16(xradius), verticalRadius(yradius), nullptr, kFill | kOutline);
}

void pieslice(int x, int y, int stangle, int endangle, int radius) {
    drawSector(x, y, stangle, endangle, clamp16(radius), verticalRadius(radius), kFill | kOutline | kRadii);
}

void sector(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    drawSector(x, y, stangle, endangle, clamp16(xradius), verticalRadius(yradius), kFill | kOutline | kRadii);
}

void getarccoords(arccoordstype* arccoords) {
    if (arccoords == nullptr) return;
    const KernelState& k = kernel();
    *arccoords = {k.arcX, k.arcY, k.arcStartX, k.arcStartY, k.arcEndX, k.arcEndY};
}
