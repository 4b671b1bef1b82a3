/*
 * Converts cell rectangles to pixels and measures a pixel's distance from them.
 */
#include "graphview/pixel_rect.h"

#include <algorithm>

#include "display/graphics_state.h"

TPixelRect::TPixelRect(TPoint a, TPoint b)
    : left(short(a.x * charWidth)),
      top(short(a.y * charHeight)),
      right(short(b.x * charWidth - 1)),
      bottom(short(b.y * charHeight - 1)) {}

short TPixelRect::distance(TPoint p) const {
    // While left <= right, at most one difference is positive: the overshoot on this axis.
    const short across = std::max(short(left - p.x), short(p.x - right));
    const short down = std::max(short(top - p.y), short(p.y - bottom));
    return std::max(across, down);
}
