// delay over the machine's timer: the program waits, so every poll tells
// the host it is idle and the host moves time on.
#define LUMORA_NO_CLASSIC_MAIN
#include "bgi/classic/dos.h"

#include "machine/machine.h"
#include "machine/timer.h"

extern "C" void delay(unsigned milliseconds) {
    const long end = machine::clock() + static_cast<long>(milliseconds);
    while (machine::clock() < end) {
        machine::Host* h = machine::host();
        // With no host, or one that is quitting, time will not move on.
        if (h == nullptr || h->quitRequested()) return;
        h->poll(true);
    }
}
