// A two-level signal from a moment on, as the timer's channel 2 and the
// speaker gate make it: steady, one step to the other level, or a square
// wave.  Times are in timer clocks (1193182 a second, timer_chip.h).
#pragma once
#include <cstdint>

namespace machine {

struct SpeakerWave {
    enum class Kind : uint8_t { Steady, Step, Square };
    Kind kind = Kind::Steady;
    bool level = false;  // Steady: the level; Step: the level before `at`
    uint64_t at = 0;     // Step: when the level turns; Square: a period's start
    uint32_t period = 0;  // Square: clocks a period lasts
    uint32_t high = 0;    // Square: clocks high at the start of each period

    static SpeakerWave steady(bool level) { return {Kind::Steady, level, 0, 0, 0}; }
    static SpeakerWave step(bool before, uint64_t at) { return {Kind::Step, before, at, 0, 0}; }
    static SpeakerWave square(uint64_t start, uint32_t period, uint32_t high) {
        return {Kind::Square, true, start, period, high};
    }
    bool operator==(const SpeakerWave&) const = default;

    // The level at time t.
    bool levelAt(uint64_t t) const {
        switch (kind) {
        case Kind::Steady: return level;
        case Kind::Step: return t < at ? level : !level;
        case Kind::Square: return t >= at ? (t - at) % period < high : true;
        }
        return level;
    }
    // The frequency a square wave sounds at, 0 for the others.
    double frequency() const { return kind == Kind::Square ? 1193182.0 / period : 0.0; }
};

}  // namespace machine
