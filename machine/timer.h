// The 18.2065 Hz system timer and the C library clock derived from it.
#pragma once
#include <cstdint>

namespace machine {

constexpr double kTicksPerSecond = 1193182.0 / 65536.0;  // 18.2065

// Ticks since reset, as stored at 0040:006C.
uint32_t ticks();
// The host moves time on: real time in the window, virtual in the runner.
// A tick is 65536 clocks of the timer chip (timer_chip.h).
void advanceTicks(uint32_t count);

// The machine's time in timer clocks (1193182 a second) since reset: what
// the timer chip counts and the speaker sounds on.  Every 65536 clocks
// passed count one tick at 0040:006C.
uint64_t machineTime();
void advanceTime(uint64_t clocks);
// Timer clocks from the time hosts have given to channel 0's next
// interrupt while a program's handler takes it (a game that sped the timer
// up), so that a host waiting in real time wakes for it; 0 when no
// program handler does.
uint64_t clocksToProgramTimerInterrupt();

// The C library's clock(): milliseconds since start, stepping with the
// ticks (about 18.2 changes a second, steps of 54 or 55).
long clock();

// Machine time finer than a tick, in microseconds since reset: the start of
// the current tick plus what the program has spent of it since (its waits
// shorter than a tick, the cost of its polls).  Spent time belongs to the
// tick it was spent in: when the tick count changes, in whatever way, it
// starts again at the new tick's start.  Nothing here reads a host clock,
// so under the runner it is as deterministic as the ticks.
uint64_t microseconds();
// Start of tick `tick` in microseconds (tick * 65536 / 1193182 s, rounded down).
uint64_t tickStartMicroseconds(uint32_t tick);
// Spends up to `us` of the current tick; returns what did not fit because
// the tick ended (the caller then lets the host move time on).
uint32_t spendWithinTick(uint32_t us);

}  // namespace machine
