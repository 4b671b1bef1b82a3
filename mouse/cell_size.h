// Driver units per character cell.  The only place the mouse layer learns
// the cell size: every conversion between driver units and cells uses it.
#pragma once

inline int mouseCellWidth() { return 8; }
inline int mouseCellHeight() { return 8; }
