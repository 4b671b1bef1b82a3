/*
 * Defines the drag pointers, zeroed before any static constructor runs.
 */
#include "mouse/drag_shapes.h"

TPointerShape dragMoveShape{};
TPointerShape dragResizeShape{};
