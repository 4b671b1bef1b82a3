// bench-links: lumora_classic_runtime lumora_host
// What a classic program's polling and waiting cost.
//  - kbhit1000: 1000 kbhit() calls with no key: host time per 1000 (the
//    benchmark's time) and machine time (counter machine_us, which must
//    stay below a tick, 54925 us).
//  - delay10x100: 100 delay(10) on virtual time: counter machine_ms (1000)
//    and error_percent (within 1).
//  - kbhitLoopInWindow: while (!kbhit()); in the SDL window (the dummy
//    video driver when no display is set) for two seconds of real time:
//    counter cpu_percent, the share of one core it keeps busy (at most 5).
#define LUMORA_NO_CLASSIC_MAIN
#include <conio.h>
#include <dos.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include <time.h>

#include "host/window.h"
#include "machine/machine.h"
#include "machine/timer.h"

namespace {

// Virtual time: an idle poll moves one tick on, as the runner's waits do.
class TickingHost : public machine::Host {
public:
    void poll(bool idle) override {
        if (idle) machine::advanceTicks(1);
    }
    void keepAlive() override {}
    bool quitRequested() const override { return false; }
};

bool resetMachine(benchmark::State& state) {
    std::string error;
    if (machine::reset(machine::Settings{}, &error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void kbhit1000(benchmark::State& state) {
    if (!resetMachine(state)) return;
    TickingHost host;
    machine::setHost(&host);
    double machineMicros = 0;
    for (auto _ : state) {
        machine::advanceTicks(1);  // a fresh tick for each round
        const uint64_t start = machine::microseconds();
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(kbhit());
        machineMicros += static_cast<double>(machine::microseconds() - start);
    }
    machine::setHost(nullptr);
    state.counters["machine_us"] = machineMicros / static_cast<double>(state.iterations());
}

void delay10x100(benchmark::State& state) {
    if (!resetMachine(state)) return;
    TickingHost host;
    machine::setHost(&host);
    double machineMs = 0;
    for (auto _ : state) {
        const uint64_t start = machine::microseconds();
        for (int i = 0; i < 100; ++i) delay(10);
        machineMs = static_cast<double>(machine::microseconds() - start) / 1000.0;
    }
    machine::setHost(nullptr);
    state.counters["machine_ms"] = machineMs;
    state.counters["error_percent"] = std::fabs(machineMs - 1000.0) / 10.0;
}

void kbhitLoopInWindow(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (!resetMachine(state)) return;
    host::Window window;
    std::string error;
    if (!window.open(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    machine::setHost(&window);
    double cpuShare = 0;
    for (auto _ : state) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        const double cpuBefore = processCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < end) benchmark::DoNotOptimize(kbhit());
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        cpuShare = (processCpuSeconds() - cpuBefore) / wall;
    }
    machine::setHost(nullptr);
    state.counters["cpu_percent"] = cpuShare * 100.0;
}

}  // namespace

BENCHMARK(kbhit1000);
BENCHMARK(delay10x100);
BENCHMARK(kbhitLoopInWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
