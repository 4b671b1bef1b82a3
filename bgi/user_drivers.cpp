// Loadable drivers: the EGA/VGA driver is built in and a .BGI file's code
// cannot run on this machine, so no driver file can be installed.  The
// drivers a program links in are these symbols: registering one gives the
// number of the first adapter it drives (EGAVGA: EGA, CGA: CGA, ...), and
// initgraph then takes that adapter as ever, so a driver for an adapter
// the machine lacks ends in grNotDetected there.  Anything else passed is
// no driver: grInvalidDriver.
#include "bgi/graphics.h"
#include "bgi/kernel_state.h"

using namespace bgi;

// The _far forms are data, as in the classic library; their contents are
// never read.
extern "C" {
void EGAVGA_driver(void) {}
void CGA_driver(void) {}
void Herc_driver(void) {}
void ATT_driver(void) {}
void PC3270_driver(void) {}
void IBM8514_driver(void) {}
const int EGAVGA_driver_far[1] = {EGA};
const int CGA_driver_far[1] = {CGA};
const int Herc_driver_far[1] = {HERCMONO};
const int ATT_driver_far[1] = {ATT400};
const int PC3270_driver_far[1] = {PC3270};
const int IBM8514_driver_far[1] = {IBM8514};
}

namespace {

struct LinkedDriver {
    void (*driver)(void);
    const int* far;
    int number;
};

constexpr LinkedDriver kLinked[] = {
    {EGAVGA_driver, EGAVGA_driver_far, EGA},    {CGA_driver, CGA_driver_far, CGA},
    {Herc_driver, Herc_driver_far, HERCMONO},   {ATT_driver, ATT_driver_far, ATT400},
    {PC3270_driver, PC3270_driver_far, PC3270}, {IBM8514_driver, IBM8514_driver_far, IBM8514},
};

int invalid() {
    setResult(grInvalidDriver);
    return grInvalidDriver;
}

}  // namespace

int installuserdriver(const char* name, int (*detect)(void)) {
    (void)name;
    (void)detect;
    return invalid();
}

int registerbgidriver(void (*driver)(void)) {
    for (const LinkedDriver& d : kLinked)
        if (d.driver == driver) return d.number;
    return invalid();
}

int registerfarbgidriver(const void* driver) {
    for (const LinkedDriver& d : kLinked)
        if (d.far == driver) return d.number;
    return invalid();
}
