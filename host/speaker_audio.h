// The speaker through SDL's audio, for the window.  The device is opened
// at the first change of the speaker's signal (a program that never
// sounds opens none); when it cannot be, one line on stderr says so and
// the program goes on silent.  SDL's audio thread asks for each buffer as
// the device needs it and gets the signal of the span of machine time
// that ends at that moment, so a change reaches the next buffer asked for.
#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "machine/speaker.h"
#include "machine/speaker_synth.h"

namespace host {

class SpeakerAudio : public machine::SpeakerListener {
public:
    // `now` gives the machine time of this moment, from any thread (the
    // window's clock: machine time follows it at every poll).
    explicit SpeakerAudio(std::function<uint64_t()> now);
    SpeakerAudio(const SpeakerAudio&) = delete;
    SpeakerAudio& operator=(const SpeakerAudio&) = delete;
    ~SpeakerAudio() override;

    void speakerChanged(uint64_t at, const machine::SpeakerWave& wave) override;

    // Opens the device now; false with `error` set when there is none.
    bool open(std::string* error);
    bool opened() const { return device_ != 0; }
    // Samples a second and per buffer the device was opened with.
    uint32_t sampleRate() const { return rate_; }
    uint32_t bufferSamples() const { return samples_; }

    // For measurements: called on the audio thread with every buffer as
    // it is handed to SDL.
    using Tap = std::function<void(const int16_t* samples, size_t count)>;
    void setTap(Tap tap);

private:
    static void fill(void* self, uint8_t* stream, int bytes);
    void fill(int16_t* out, size_t count);

    std::function<uint64_t()> now_;
    std::mutex mutex_;  // the synth and the tap, shared with the audio thread
    std::optional<machine::SpeakerSynth> synth_;
    Tap tap_;
    uint32_t device_ = 0;
    uint32_t rate_ = 0;
    uint32_t samples_ = 0;
    bool tried_ = false;
    bool subsystem_ = false;
};

}  // namespace host
