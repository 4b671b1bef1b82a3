// Port I/O of the emulated PC.  Ports that matter: 3C4h/3C5h sequencer
// (index, data), 3CEh/3CFh graphics controller (index, data), 3DAh input
// status 1 (bit 0 toggles on every read: display enable; bit 3 the vertical
// retrace, once a frame of the machine's time), 3C0h/3C1h
// attribute controller, 3C6h-3C9h DAC; 40h-43h the timer chip
// (timer_chip.h), 61h the speaker gate (speaker.h).
#pragma once
#include <cstdint>

namespace machine {

void outp(uint16_t port, uint8_t value);
// A 16-bit write: low byte to `port`, high byte to `port + 1`; that is how
// the index registers are written: outpw(0x3CE, index | value << 8).
void outpw(uint16_t port, uint16_t value);
uint8_t inp(uint16_t port);

}  // namespace machine
