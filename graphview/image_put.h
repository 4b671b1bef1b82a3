// Putting an image block into a graphic view: only the view's visible
// parts are drawn, one piece of the block per clip rectangle.
#pragma once
#include <cstdint>

#include "display/image_block.h"

class TGraphView;

// Put operations; 4 replaces like putCopy.
enum : short { putCopy = 0, putXor = 1, putOr = 2, putAnd = 3 };

// Puts `block` with its top-left pixel at view pixel (x, y), x a multiple
// of 8, through the view's clip list, hiding the pointer around each piece
// whose rectangle is near it.  Between a beginPaint that returned 1 and
// endPaint; with no clip list nothing is drawn.
void putImage(TGraphView& view, short x, short y, const uint8_t* block, short operation);
