/*
 * Asks the mouse driver for its position and subtracts the current shape's hot spot, so the corner
 * can be negative near the left or top edge.
 */
#include "mouse/pointer_area.h"

#include "machine/bios.h"
#include "machine/registers.h"
#include "mouse/hw_mouse.h"
#include "mouse/pointer_shape_state.h"

bool pointerPictureCorner(int& left, int& top) {
    if (!THWMouse::present()) return false;
    machine::REGS r{};
    r.x.ax = 0x0003;
    machine::int86(0x33, &r, &r);
    const TPointerShape& shape = currentPointerShape();
    left = int(r.x.cx) - shape.hotX;
    top = int(r.x.dx) - shape.hotY;
    return true;
}
