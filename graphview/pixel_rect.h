// A rectangle of screen pixels, every corner inclusive, made from a cell
// rectangle by the current cell size.
#pragma once
#include "framework/support/geometry.h"

class TPixelRect {
public:
    TPixelRect() = default;
    TPixelRect(short l, short t, short r, short b) : left(l), top(t), right(r), bottom(b) {}
    // a: first cell, b: one past the last cell; charWidth x charHeight at
    // the time of the call.
    TPixelRect(TPoint a, TPoint b);

    // Signed distance from pixel p: negative inside, 0 on the edge, the
    // Chebyshev distance outside.
    short distance(TPoint p) const;

    friend bool operator==(const TPixelRect&, const TPixelRect&) = default;

    short left = 0;
    short top = 0;
    short right = 0;
    short bottom = 0;
};
