// Whether clipped drawing must hide the pointer.
#include "display/graphics_state.h"
#include "graphview/graph_view.h"
#include "mouse/pointer_area.h"

namespace {

// The centre alone misses a picture that reaches further than 15 pixels
// from it: a hot spot away from the corner, or a cell shorter or taller
// than 16 rows (on 14-row cells the arrow's last row lies 21 below).
bool pictureOverlaps(int left, int top, const TPixelRect& r) {
    const int right = left + pointerPictureSize - 1;
    const int bottom = top + pointerPictureSize - 1;
    return left <= r.right && right >= r.left && top <= r.bottom && bottom >= r.top;
}

TPoint centreOf(const MouseEventType& mouse) {
    return makePoint(short(mouse.where.x * charWidth + charWidth / 2), short(mouse.where.y * charHeight + charHeight / 2));
}

}  // namespace

bool pointerNear(const TPixelRect& r) {
    MouseEventType mouse{};
    THWMouse::getEvent(mouse);
    if (r.distance(centreOf(mouse)) < 16) return true;
    int left = 0, top = 0;
    return pointerPictureCorner(left, top) && pictureOverlaps(left, top, r);
}

TPointerPlace pointerPlace() {
    MouseEventType mouse{};
    THWMouse::getEvent(mouse);
    const TPoint c = centreOf(mouse);
    TPointerPlace p{c.x, c.y, false, 0, 0};
    p.shown = pointerPictureCorner(p.left, p.top);
    return p;
}

bool pointerNear(const TPointerPlace& p, const TPixelRect& r) {
    return r.distance(makePoint(p.x, p.y)) < 16 || (p.shown && pictureOverlaps(p.left, p.top, r));
}
