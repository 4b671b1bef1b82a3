// sound and nosound over the machine's ports, as the classic library did:
// channel 2 of the timer in mode 3 at 1193182 / frequency, and the gate
// and speaker bits of port 61h.
#define LUMORA_NO_CLASSIC_MAIN
#include "bgi/classic/dos.h"

#include "machine/ports.h"
#include "machine/timer_chip.h"

extern "C" void sound(unsigned frequency) {
    if (frequency == 0) return nosound();  // no tone has no period
    // Below 19 Hz the divisor passes 16 bits: the lowest tone, a count of 0.
    const unsigned divisor = machine::kTimerClockHz / frequency;
    const unsigned count = divisor > 0xFFFF ? 0 : divisor;
    machine::outp(0x43, 0xB6);  // channel 2, low then high byte, mode 3
    machine::outp(0x42, static_cast<uint8_t>(count));
    machine::outp(0x42, static_cast<uint8_t>(count >> 8));
    machine::outp(0x61, machine::inp(0x61) | 0x03);
}

extern "C" void nosound(void) { machine::outp(0x61, machine::inp(0x61) & 0xFC); }
