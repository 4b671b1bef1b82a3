// bench-links: lumora_demo lumora_host util
// The terminal host's costs: the bytes of a full screen of changed cells
// in 16 colours (the goal: at most 30 KB), the time from a key's bytes to
// its update written (at most 2 ms), and the host's idle load on a real
// pseudo-terminal with the demonstration waiting (at most 0.1 % of a core,
// no output).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "demo/demo_app.h"
#include "host/bios_keys.h"
#include "host/terminal/input_decoder.h"
#include "host/terminal/screen_cells.h"
#include "host/terminal/screen_writer.h"
#include "host/terminal/terminal_host.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/shown_text.h"
#include "machine/timer.h"

namespace {

using namespace host::terminal;
using Clock = std::chrono::steady_clock;

bool resetMachine(benchmark::State& state) {
    std::string error;
    if (machine::reset(machine::Settings{}, &error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

// The terminal host's present, on a grid of the text screen's size.
struct Present {
    ScreenWriter writer;
    CellGrid grid;
    std::string out;
    void operator()() {
        if (grid.columns == 0) grid.resize(80, 25);
        drawTextScreen(grid, textPlacement(80, 25, 80, 25), ColourDepth::Ansi16, nullptr);
        out.clear();
        writer.update(grid, Cursor{}, out);
    }
};

// The demonstration's desktop, then a screen where every cell differs from
// the one before it in character and both colours: what the worst full
// update costs.
void BM_FullScreenBytes(benchmark::State& state) {
    if (!resetMachine(state)) return;
    machine::setHost(nullptr);
    auto* app = new TDemoApp(3, nullptr);
    size_t desktop = 0, worst = 0;
    for (auto _ : state) {
        Present present;
        present();
        desktop = present.out.size();
        uint16_t* text = machine::textMemory();
        for (int i = 0; i < 80 * 25; ++i) text[i] = uint16_t(((i * 7 + 1) % 16) << 12 | (i % 16) << 8 | (0xB0 + i % 48));
        present();
        worst = present.out.size();
        machine::reset(machine::Settings{}, nullptr);
        delete app;
        app = new TDemoApp(3, nullptr);
    }
    delete app;
    state.counters["desktop_bytes"] = double(desktop);
    state.counters["all_cells_changed_bytes"] = double(worst);
}
BENCHMARK(BM_FullScreenBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

// At the program's first idle poll after the key (the menu drawn), the
// update is made and written; then Esc closes the menu.
class KeyBenchHost : public machine::Host {
public:
    Present present;
    Clock::time_point keyAt, writtenAt;
    bool waiting = false;
    int devNull = open("/dev/null", O_WRONLY);
    ~KeyBenchHost() override { close(devNull); }
    void poll(bool idle) override {
        if (!idle || !waiting) return;
        present();
        (void)!write(devNull, present.out.data(), present.out.size());
        writtenAt = Clock::now();
        waiting = false;
        machine::pushKey(0x011B);
    }
    void keepAlive() override {}
    bool quitRequested() const override { return false; }
};

void BM_KeyToUpdateWritten(benchmark::State& state) {
    if (!resetMachine(state)) return;
    KeyBenchHost host;
    machine::setHost(&host);
    auto* app = new TDemoApp(3, nullptr);
    host.present();  // the desktop is on the terminal
    InputDecoder decoder;
    std::vector<InputEvent> events;
    for (auto _ : state) {
        host.keyAt = Clock::now();
        host.waiting = true;
        events.clear();
        decoder.feed("\x1b" "f", events);  // Alt+F
        for (const InputEvent& e : events) machine::pushKey(host::biosKeyCode(e.key, e.mods));
        TEvent event;
        app->getEvent(event);
        app->handleEvent(event);  // the menu opens, runs, closes on Esc
        state.SetIterationTime(std::chrono::duration<double>(host.writtenAt - host.keyAt).count());
        host.present();  // the menu's closing, untimed
    }
    delete app;
    machine::setHost(nullptr);
}
BENCHMARK(BM_KeyToUpdateWritten)->UseManualTime()->Unit(benchmark::kMicrosecond);

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

size_t drain(int fd) {
    size_t total = 0;
    char buffer[65536];
    for (;;) {
        struct pollfd p {fd, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) return total;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return total;
        total += size_t(n);
    }
}

// The demonstration in text mode waiting for input, its host the terminal
// on a pseudo-terminal nobody types into: CPU per real second, bytes sent.
void BM_IdleInATerminal(benchmark::State& state) {
    if (!resetMachine(state)) return;
    int master = -1, slave = -1;
    struct winsize ws {};
    ws.ws_col = 80;
    ws.ws_row = 25;
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    size_t idleBytes = 0;
    double cpu = 0, wall = 0;
    {
        TerminalHost host;
        std::string error;
        if (!host.open(slave, slave, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        machine::setHost(&host);
        auto* app = new TDemoApp(3, nullptr);
        TEvent event;
        // Settle: the first screen drawn and sent.
        for (int i = 0; i < 20; ++i) app->getEvent(event);
        drain(master);
        const double cpuBefore = processCpuSeconds();
        const auto wallBefore = Clock::now();
        for (auto _ : state) {
            app->getEvent(event);  // one idle cycle: the host waits for the next tick
            idleBytes += drain(master);
        }
        cpu = processCpuSeconds() - cpuBefore;
        wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
        delete app;
        machine::setHost(nullptr);
    }
    close(slave);
    close(master);
    state.counters["cpu_percent"] = wall > 0 ? cpu / wall * 100.0 : 0;
    state.counters["idle_output_bytes"] = double(idleBytes);
}
BENCHMARK(BM_IdleInATerminal)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
