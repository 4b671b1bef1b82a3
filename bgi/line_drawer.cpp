#include "bgi/line_drawer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "bgi/graphics.h"
#include "machine/vga_runs.h"

namespace bgi {

namespace {

// The walk of err = dx - dy steps along its major axis (x when dx >= dy)
// at every pixel; its pixel k (0..major) has taken minorAt(k) steps along
// the other, ceil((2k minor - major) / (2 major)), which is what keeps err
// within its bounds at every step.  So any pixel of a line, and the first
// pixel of a row or column, is found without walking to it.
struct WalkSteps {
    int64_t major, minor;
    int minorAt(int k) const { return major == 0 ? 0 : static_cast<int>((2 * k * minor + major - 1) / (2 * major)); }
    // The first pixel with m >= 1 minor steps (past major if none has).
    int firstWith(int m) const {
        if (m <= 0) return 0;
        if (minor == 0) return static_cast<int>(major) + 1;
        return static_cast<int>(major * (2 * m - 1) / (2 * minor)) + 1;
    }
};

}  // namespace

LineStyle currentLineStyle() {
    const KernelState& k = kernel();
    return {k.colour, linePattern(), k.thickness, k.writeMode == XOR_PUT ? VgaPen::Op::Xor : VgaPen::Op::Replace};
}

LineStyle shapeOutlineStyle() {
    LineStyle style = currentLineStyle();
    style.op = VgaPen::Op::Replace;
    return style;
}

LineStyle curveStyle() { return {kernel().colour, 0xFFFF, kernel().thickness, VgaPen::Op::Replace}; }

void LineDrawer::draw(int x1, int y1, int x2, int y2) {
    if (style_.thickness < 3) {
        drawOffset(x1, y1, x2, y2, 0, 0);
        return;
    }
    // Three parallel lines, side by side across the main direction.
    const bool flat = std::abs(x2 - x1) >= std::abs(y2 - y1);
    for (int d = -1; d <= 1; ++d) drawOffset(x1, y1, x2, y2, flat ? 0 : d, flat ? d : 0);
}

void LineDrawer::drawOffset(int x1, int y1, int x2, int y2, int ox, int oy) {
    x1 += ox, x2 += ox, y1 += oy, y2 += oy;
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // A line wholly to one side of the clipping rectangle has nothing to
    // draw, and one that has passed its far side will not come back.
    if (std::max(x1, x2) < clip_.left || std::min(x1, x2) > clip_.right || std::max(y1, y2) < clip_.top ||
        std::min(y1, y2) > clip_.bottom)
        return;
    if (region_ != nullptr) {
        drawInRegion(x1, y1, x2, y2);
        return;
    }
    if (!registerPathOnly && style_.pattern == 0xFFFF && (dx == 0 || dy == 0)) {
        // Solid and straight: the part inside the clipping rectangle at once.
        if (dy == 0) {
            if (y1 < clip_.top || y1 > clip_.bottom) return;
            pen_.row(y1, std::clamp(x1, clip_.left, clip_.right), std::clamp(x2, clip_.left, clip_.right));
        } else {
            if (x1 < clip_.left || x1 > clip_.right) return;
            pen_.column(x1, std::clamp(y1, clip_.top, clip_.bottom), std::clamp(y2, clip_.top, clip_.bottom));
        }
        return;
    }
    if (clip_.contains(x1, y1) && clip_.contains(x2, y2)) {
        // Wholly inside: no clipping, and a solid line walked in one go.
        if (style_.pattern == 0xFFFF) {
            pen_.line(x1, y1, dx, dy, sx, sy);
            return;
        }
        if (!registerPathOnly) {
            // Patterned: the same walk, its place kept as byte offset and bit.
            int err = dx - dy, x = x1, y = y1;
            uint32_t offset = byteOffset(x, y);
            unsigned bit = 0x80u >> (x & 7);
            const uint32_t rowStep = static_cast<uint32_t>(sy * kBytesPerRow);
            for (unsigned step = 0;; ++step) {
                if ((style_.pattern >> (15 - (step & 15))) & 1) pen_.pixels(offset, static_cast<uint8_t>(bit));
                if (x == x2 && y == y2) break;
                const int e2 = 2 * err;
                if (e2 > -dy) {
                    err -= dy;
                    x += sx;
                    machine::stepAcross(bit, offset, sx);
                }
                if (e2 < dx) {
                    err += dx;
                    y += sy;
                    offset += rowStep;
                }
            }
            return;
        }
    }
    const int exitX = sx > 0 ? clip_.right : clip_.left, exitY = sy > 0 ? clip_.bottom : clip_.top;
    int err = dx - dy;
    int x = x1, y = y1;
    for (unsigned step = 0;; ++step) {
        if ((style_.pattern >> (15 - (step & 15))) & 1)
            if (clip_.contains(x, y)) pen_.pixel(x, y);
        if (x == x2 && y == y2) break;
        if ((x - exitX) * sx > 0 || (y - exitY) * sy > 0) break;
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

// The walk's pixels that lie in the region, found band by band and, in a
// band, column by column: each visible stretch is walked from its first
// pixel, with the walk's state there, so no hidden pixel costs anything.
void LineDrawer::drawInRegion(int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const bool flat = dx >= dy;
    const WalkSteps w{flat ? dx : dy, flat ? dy : dx};
    const int last = flat ? dx : dy;
    const int rowsFrom = std::max(std::min(y1, y2), clip_.top), rowsTo = std::min(std::max(y1, y2), clip_.bottom);
    const std::vector<RegionBand>& bands = region_->bands();
    // Stretches that continue one another (a column that goes on through
    // the next band) are walked as one.
    int pendingFrom = 0, pendingTo = -2;
    auto stretch = [&](int from, int to) {
        if (from == pendingTo + 1) {
            pendingTo = to;
        } else if (to == pendingFrom - 1) {
            pendingFrom = from;
        } else {
            if (pendingTo >= pendingFrom) drawSteps(x1, y1, dx, dy, sx, sy, pendingFrom, pendingTo);
            pendingFrom = from, pendingTo = to;
        }
    };
    for (size_t i = region_->bandFrom(rowsFrom); i < bands.size() && bands[i].top <= rowsTo; ++i) {
        const RegionBand& band = bands[i];
        const int top = std::max(band.top, rowsFrom), bottom = std::min(band.bottom, rowsTo);
        // Steps down to the band's first and last rows, and the pixels there.
        const int downFrom = sy > 0 ? top - y1 : y1 - bottom, downTo = sy > 0 ? bottom - y1 : y1 - top;
        int kFrom = downFrom, kTo = downTo;
        if (flat) {
            kFrom = dy == 0 ? 0 : w.firstWith(downFrom);
            kTo = dy == 0 ? last : std::min(last, w.firstWith(downTo + 1) - 1);
        }
        if (kFrom > kTo) continue;
        const int acrossFrom = flat ? kFrom : w.minorAt(kFrom), acrossTo = flat ? kTo : w.minorAt(kTo);
        const int xa = x1 + sx * acrossFrom, xb = x1 + sx * acrossTo;
        const int xMin = std::max(std::min(xa, xb), clip_.left), xMax = std::min(std::max(xa, xb), clip_.right);
        const RegionColumns* end = region_->columns(band) + band.count;
        for (const RegionColumns* c = region_->columnsFrom(band, xMin); c != end && c->left <= xMax; ++c) {
            const int left = std::max(c->left, xMin), right = std::min(c->right, xMax);
            const int stepsFrom = sx > 0 ? left - x1 : x1 - right, stepsTo = sx > 0 ? right - x1 : x1 - left;
            int from = kFrom, to = kTo;
            if (flat) {
                from = std::max(stepsFrom, kFrom);
                to = std::min(stepsTo, kTo);
            } else if (dx != 0) {
                from = std::max(w.firstWith(stepsFrom), kFrom);
                to = std::min(w.firstWith(stepsTo + 1) - 1, kTo);
            }
            if (from <= to) stretch(from, to);
        }
    }
    if (pendingTo >= pendingFrom) drawSteps(x1, y1, dx, dy, sx, sy, pendingFrom, pendingTo);
}

void LineDrawer::drawSteps(int x1, int y1, int dx, int dy, int sx, int sy, int from, int to) {
    const bool flat = dx >= dy;
    const WalkSteps w{flat ? dx : dy, flat ? dy : dx};
    const int across = flat ? from : w.minorAt(from), down = flat ? w.minorAt(from) : from;
    const int x = x1 + sx * across, y = y1 + sy * down;
    if (style_.pattern == 0xFFFF && !registerPathOnly) {
        if (dy == 0) {
            pen_.row(y, x, x1 + sx * to);
            return;
        }
        if (dx == 0) {
            pen_.column(x, y, y1 + sy * to);
            return;
        }
    }
    int err = static_cast<int>(int64_t{dx} - dy - int64_t{across} * dy + int64_t{down} * dx);
    if (style_.pattern == 0xFFFF) {
        const int acrossTo = flat ? to : w.minorAt(to), downTo = flat ? w.minorAt(to) : to;
        pen_.lineFrom(x, y, dx, dy, sx, sy, {err, acrossTo - across, downTo - down});
        return;
    }
    uint32_t offset = byteOffset(x, y);
    unsigned bit = 0x80u >> (x & 7);
    const uint32_t rowStep = static_cast<uint32_t>(sy * kBytesPerRow);
    for (int k = from;; ++k) {
        if ((style_.pattern >> (15 - (k & 15))) & 1) pen_.pixels(offset, static_cast<uint8_t>(bit));
        if (k == to) return;
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            machine::stepAcross(bit, offset, sx);
        }
        if (e2 < dx) {
            err += dx;
            offset += rowStep;
        }
    }
}

void LineDrawer::rectangle(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const int h = style_.thickness / 2;
    // Bands closer than the line width merge into one block, so that no
    // pixel is drawn twice (XOR would take it out again).
    if (bottom - top <= 2 * h) {
        for (int y = top - h; y <= bottom + h; ++y) drawOffset(left - h, y, right + h, y, 0, 0);
        return;
    }
    draw(left - h, top, right + h, top);
    draw(left - h, bottom, right + h, bottom);
    const int y0 = top + 1 + h, y1 = bottom - 1 - h;
    if (y0 > y1) return;
    // The sides are vertical lines side by side, even when only a pixel long.
    auto side = [&](int x0, int x1) {
        for (int x = x0; x <= x1; ++x) drawOffset(x, y0, x, y1, 0, 0);
    };
    if (right - left <= 2 * h) {
        side(left - h, right + h);
        return;
    }
    side(left - h, left + h);
    side(right - h, right + h);
}

}  // namespace bgi
