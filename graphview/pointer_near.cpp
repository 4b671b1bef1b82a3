// Whether clipped drawing must hide the pointer.
#include "display/graphics_state.h"
#include "graphview/graph_view.h"
#include "mouse/pointer_area.h"

bool pointerNear(const TPixelRect& r) {
    MouseEventType mouse{};
    THWMouse::getEvent(mouse);
    const short px = short(mouse.where.x * charWidth + charWidth / 2);
    const short py = short(mouse.where.y * charHeight + charHeight / 2);
    if (r.distance(makePoint(px, py)) < 16) return true;
    // The centre alone misses a picture that reaches further than 15 pixels
    // from it: a hot spot away from the corner, or a cell shorter or taller
    // than 16 rows (on 14-row cells the arrow's last row lies 21 below).
    int left = 0, top = 0;
    if (!pointerPictureCorner(left, top)) return false;
    const int right = left + pointerPictureSize - 1;
    const int bottom = top + pointerPictureSize - 1;
    return left <= r.right && right >= r.left && top <= r.bottom && bottom >= r.top;
}
