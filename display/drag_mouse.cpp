// The mouse half of TView::dragView: the view stays put while an outline
// follows the mouse, so the views it covers are redrawn once, on release,
// instead of at every movement.
#include "display/drag_mouse.h"

#include "display/drag_outline.h"
#include "framework/views/group.h"
#include "mouse/drag_shapes.h"
#include "mouse/pointer_saver.h"

void dragViewByMouse(TView* view, TEvent& event, uchar mode, TRect& limits, TPoint minSize,
                     TPoint maxSize) {
    // The background of the view's first colour (a window's passive frame),
    // bright green on it.
    const ushort color = ushort((view->getColor(1) & 0xF0) | 0x0A);
    TDragOutline outline;
    outline.top.color = outline.left.color = outline.right.color = outline.bottom.color = color;
    outline.moveTo(view->getBounds());
    if (TGroup* owner = view->owner) {
        owner->insert(&outline.top);
        owner->insert(&outline.right);
        owner->insert(&outline.left);
        owner->insert(&outline.bottom);
    }

    if ((mode & dmDragMove) != 0) {
        TPointerSaver pointer(dragMoveShape);
        const TPoint p = view->origin - event.mouse.where;
        do {
            event.mouse.where += p;
            moveOutline(event.mouse.where, view->size, limits, minSize, maxSize, mode, outline);
        } while (view->mouseEvent(event, evMouseMove));
        event.mouse.where += p;
        moveOutline(event.mouse.where, view->size, limits, minSize, maxSize, mode, outline);
        view->moveGrow(event.mouse.where, view->size, limits, minSize, maxSize, mode);
    } else {
        TPointerSaver pointer(dragResizeShape);
        const TPoint p = view->size - event.mouse.where;
        do {
            event.mouse.where += p;
            moveOutline(view->origin, event.mouse.where, limits, minSize, maxSize, mode, outline);
        } while (view->mouseEvent(event, evMouseMove));
        event.mouse.where += p;
        moveOutline(view->origin, event.mouse.where, limits, minSize, maxSize, mode, outline);
        view->moveGrow(view->origin, event.mouse.where, limits, minSize, maxSize, mode);
    }
    // The pointer is back; the outline's edges leave bottom first, each
    // redrawing what it covered.
}
