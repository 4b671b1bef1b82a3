// Loadable drivers: the EGA/VGA driver is built in and a .BGI file's code
// cannot run on this machine, so no driver can be installed or registered;
// both calls say so with grInvalidDriver (also in graphresult).
#include "bgi/graphics.h"
#include "bgi/kernel_state.h"

using namespace bgi;

int installuserdriver(const char* name, int (*detect)(void)) {
    (void)name;
    (void)detect;
    setResult(grInvalidDriver);
    return grInvalidDriver;
}

int registerbgidriver(void (*driver)(void)) {
    (void)driver;
    setResult(grInvalidDriver);
    return grInvalidDriver;
}

int registerfarbgidriver(void* driver) {
    (void)driver;
    setResult(grInvalidDriver);
    return grInvalidDriver;
}
