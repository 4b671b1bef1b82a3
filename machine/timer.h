// The 18.2065 Hz system timer and the C library clock derived from it.
#pragma once
#include <cstdint>

namespace machine {

constexpr double kTicksPerSecond = 1193182.0 / 65536.0;  // 18.2065

// Ticks since reset, as stored at 0040:006C.
uint32_t ticks();
// The host moves time on: real time in the window, virtual in the runner.
void advanceTicks(uint32_t count);

// The C library's clock(): milliseconds since start, stepping with the
// ticks (about 18.2 changes a second, steps of 54 or 55).
long clock();

}  // namespace machine
