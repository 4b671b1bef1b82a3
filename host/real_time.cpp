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
    machine::advanceTime(due - given);
    return due;
}

int millisecondsUntilTick(std::chrono::steady_clock::time_point start, uint64_t ticks) {
    const double next = double(ticks + 1) / machine::kTicksPerSecond;
    const double wait = (next - secondsSince(start)) * 1000.0;
    return std::clamp(int(std::ceil(wait)), 1, 60);
}

}  // namespace host
