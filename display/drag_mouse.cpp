// The mouse half of TView::dragView, plain form: the view itself follows
// every mouse movement until the button is released.
#include "display/drag_mouse.h"

void dragViewByMouse(TView* view, TEvent& event, uchar mode, TRect& limits, TPoint minSize,
                     TPoint maxSize) {
    if ((mode & dmDragMove) != 0) {
        TPoint p = view->origin - event.mouse.where;
        do {
            event.mouse.where += p;
            view->moveGrow(event.mouse.where, view->size, limits, minSize, maxSize, mode);
        } while (view->mouseEvent(event, evMouseMove));
    } else {
        TPoint p = view->size - event.mouse.where;
        do {
            event.mouse.where += p;
            view->moveGrow(view->origin, event.mouse.where, limits, minSize, maxSize, mode);
        } while (view->mouseEvent(event, evMouseMove));
    }
}
