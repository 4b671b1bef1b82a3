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

// Milliseconds until the tick after `ticks` falls due (or a program's
// faster timer interrupt), 1 to 60: how long an idle poll may wait for input.
int millisecondsUntilTick(std::chrono::steady_clock::time_point start, uint64_t ticks);

// Where a wait shorter than a tick ends: the machine's time (its tick's
// start plus what the program spent of the tick), in seconds since the
// host started, `ticks` having been given.
double withinTickTarget(uint64_t ticks);

// Milliseconds until `target` seconds since `start`, 1 to 60, or 0 when
// real time is there.
int millisecondsUntil(std::chrono::steady_clock::time_point start, double target);

}  // namespace host
