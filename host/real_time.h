// The machine's timer on real time, for the interactive hosts: the ticks
// due since the host started are given to the machine as they fall due.
#pragma once
#include <chrono>
#include <cstdint>

namespace host {

// Gives the machine the ticks due since `start` beyond the `given` ones;
// returns the count given now.
uint64_t catchUpTicks(std::chrono::steady_clock::time_point start, uint64_t given);

// Milliseconds until the tick after `given` falls due, 1 to 60: how long
// an idle poll may wait for input.
int millisecondsUntilTick(std::chrono::steady_clock::time_point start, uint64_t given);

}  // namespace host
