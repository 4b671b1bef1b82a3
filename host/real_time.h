// The machine's time on real time, for the interactive hosts: the timer
// clocks due since the host started are given to the machine as they fall
// due (every 65536 of them a tick).
#pragma once
#include <chrono>
#include <cstdint>

namespace host {

// Gives the machine the timer clocks due since `start` beyond the
// `given` ones; returns the count given now.
uint64_t catchUpClocks(std::chrono::steady_clock::time_point start, uint64_t given);

// Milliseconds until the tick after `ticks` falls due, 1 to 60: how long
// an idle poll may wait for input.
int millisecondsUntilTick(std::chrono::steady_clock::time_point start, uint64_t ticks);

}  // namespace host
