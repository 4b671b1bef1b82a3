// Where a view's text cursor shows on the screen, if anywhere.
#pragma once
#include "framework/views/view.h"

// True when the view is visible, focused and has sfCursorVis, its cursor
// lies inside it and inside every owner, and no visible view in front
// covers it; `cell` is then the screen cell.
bool cursorScreenCell(const TView* view, TPoint& cell);
