// The cost of a look and the waits of classic programs, over the machine's
// time finer than a tick: the program's own looks and waits are what moves
// it within a tick, so under the runner it is as deterministic as the
// script's ticks.
#include "bgi/classic/classic_poll.h"

#include <algorithm>

#include "machine/machine.h"
#include "machine/machine_entry.h"
#include "machine/timer.h"

namespace classic {
namespace {

constexpr int kLooksPerBusyPoll = 64;
// Once the tick is spent, every 16th look is an idle poll: the runner's
// steps, which take no time, then come with a few looks in between, so a
// loop that looks at the keyboard and then the mouse sees every step.
constexpr int kLooksPerIdlePoll = 16;
int looksSincePoll = 0;

}  // namespace

bool quitting() {
    const machine::Host* h = machine::host();
    return h != nullptr && h->quitRequested();
}

void look() {
    const machine::MachineEntry entered;
    machine::Host* h = machine::host();
    if (h == nullptr) return;
    const bool tickSpent = machine::spendWithinTick(kLookMicroseconds) > 0;
    ++looksSincePoll;
    if (tickSpent && looksSincePoll >= kLooksPerIdlePoll) {
        looksSincePoll = 0;
        h->poll(true);
    } else if (looksSincePoll >= kLooksPerBusyPoll) {
        looksSincePoll = 0;
        h->poll(false);
    }
}

void wait(uint32_t milliseconds) {
    const machine::MachineEntry entered;
    const uint64_t end = machine::microseconds() + uint64_t(milliseconds) * 1000u;
    for (;;) {
        machine::Host* h = machine::host();
        if (h == nullptr) return;  // time will not move on
        if (h->quitRequested()) {
            // Nor for a quitting host; but a loop of delays still polls,
            // so one that never looks at the keyboard can be given up on.
            h->poll(true);
            return;
        }
        const uint64_t now = machine::microseconds();
        if (now >= end) return;
        const uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(end - now, UINT32_MAX));
        if (machine::spendWithinTick(want) == 0) {
            h->idleWithinTick();
            return;
        }
        const uint32_t tick = machine::ticks();
        h->idleWithinTick();
        while (machine::ticks() == tick && !h->quitRequested()) h->poll(true);
    }
}

}  // namespace classic
