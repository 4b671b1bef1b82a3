// The kernel's copy of the palette registers (the EGA's cannot be read).
#pragma once

namespace bgi {

// The mode's default palette into the registers and the kernel's copy,
// background colour 0 (graphdefaults).
void loadDefaultPalette();

}  // namespace bgi
