// The line writer's final output step.
#pragma once
#include "framework/support/types.h"

// One visible piece of a line reaches a group's buffer: cells [x1, x2) of
// row `y` of `buffer` (rows of `width` cells) receive cells[0 .. x2 - x1).
// `buffer` is a group's cache or TScreen::screenBuffer (the application,
// whose coordinates are screen coordinates).  A piece with shadowCount > 0
// lies in the shadow of views in front and gets TView::shadowAttr.
void writeViewPiece(ushort* buffer, short width, short y, short x1, short x2,
                    const ushort* cells, int shadowCount);
