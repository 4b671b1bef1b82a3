// delay and sleep over the machine's time, to the microsecond within a
// tick (see classic_poll.h).
#define LUMORA_NO_CLASSIC_MAIN
#define LUMORA_NO_CLASSIC_NAMES
#include "bgi/classic/dos.h"

#include "bgi/classic/classic_poll.h"

extern "C" void delay(unsigned milliseconds) { classic::wait(milliseconds); }

extern "C" unsigned lumora_sleep(unsigned seconds) {
    for (unsigned i = 0; i < seconds && !classic::quitting(); ++i) classic::wait(1000);
    return 0;
}
