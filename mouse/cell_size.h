// Driver units per character cell: the current cell size of the display
// state, pixels of a cell in graphics mode and the driver's 8 text units in
// text mode.  Every conversion between driver units and cells uses it, so
// one code serves both modes without being swapped at a mode change.
#pragma once
#include "display/graphics_state.h"

inline int mouseCellWidth() { return charWidth; }
inline int mouseCellHeight() { return charHeight; }
