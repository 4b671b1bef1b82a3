// Font numbers and where each font comes from: the .CHR files of the
// stroked fonts 1-10, the files installuserfont adds (11-19) and the
// images registerbgifont took.
#pragma once
#include <memory>

#include "bgi/stroked_font.h"

namespace bgi {

// True for 0..10 and for the numbers installuserfont or registerbgifont gave.
bool fontNumberKnown(int font);

// The stroked font `font` (1..19): a copy of the registered image, else its
// file read from the initgraph directory.  Null with `error` set
// (grFontNotFound, grInvalidFont) when it cannot be had.
std::unique_ptr<StrokedFont> loadFont(int font, int* error);

}  // namespace bgi
