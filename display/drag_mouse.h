// The mouse half of TView::dragView.
#pragma once
#include "framework/views/view.h"

// From the press in `event` until the button is released an outline of the
// view follows the mouse, under the move (dmDragMove) or resize pointer;
// on release the view moves or is resized once, with moveGrow, to where
// the outline was, and the previous pointer comes back.
void dragViewByMouse(TView* view, TEvent& event, uchar mode, TRect& limits,
                     TPoint minSize, TPoint maxSize);
