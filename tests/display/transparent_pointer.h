// A pointer shape that leaves the screen as it is.  The driver saves the
// pixels under the pointer when it draws it and puts them back when it
// hides it, so a pixel changed under such a pointer after it was drawn
// survives exactly when the code under test did not hide the pointer.
#pragma once
#include <cstdint>

#include "machine/registers.h"

namespace display_test {

inline void useTransparentPointer() {
    static const uint16_t masks[32] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                       0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    machine::REGS regs{};
    machine::SREGS segs;
    regs.x.ax = 9;  // graphics cursor shape, hot spot (0, 0)
    segs.es = masks;
    machine::int86x(0x33, &regs, &regs, &segs);
}

}  // namespace display_test
