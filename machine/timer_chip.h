// The programmable interval timer, an 8254 at ports 40h-43h clocked at
// 1193182 Hz: three channels, each with its control word (read/write
// order, mode 0-5, binary or BCD), a count written and read a byte at a
// time, the counter latch command and the read-back command.  Channel 0's
// gate is always high (it drives the system tick, 18.2 Hz at its power-on
// count of 65536), channel 1's too (memory refresh, mode 2, count 18);
// channel 2's gate is bit 0 of port 61h and its output, with bit 1, makes
// the speaker's signal (speaker.h).
//
// The counters follow the machine's time (timer.h, machineTime), which
// moves only when the host moves it: two reads with no poll in between
// give the same count.
#pragma once
#include <cstdint>

#include "machine/speaker_wave.h"

namespace machine {

constexpr uint32_t kTimerClockHz = 1193182;

struct TimerChannelInfo {
    uint8_t mode = 0;       // 0-5 (6 and 7 read as 2 and 3)
    bool bcd = false;
    bool loaded = false;    // a count was written since the control word
    uint32_t period = 0;    // clocks a count of it lasts: 1-65536 (1-10000 in BCD)
};

// What a channel is programmed to, for those that pace things by it (the
// rate channel 0 ticks at is kTimerClockHz / period).
TimerChannelInfo timerChannel(int channel);

}  // namespace machine

namespace machine::detail {

// Ports 40h-43h; `now` is the machine's time in timer clocks.
void timerChipOut(uint16_t port, uint8_t value, uint64_t now);
uint8_t timerChipIn(uint16_t port, uint64_t now);
void setTimerGate(int channel, bool high, uint64_t now);
bool timerOutput(int channel, uint64_t now);
// A channel's output from `now` on; when a count written while it runs
// takes over at the end of the running period, that moment and the wave
// from then.
struct TimerOutputPlan {
    SpeakerWave now;
    bool changes = false;
    uint64_t changeAt = 0;
    SpeakerWave after;
};
TimerOutputPlan timerOutputPlan(int channel, uint64_t now);
// Power-on: what the BIOS leaves programmed (0: mode 3, 65536; 1: mode 2,
// 18; 2: mode 3, 1331 (its 896 Hz beep) with the gate low).
void resetTimerChip();

}  // namespace machine::detail
