// The PC speaker: port 61h's bit 0 is the gate of the timer's channel 2,
// bit 1 lets the channel's output through to the speaker, so the speaker's
// signal is bit 1 AND channel 2's output.  With bit 0 low (mode 3 then
// holds the output high) bit 1 alone moves the cone: the clicks programs
// make by toggling it.  Port 61h reads back bits 0-3 as written, bit 4
// flipping on every read (the refresh toggle loops wait on), bit 5 the
// channel's output.
//
// Whatever turns the signal into sound (the hosts' audio, the WAV file) is
// a listener: it hears of every change on the machine's time.
#pragma once
#include <cstdint>

#include "machine/speaker_wave.h"

namespace machine {

class SpeakerListener {
public:
    virtual ~SpeakerListener() = default;
    // From time `at` (timer clocks) on the signal is `wave`; this replaces
    // whatever an earlier call foretold for times from `at` on.  `at` is
    // never before the machine's time at the previous call.
    virtual void speakerChanged(uint64_t at, const SpeakerWave& wave) = 0;
};

void addSpeakerListener(SpeakerListener* listener);
void removeSpeakerListener(SpeakerListener* listener);

// The signal now.
SpeakerWave speakerWave();

// The BIOS's beep, for BEL on the console: channel 2 at 896 Hz (count
// 1331) through the speaker for 31/64 s of machine time, then port 61h as
// it was.  It does not wait: the program goes on while it sounds, and
// beeps asked for meanwhile follow one another.
void beep();

}  // namespace machine

namespace machine::detail {

void speakerPortOut(uint8_t value, uint64_t now);
uint8_t speakerPortIn(uint64_t now);
// Channel 2 was programmed (port 42h or 43h).
void speakerTimerChanged(uint64_t now);
// Machine time moved on to `now`.
void speakerTimePassed(uint64_t now);
void resetSpeaker();

}  // namespace machine::detail
