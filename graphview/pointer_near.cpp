// Whether clipped drawing must hide the pointer.
#include "display/graphics_state.h"
#include "graphview/graph_view.h"
#include "mouse/pointer_area.h"

TPointerPlace pointerPlace() {
    MouseEventType mouse{};
    THWMouse::getEvent(mouse);
    TPointerPlace p{short(mouse.where.x * charWidth + charWidth / 2), short(mouse.where.y * charHeight + charHeight / 2),
                    false, 0, 0};
    p.shown = pointerPictureCorner(p.left, p.top);
    return p;
}

bool pointerNear(const TPointerPlace& p, const TPixelRect& r) {
    if (r.distance(makePoint(p.x, p.y)) < 16) return true;
    // The centre alone misses a picture that reaches further than 15 pixels
    // from it: a hot spot away from the corner, or a cell shorter or taller
    // than 16 rows (on 14-row cells the arrow's last row lies 21 below).
    if (!p.shown) return false;
    const int right = p.left + pointerPictureSize - 1;
    const int bottom = p.top + pointerPictureSize - 1;
    return p.left <= r.right && right >= r.left && p.top <= r.bottom && bottom >= r.top;
}

bool pointerNear(const TPixelRect& r) { return pointerNear(pointerPlace(), r); }
