// The mouse half of TView::dragView.
#pragma once
#include "framework/view.h"

// Follows the mouse from the press in `event` until the button is released,
// moving (dmDragMove) or resizing the view with moveGrow.
void dragViewByMouse(TView* view, TEvent& event, uchar mode, TRect& limits,
                     TPoint minSize, TPoint maxSize);
