// Where a dragged view may go: the rectangle for origin p and size s, with
// the size kept between minSize and maxSize and the origin kept so that the
// view stays within `limits` as the drag mode's dmLimit bits ask (without
// them at least one cell of the view stays inside).
#pragma once
#include "framework/support/geometry.h"
#include "framework/support/types.h"

TRect dragBounds(TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize,
                 uchar mode);
