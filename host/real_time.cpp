/*
 * Ties the machine's timer clocks to a steady real clock counted from `start`. catchUpClocks()
 * hands over the clocks that have fallen due, and the other functions work out how long a host may
 * wait before real time reaches the next event.
 */
#include "host/real_time.h"

#include <algorithm>
#include <cmath>

#include "machine/timer.h"
#include "machine/timer_chip.h"

namespace host {
namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

uint64_t catchUpClocks(std::chrono::steady_clock::time_point start, uint64_t given) {
    const auto due = uint64_t(secondsSince(start) * machine::kTimerClockHz);
    if (due <= given) return given;
    // The total is worked out from `start` each time, so a fraction of a clock cut off now falls
    // due later instead of being lost.
    machine::advanceTime(due - given);
    return due;
}

int millisecondsUntilTick(std::chrono::steady_clock::time_point start, uint64_t ticks) {
    const double next = double(ticks + 1) / machine::kTicksPerSecond;
    double wait = (next - secondsSince(start)) * 1000.0;
    // A program's timer handler at a faster rate than the tick: its next
    // interrupt first, so its animation runs at that rate, not in bursts.
    if (const uint64_t clocks = machine::clocksToProgramTimerInterrupt())
        wait = std::min(wait, double(clocks) * 1000.0 / machine::kTimerClockHz);
    // Rounded up so that the wait does not end short of the tick: 4.2 ms left gives 5, an overdue
    // tick gives 1.
    return std::clamp(int(std::ceil(wait)), 1, 60);
}

double withinTickTarget(uint64_t ticks) {
    const uint32_t tick = machine::ticks();
    const double spent = double(machine::microseconds() - machine::tickStartMicroseconds(tick)) / 1e6;
    return double(ticks) / machine::kTicksPerSecond + spent;
}

int millisecondsUntil(std::chrono::steady_clock::time_point start, double target) {
    const double wait = (target - secondsSince(start)) * 1000.0;
    // A target further off than 60 ms gives 60, so the caller has to ask again.
    return wait <= 0 ? 0 : std::clamp(int(std::ceil(wait)), 1, 60);
}

}  // namespace host
