// The hardware text cursor, placed for TView::resetCursor.
#pragma once
#include "framework/support/geometry.h"

// Shows the BIOS cursor at screen cell `cell`; `insert` gives a block.
void showTextCursor(TPoint cell, bool insert);
// Hides the BIOS cursor (shape 2000h).
void hideTextCursor();
