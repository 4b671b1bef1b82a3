// Moving and resizing views: locate, moveGrow and the keyboard drag.
#include <algorithm>

#include "display/drag_mouse.h"
#include "framework/views/drag_bounds.h"
#include "framework/views/group.h"
#include "framework/support/keys.h"

// Moves and resizes views through one path: dragView turns each key into a wanted origin and size,
// moveGrow has dragBounds fit them to the limits, and locate applies the result. locate clamps the
// size again to sizeLimits, writing it back into the caller's rectangle, and stops if nothing
// changed. Otherwise it calls changeBounds and has the uncovered area redrawn. Mouse drags are
// handed to dragViewByMouse.
void TView::locate(TRect& bounds) {
    TPoint min, max;
    sizeLimits(min, max);
    // std::clamp needs its low bound not above its high one, so a maximum below the minimum is
    // raised to it.
    bounds.b.x = short(bounds.a.x + std::clamp<int>(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x)));
    bounds.b.y = short(bounds.a.y + std::clamp<int>(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y)));
    TRect r = getBounds();
    if (bounds == r) return;
    changeBounds(bounds);
    if (owner != nullptr && (state & sfVisible) != 0) {
        if ((state & sfShadow) != 0) {
            r.Union(bounds);
            r.b += shadowSize;
        }
        drawUnderRect(r, nullptr);
    }
}

// The size is settled first because the position limits depend on it. Without limit flags, one
// cell still stays inside: with limits 0 to 80 and width 20, p.x runs from -19 to 79. The high
// limits come last and win: width 100 with both x flags gives 0, then -20.
TRect dragBounds(TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize,
                 uchar mode) {
    s.x = short(std::min(std::max(s.x, minSize.x), maxSize.x));
    s.y = short(std::min(std::max(s.y, minSize.y), maxSize.y));
    p.x = short(std::min<int>(std::max<int>(p.x, limits.a.x - s.x + 1), limits.b.x - 1));
    p.y = short(std::min<int>(std::max<int>(p.y, limits.a.y - s.y + 1), limits.b.y - 1));
    if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
    if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
    if (mode & dmLimitHiX) p.x = short(std::min<int>(p.x, limits.b.x - s.x));
    if (mode & dmLimitHiY) p.y = short(std::min<int>(p.y, limits.b.y - s.y));
    return TRect(p.x, p.y, p.x + s.x, p.y + s.y);
}

void TView::moveGrow(TPoint p, TPoint s, TRect& limits, TPoint minSize, TPoint maxSize,
                     uchar mode) {
    TRect r = dragBounds(p, s, limits, minSize, maxSize, mode);
    locate(r);
}

namespace {

// Arrows move; with Shift they resize (when the mode allows it).
void change(uchar mode, TPoint delta, TPoint& p, TPoint& s, ushort ctrlState) {
    if ((mode & dmDragMove) != 0 && (ctrlState & kbShift) == 0) {
        p += delta;
    } else if ((mode & dmDragGrow) != 0 && (ctrlState & kbShift) != 0) {
        s += delta;
    }
}

}  // namespace

void TView::dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize) {
    setState(sfDragging, True);
    if (event.what == evMouseDown) {
        dragViewByMouse(this, event, mode, limits, minSize, maxSize);
    } else {
        TRect saveBounds = getBounds();
        do {
            // Read afresh for each key, so steps cut off by the limits don't add up.
            TPoint p = origin, s = size;
            keyEvent(event);
            const ushort ctrl = event.keyDown.controlKeyState;
            switch (event.keyDown.keyCode & 0xFF00) {
                case kbLeft: change(mode, makePoint(-1, 0), p, s, ctrl); break;
                case kbRight: change(mode, makePoint(1, 0), p, s, ctrl); break;
                case kbUp: change(mode, makePoint(0, -1), p, s, ctrl); break;
                case kbDown: change(mode, makePoint(0, 1), p, s, ctrl); break;
                case kbCtrlLeft: change(mode, makePoint(-8, 0), p, s, ctrl); break;
                case kbCtrlRight: change(mode, makePoint(8, 0), p, s, ctrl); break;
                case kbHome: p.x = limits.a.x; break;
                case kbEnd: p.x = short(limits.b.x - s.x); break;
                case kbPgUp: p.y = limits.a.y; break;
                case kbPgDn: p.y = short(limits.b.y - s.y); break;
            }
            moveGrow(p, s, limits, minSize, maxSize, mode);
        } while (event.keyDown.keyCode != kbEsc && event.keyDown.keyCode != kbEnter);
        // Esc undoes the whole drag; Enter keeps the last bounds.
        if (event.keyDown.keyCode == kbEsc) locate(saveBounds);
    }
    setState(sfDragging, False);
}
