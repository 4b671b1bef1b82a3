// bench-links: lumora_host lumora_classic_runtime lumora_machine
// How soon a tone is heard in the window: from sound() to the first sample
// of the tone in the buffer the window's audio hands to SDL, plus that
// buffer's length (the time it then takes to play).  Goal: at most 30 ms.
// The iteration time is that latency (manual time); the counters give the
// worst of the run and the device's buffer.  It measures the audio device
// SDL opens (SDL_AUDIODRIVER=dummy paces like a device without one); with
// none the benchmark says so and is skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#define LUMORA_NO_CLASSIC_MAIN  // the benchmark keeps its own main
#include "bgi/classic/dos.h"
#include "host/speaker_audio.h"
#include "machine/machine.h"
#include "machine/speaker.h"
#include "machine/timer.h"
#include "machine/timer_chip.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_SoundToFirstSample(benchmark::State& state) {
    std::string error;
    if (!machine::reset(machine::Settings{}, &error)) return state.SkipWithError(error.c_str());
    const Clock::time_point start = Clock::now();
    // The window's clock: machine time is real time since it opened.
    auto machineNow = [start] {
        return uint64_t(std::chrono::duration<double>(Clock::now() - start).count() * machine::kTimerClockHz);
    };
    host::SpeakerAudio audio(machineNow);
    if (!audio.open(&error)) return state.SkipWithError(("no audio device: " + error).c_str());
    machine::addSpeakerListener(&audio);

    std::mutex mutex;
    std::condition_variable heard;
    bool armed = false, found = false;
    Clock::time_point handed;
    audio.setTap([&](const int16_t* samples, size_t count) {
        std::lock_guard lock(mutex);
        if (!armed || found) return;
        if (std::any_of(samples, samples + count, [](int16_t s) { return s != 0; })) {
            found = true;
            handed = Clock::now();
            heard.notify_all();
        }
    });
    const double bufferSeconds = double(audio.bufferSamples()) / audio.sampleRate();
    double worst = 0;
    int round = 0;
    for (auto _ : state) {
        nosound();
        // The tone dies away; the pause's length varies, so that sound() comes
        // at every point of the device's cycle and not always at the same one.
        std::this_thread::sleep_for(std::chrono::microseconds(60000 + 733 * (round++ % 8)));
        machine::advanceTime(machineNow() - machine::machineTime());  // as the window's poll does
        Clock::time_point asked;
        {
            std::lock_guard lock(mutex);
            armed = true;
            found = false;
            asked = Clock::now();
        }
        sound(440);
        std::unique_lock lock(mutex);
        if (!heard.wait_for(lock, std::chrono::seconds(1), [&] { return found; })) {
            lock.unlock();
            machine::removeSpeakerListener(&audio);
            return state.SkipWithError("the audio device asked for no buffer within a second");
        }
        armed = false;
        const double latency = std::chrono::duration<double>(handed - asked).count() + bufferSeconds;
        worst = std::max(worst, latency);
        state.SetIterationTime(latency);
    }
    nosound();
    machine::removeSpeakerListener(&audio);
    state.counters["worst_ms"] = worst * 1000;
    state.counters["buffer_ms"] = bufferSeconds * 1000;
    state.counters["rate"] = audio.sampleRate();
}
BENCHMARK(BM_SoundToFirstSample)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
