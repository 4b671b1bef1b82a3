// The pointer module's own state, for the saver, the start-up object and
// the tests of mouse/; the rest of the program selects shapes through
// pointer_shape.h and TPointerSaver only.
#pragma once
#include "mouse/pointer_shape.h"

// The shape last selected.
const TPointerShape& currentPointerShape();

// The driver reads the masks from a 64-byte heap block, filled at every
// selection.  Start-up takes it (the masks of the current shape copied in);
// exit gives it back, after which selections are remembered but no longer
// reach the driver, as when the heap had nothing at start-up.
void allocateShapeBuffer();
void releaseShapeBuffer();
