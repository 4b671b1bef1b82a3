// The palette's wiring into ports, the video BIOS and the frame renderer.
// Nothing outside machine/ and tests/machine/ includes this.
#pragma once
#include <cstdint>

#include "machine/registers.h"

namespace machine::detail {

// Every mode set loads the mode's default palette registers and DAC.
void loadModePalette(int mode);
// Ports 3C0h, 3C1h, 3C6h-3C9h.
void paletteOut(uint16_t port, uint8_t value);
uint8_t paletteIn(uint16_t port);
// A read of input status 1: the next 3C0h write is an index.
void resetAttributeFlipFlop();
// int 10h function 10h.
void int10Palette(REGS& r, SREGS* s);
// Mode control bit 3: text attribute bit 7 blinks instead of brightening
// the background.
bool blinkEnabled();

}  // namespace machine::detail
