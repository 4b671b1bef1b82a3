// System timer: the tick count lives in the BIOS data area at 0040:006C,
// where programs read it directly; clock() is derived from it.
#include "machine/timer.h"

#include <algorithm>

#include "machine/bios.h"
#include "machine/detail.h"
#include "machine/interrupt_controller.h"
#include "machine/interrupt_vectors.h"
#include "machine/speaker.h"
#include "machine/timer_chip.h"

namespace machine {
namespace {

constexpr uint16_t kBiosSegment = 0x40;
constexpr uint16_t kTicksLow = 0x6C;
constexpr uint16_t kTicksHigh = 0x6E;
constexpr uint64_t kClocksPerTick = 65536;

uint64_t clocks = 0;
// When channel 0's output next rises: IRQ 0, at the rate it is programmed to.
uint64_t nextTimerInterrupt = 65536;
bool channel0Restarts = false;

bool programTimerHandler() {
    for (int n = 0x08; n <= 0x0F; ++n)
        if (programVectorSet(n)) return true;
    return programVectorSet(0x1C);
}

// The time-of-day count above keeps the power-on rate, whatever channel 0
// is programmed to: the machine's own time (delay, clock, the runner's
// waits) is built on it.  What follows the programmed rate is IRQ 0.
void timerInterrupts() {
    const uint64_t period = std::max<uint32_t>(timerChannel(0).period, 1);
    if (!programTimerHandler()) {
        // The built-in 08h and 1Ch have nothing a program sees but the
        // count: the interrupts are skipped, their phase kept.
        if (nextTimerInterrupt <= clocks) nextTimerInterrupt += ((clocks - nextTimerInterrupt) / period + 1) * period;
        return;
    }
    while (nextTimerInterrupt <= clocks) {
        nextTimerInterrupt += std::max<uint32_t>(timerChannel(0).period, 1);
        detail::raiseIrq(0);
    }
}

void storeTicks(uint32_t count) {
    poke(kBiosSegment, kTicksLow, static_cast<uint16_t>(count));
    poke(kBiosSegment, kTicksHigh, static_cast<uint16_t>(count >> 16));
}

// What the program spent of tick `spentTick`; void once the count moved.
uint32_t spentTick = 0;
uint64_t spent = 0;

uint64_t spentNow(uint32_t tick) { return tick == spentTick ? spent : 0; }

// The start of tick `tick` in timer clocks.
uint64_t tickStartClocks(uint32_t tick) { return uint64_t(tick) * kClocksPerTick; }

// What the host has moved time on within the current tick, in
// microseconds from its start (the window and the page move it finer than
// ticks; the runner by whole ticks).
uint64_t hostWithinTickMicroseconds(uint32_t tick) {
    const uint64_t start = tickStartClocks(tick);
    if (clocks <= start) return 0;
    // A program that set the tick count itself may have put it anywhere.
    return std::min<uint64_t>((clocks - start) * 1000000u / 1193182u, 1000000u * kClocksPerTick / 1193182u);
}


}  // namespace

uint32_t ticks() {
    return static_cast<uint32_t>(peek(kBiosSegment, kTicksLow)) |
           static_cast<uint32_t>(peek(kBiosSegment, kTicksHigh)) << 16;
}

void advanceTicks(uint32_t count) { advanceTime(count * kClocksPerTick); }

uint64_t clocksToProgramTimerInterrupt() {
    if (!programTimerHandler()) return 0;
    return nextTimerInterrupt > clocks ? nextTimerInterrupt - clocks : 1;
}

// One time for all: the host's clocks, or as far as the program's own
// spending within the tick (its short waits, its polls) has taken it, if
// that is further.  Both restart at each tick, so the two never drift.
uint64_t machineTime() {
    const uint32_t t = ticks();
    const uint64_t spentClocks = tickStartClocks(t) + spentNow(t) * 1193182u / 1000000u;
    return std::max(clocks, spentClocks);
}

void advanceTime(uint64_t n) {
    const uint64_t before = clocks / kClocksPerTick;
    clocks += n;
    if (const uint64_t passed = clocks / kClocksPerTick - before) storeTicks(ticks() + static_cast<uint32_t>(passed));
    detail::speakerTimePassed(clocks);
    timerInterrupts();
}

long clock() {
    // ticks * 1000 / (1193182 / 65536), kept in integers so every tick
    // gives the same millisecond value on every run.
    const uint64_t t = ticks();
    return static_cast<long>(t * 65536u * 1000u / 1193182u);
}

uint64_t tickStartMicroseconds(uint32_t tick) { return uint64_t(tick) * 65536u * 1000000u / 1193182u; }

uint64_t microseconds() {
    const uint32_t t = ticks();
    return tickStartMicroseconds(t) + std::max(spentNow(t), hostWithinTickMicroseconds(t));
}

uint32_t spendWithinTick(uint32_t us) {
    const uint32_t t = ticks();
    const uint64_t length = tickStartMicroseconds(t + 1) - tickStartMicroseconds(t);
    const uint64_t before = std::max(spentNow(t), hostWithinTickMicroseconds(t));
    const uint64_t after = std::min<uint64_t>(before + us, length);
    spentTick = t;
    spent = after;
    // What sounds or ends at a time (the speaker, a beep) hears of it.
    detail::speakerTimePassed(machineTime());
    return us - static_cast<uint32_t>(after > before ? std::min<uint64_t>(after - before, us) : 0);
}

namespace detail {

void timerChannel0Controlled() { channel0Restarts = true; }

void timerChannel0Written() {
    // A count loaded after a control word starts at once: IRQ 0 comes a
    // whole new period later.  One written while the channel runs waits
    // for the end of the period, as the interrupts' phase does here.
    if (channel0Restarts && timerChannel(0).loaded) {
        channel0Restarts = false;
        nextTimerInterrupt = clocks + std::max<uint32_t>(timerChannel(0).period, 1);
    }
}

void resetTimer() {
    storeTicks(0);
    spentTick = 0;
    spent = 0;
    clocks = 0;
    nextTimerInterrupt = 65536;
    channel0Restarts = false;
    resetSpeaker();
}

}  // namespace detail
}  // namespace machine
