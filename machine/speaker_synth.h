// The speaker's signal as sound: 16-bit samples at a given rate, each the
// signal's mean over the sample's span of machine time (worked out
// exactly, so a tone above half the rate thins out instead of folding
// back), through the high-pass a speaker's cone is: a steady level dies
// away to silence and a toggle of port 61h is a click.  A listener's
// changes go in (change), samples come out up to a moment of machine time
// (renderUntil) or a given number at a time (render, for an audio device).
// The same changes always give the same samples.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "machine/speaker_wave.h"

namespace machine {

class SpeakerSynth {
public:
    // The first sample is the one machine time `start` falls in.
    explicit SpeakerSynth(uint32_t sampleRate, uint64_t start = 0);

    // As SpeakerListener::speakerChanged; a change before the next sample
    // (one that came late) takes effect at that sample.
    void change(uint64_t at, const SpeakerWave& wave);
    // The samples that end by machine time `until`, appended to `out`.
    void renderUntil(uint64_t until, std::vector<int16_t>& out);
    // The next `count` samples.
    void render(int16_t* out, size_t count);
    // Leaves out the samples before machine time `time` (a device that
    // fell behind catches up), as if they had been rendered.
    void skipTo(uint64_t time);

    // Machine time at which the next sample begins.
    uint64_t cursorTime() const;
    uint32_t sampleRate() const { return rate_; }
    // Nothing sounds and nothing is foretold: every sample from here is 0
    // until the next change.
    bool silent() const;

    static constexpr double kAmplitude = 16000.0;

private:
    struct Change {
        uint64_t at;  // in units of 1/rate clocks
        SpeakerWave wave;
    };
    int16_t nextSample();
    int64_t highUnits(uint64_t u) const;  // time high from the wave's origin to u, in units

    uint32_t rate_;
    uint64_t sample_;  // index of the next sample: it spans [sample_ * C, (sample_ + 1) * C) units
    SpeakerWave wave_;
    std::deque<Change> pending_;
    double lastMean_ = 0.0;
    double filtered_ = 0.0;
};

}  // namespace machine
