#include "host/speaker_audio.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>

#include "machine/program_heap.h"
#include "machine/timer.h"
#include "machine/timer_chip.h"

namespace host {
namespace {

constexpr int kWantedRate = 48000;
// 256 samples: a buffer of 5.3 ms, asked for every 5.3 ms, well inside
// the 30 ms a key's beep may take to be heard.
constexpr int kWantedSamples = 256;

// The sound libraries under SDL (ALSA's above all) write their own lines
// to stderr when there is no device; Lumora says it in one line instead,
// so stderr is put aside while the device is looked for.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SpeakerAudio::SpeakerAudio(std::function<uint64_t()> now) : now_(std::move(now)) {}

SpeakerAudio::~SpeakerAudio() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SpeakerAudio::open(std::string* error) {
    tried_ = true;
    if (device_ != 0) return true;
    const QuietStderr quiet;
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            *error = SDL_GetError();
            return false;
        }
        subsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kWantedSamples;
    want.callback = &SpeakerAudio::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (id == 0) {
        *error = SDL_GetError();
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        rate_ = uint32_t(have.freq);
        samples_ = have.samples;
        synth_.emplace(rate_, now_());
        synth_->change(machine::machineTime(), machine::speakerWave());
    }
    device_ = id;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SpeakerAudio::speakerChanged(uint64_t at, const machine::SpeakerWave& wave) {
    const machine::HostAllocations hostWork;  // not the program's memory
    if (!tried_) {
        std::string error;
        if (!open(&error)) {
            std::fprintf(stderr, "lumora: no sound: %s\n", error.empty() ? "no audio device" : error.c_str());
            return;
        }
    }
    std::lock_guard lock(mutex_);
    if (synth_) synth_->change(at, wave);
}

void SpeakerAudio::setTap(Tap tap) {
    std::lock_guard lock(mutex_);
    tap_ = std::move(tap);
}

void SpeakerAudio::fill(void* self, uint8_t* stream, int bytes) {
    static_cast<SpeakerAudio*>(self)->fill(reinterpret_cast<int16_t*>(stream), size_t(bytes) / 2);
}

void SpeakerAudio::fill(int16_t* out, size_t count) {
    std::lock_guard lock(mutex_);
    // The buffer is the span of machine time that ends now; one that fell
    // more than half a buffer behind (the device's clock is not the
    // window's) catches up rather than sounding ever later.
    const uint64_t span = uint64_t(count) * machine::kTimerClockHz / rate_;
    const uint64_t now = now_();
    const uint64_t from = now > span ? now - span : 0;
    if (synth_->cursorTime() + span / 2 < from) synth_->skipTo(from);
    synth_->render(out, count);
    if (tap_) tap_(out, count);
}

}  // namespace host
