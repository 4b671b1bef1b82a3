// The pointers a window drag shows: one while it is moved, one while it is
// resized.  They live here, beside the shapes, because the drag outline
// (display/) reads them and the application (app/) sets them; TGraphApp's
// moveShape and resizeShape are these same objects.  All-zero until the
// application fills them.
#pragma once
#include "mouse/pointer_shape.h"

extern TPointerShape dragMoveShape;
extern TPointerShape dragResizeShape;
