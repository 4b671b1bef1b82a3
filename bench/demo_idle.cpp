// bench-links: lumora_demo lumora_machine
// The CPU the demonstration costs while nobody touches it.  In the window
// the program wakes once per timer tick (the host sleeps until input or the
// next tick), so one idle cycle of the run loop (the mouse and keyboard
// polls finding nothing, then the idle hook with its status-line update and
// animation pass) times 18.2 cycles a second is its load.  The counter
// cpu_percent is that share of one core; the window's own presenting is not
// in it.
#include <benchmark/benchmark.h>

#include <string>

#include <time.h>

#include "demo/demo_app.h"
#include "machine/machine.h"
#include "machine/timer.h"

namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void idleCycle(benchmark::State& state) {
    std::string error;
    if (!machine::reset(machine::Settings{}, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    machine::setHost(nullptr);  // polls return at once: only the program's own work is timed
    TDemoApp* app = new TDemoApp(static_cast<ushort>(state.range(0)), nullptr);
    TEvent event;
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        machine::advanceTicks(1);  // the tick the window woke up for
        app->getEvent(event);
        benchmark::DoNotOptimize(event.what);
    }
    const double perCycle = (processCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
    if (event.what != evNothing) state.SkipWithError("an idle cycle produced an event");
    delete app;
    state.counters["cpu_percent"] = perCycle * machine::kTicksPerSecond * 100.0;
}

}  // namespace

BENCHMARK(idleCycle)->Arg(0x2000)->ArgName("graphics");
BENCHMARK(idleCycle)->Arg(3)->ArgName("text");
BENCHMARK_MAIN();
