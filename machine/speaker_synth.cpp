// Time is counted in units of 1/rate timer clocks, so that both a sample's
// span (C units, C the timer's clock rate) and any clock (rate units) are
// whole numbers and the signal's integral over a sample is exact.
#include "machine/speaker_synth.h"

#include <algorithm>
#include <cmath>

#include "machine/timer_chip.h"

namespace machine {
namespace {

constexpr uint64_t kClock = kTimerClockHz;
// The high-pass's pole: about 35 Hz, below what so small a cone gives out.
constexpr double kPole = 0.995;
// Below this the filter's output is taken as silence.
constexpr double kQuiet = 0.25 / SpeakerSynth::kAmplitude;

}  // namespace

SpeakerSynth::SpeakerSynth(uint32_t sampleRate, uint64_t start)
    : rate_(sampleRate == 0 ? 1 : sampleRate), sample_(start * rate_ / kClock) {}

uint64_t SpeakerSynth::cursorTime() const { return (sample_ * kClock + rate_ - 1) / rate_; }

bool SpeakerSynth::silent() const {
    return pending_.empty() && wave_.kind == SpeakerWave::Kind::Steady && filtered_ == 0.0;
}

void SpeakerSynth::change(uint64_t at, const SpeakerWave& wave) {
    const uint64_t cursor = sample_ * kClock;
    const uint64_t units = std::max(at * rate_, cursor);
    while (!pending_.empty() && pending_.back().at >= units) pending_.pop_back();
    if (units == cursor && pending_.empty()) {
        wave_ = wave;
        return;
    }
    pending_.push_back({units, wave});
}

int64_t SpeakerSynth::highUnits(uint64_t u) const {
    switch (wave_.kind) {
    case SpeakerWave::Kind::Steady: return wave_.level ? static_cast<int64_t>(u) : 0;
    case SpeakerWave::Kind::Step: {
        const uint64_t at = wave_.at * rate_;
        if (wave_.level) return static_cast<int64_t>(std::min(u, at));
        return u > at ? static_cast<int64_t>(u - at) : 0;
    }
    case SpeakerWave::Kind::Square: {
        const uint64_t origin = wave_.at * rate_;
        if (u < origin) return -static_cast<int64_t>(origin - u);  // high before its first period
        const uint64_t d = u - origin;
        const uint64_t period = uint64_t(wave_.period) * rate_;
        const uint64_t high = uint64_t(wave_.high) * rate_;
        return static_cast<int64_t>(d / period * high + std::min(d % period, high));
    }
    }
    return 0;
}

int16_t SpeakerSynth::nextSample() {
    uint64_t pos = sample_ * kClock;
    const uint64_t end = pos + kClock;
    ++sample_;
    int64_t high = 0;
    while (pos < end) {
        while (!pending_.empty() && pending_.front().at <= pos) {
            wave_ = pending_.front().wave;
            pending_.pop_front();
        }
        const uint64_t stop = pending_.empty() ? end : std::min(end, pending_.front().at);
        high += highUnits(stop) - highUnits(pos);
        pos = stop;
    }
    const double mean = double(high) / double(kClock);
    filtered_ = mean - lastMean_ + kPole * filtered_;
    lastMean_ = mean;
    if (std::fabs(filtered_) < kQuiet && wave_.kind == SpeakerWave::Kind::Steady && pending_.empty()) filtered_ = 0.0;
    const double v = std::clamp(std::round(filtered_ * kAmplitude), -32767.0, 32767.0);
    return static_cast<int16_t>(v);
}

void SpeakerSynth::render(int16_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (silent()) {
            std::fill(out + i, out + count, int16_t{0});
            sample_ += count - i;
            return;
        }
        out[i] = nextSample();
    }
}

void SpeakerSynth::renderUntil(uint64_t until, std::vector<int16_t>& out) {
    const uint64_t last = until * rate_ / kClock;  // samples before this one end by `until`
    if (last <= sample_) return;
    const size_t count = static_cast<size_t>(last - sample_);
    const size_t first = out.size();
    out.resize(first + count);
    render(out.data() + first, count);
}

void SpeakerSynth::skipTo(uint64_t time) {
    const uint64_t target = time * rate_ / kClock;
    if (target <= sample_) return;
    const uint64_t units = target * kClock;
    while (!pending_.empty() && pending_.front().at <= units) {
        wave_ = pending_.front().wave;
        pending_.pop_front();
    }
    sample_ = target;
    // The level there is the new resting level of the cone.
    lastMean_ = wave_.levelAt(time) ? 1.0 : 0.0;
    filtered_ = 0.0;
}

}  // namespace machine
