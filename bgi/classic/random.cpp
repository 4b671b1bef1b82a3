// random(n) and randomize() of classic programs over the C library's rand.
#define LUMORA_NO_CLASSIC_MAIN
#define LUMORA_NO_CLASSIC_RANDOM
#define LUMORA_NO_CLASSIC_NAMES
#include "bgi/classic/graphics.h"

#include <cstdlib>
#include <ctime>

#include "machine/timer.h"

extern "C" int lumora_random(int n) { return n > 0 ? std::rand() % n : 0; }

// The scenario runner's time is virtual: seeding from it keeps a script's
// pictures the same on every run.
extern "C" void lumora_randomize(void) {
    const char* script = std::getenv("LUMORA_SCRIPT");
    const bool virtualTime = script != nullptr && *script != '\0';
    std::srand(virtualTime ? static_cast<unsigned>(machine::ticks()) : static_cast<unsigned>(std::time(nullptr)));
}
