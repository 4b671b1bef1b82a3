#include "bgi/line_drawer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "bgi/graphics.h"
#include "machine/vga_runs.h"

namespace bgi {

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
