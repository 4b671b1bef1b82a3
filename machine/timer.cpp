// System timer: the tick count lives in the BIOS data area at 0040:006C,
// where programs read it directly; clock() is derived from it.
#include "machine/timer.h"

#include <algorithm>

#include "machine/bios.h"
#include "machine/detail.h"
#include "machine/speaker.h"

namespace machine {
namespace {

constexpr uint16_t kBiosSegment = 0x40;
constexpr uint16_t kTicksLow = 0x6C;
constexpr uint16_t kTicksHigh = 0x6E;
constexpr uint64_t kClocksPerTick = 65536;

uint64_t clocks = 0;

void storeTicks(uint32_t count) {
    poke(kBiosSegment, kTicksLow, static_cast<uint16_t>(count));
    poke(kBiosSegment, kTicksHigh, static_cast<uint16_t>(count >> 16));
}

// What the program spent of tick `spentTick`; void once the count moved.
uint32_t spentTick = 0;
uint64_t spent = 0;

uint64_t spentNow(uint32_t tick) { return tick == spentTick ? spent : 0; }

}  // namespace

uint32_t ticks() {
    return static_cast<uint32_t>(peek(kBiosSegment, kTicksLow)) |
           static_cast<uint32_t>(peek(kBiosSegment, kTicksHigh)) << 16;
}

void advanceTicks(uint32_t count) { advanceTime(count * kClocksPerTick); }

uint64_t machineTime() { return clocks; }

void advanceTime(uint64_t n) {
    const uint64_t before = clocks / kClocksPerTick;
    clocks += n;
    if (const uint64_t passed = clocks / kClocksPerTick - before) storeTicks(ticks() + static_cast<uint32_t>(passed));
    detail::speakerTimePassed(clocks);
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
    return tickStartMicroseconds(t) + spentNow(t);
}

uint32_t spendWithinTick(uint32_t us) {
    const uint32_t t = ticks();
    const uint64_t length = tickStartMicroseconds(t + 1) - tickStartMicroseconds(t);
    const uint64_t before = spentNow(t);
    const uint64_t after = std::min<uint64_t>(before + us, length);
    spentTick = t;
    spent = after;
    return us - static_cast<uint32_t>(after - before);
}

namespace detail {

void resetTimer() {
    storeTicks(0);
    spentTick = 0;
    spent = 0;
    clocks = 0;
    resetSpeaker();
}

}  // namespace detail
}  // namespace machine
