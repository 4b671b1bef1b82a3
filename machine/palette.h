// The colour path of the EGA and VGA: the attribute controller's 16
// palette registers (with overscan, mode control, colour plane enable and
// colour select), and on the VGA the DAC of 256 entries of 6-bit red, green
// and blue.  Programs reach them through ports 3C0h/3C1h (index and data
// behind a flip-flop that a read of input status 1 resets), 3C6h-3C9h and
// int 10h function 10h; these calls are for tests and diagnostics.
#pragma once
#include <cstdint>

namespace machine {

// Attribute controller register 0..14h (0-0Fh palette, 10h mode control,
// 11h overscan, 12h colour plane enable, 13h panning, 14h colour select).
uint8_t attributeRegister(int index);

struct DacColour {
    uint8_t red, green, blue;  // 0..63
};
DacColour dacEntry(int index);  // 0..255

}  // namespace machine
