// What every look of a classic program at its keyboard, mouse or clock
// shares: the machine time it costs and when it lets the host in.
#pragma once
#include <cstdint>

namespace classic {

// Machine time one look costs: 1000 of them stay within a tick.
constexpr uint32_t kLookMicroseconds = 50;

// True once the host asks the program to quit.
bool quitting();

// Spends one look's time.  Once the tick is spent, every 16th look gives
// the host an idle poll (the window sleeps until the next tick or input,
// the runner takes its next step); otherwise every 64th look a busy one
// (the window pumps its events).  So a loop that only polls moves time on
// without spinning a core.
void look();

// Lets `milliseconds` of machine time pass: within a tick the host sleeps
// to it (the window) or has nothing to do (virtual time); a tick's end
// waits for the host to move time on.  Returns early once quitting.
void wait(uint32_t milliseconds);

}  // namespace classic
