// bench-links: lumora_host
// A command's flood of output in the window's shell against the same
// command on a bare pseudo-terminal whose reader throws the output away:
// `seq 1 3000000` (21 MB, three million lines, each one scroll) through
// the window (SDL's dummy driver, so no display is needed) should take at
// most twice the bare terminal's time.  And while such a flood runs, the
// window still takes keys: Ctrl+C typed during `seq` without end stops it.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "host/window.h"
#include "machine/dos.h"
#include "machine/machine.h"
#include "machine/vga.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kFlood = "seq 1 3000000";

// The bare terminal: the command as the shell runs it, the master read in
// large pieces and dropped, to the hang-up.
void BM_SeqOnBareTerminal(benchmark::State& state) {
    for (auto _ : state) {
        int master = -1;
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 25;
        const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", kFlood, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid < 0) {
            state.SkipWithError("forkpty failed");
            return;
        }
        static char chunk[1 << 16];
        size_t total = 0;
        for (;;) {
            const ssize_t n = ::read(master, chunk, sizeof chunk);
            if (n > 0) total += size_t(n);
            else if (!(n < 0 && errno == EINTR)) break;  // EIO: the child's side closed
        }
        ::close(master);
        int status = 0;
        ::waitpid(pid, &status, 0);
        state.counters["bytes"] = double(total);
    }
}
BENCHMARK(BM_SeqOnBareTerminal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

bool openWindow(host::Window& window, benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    if (!machine::reset(machine::Settings{}, &error) || !window.open(&error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    machine::setHost(&window);
    return true;
}

void BM_SeqInTheWindow(benchmark::State& state) {
    host::Window window;
    if (!openWindow(window, state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(machine::system(kFlood));
    machine::setHost(nullptr);
    // The screen's end: the last number above the cursor's empty line.
    const uint16_t* cells = machine::textMemory();
    std::string above;
    for (int column = 0; column < 7; ++column) above += char(cells[23 * 80 + column] & 0xFF);
    if (above != "3000000") state.SkipWithError(("the screen ends with \"" + above + "\"").c_str());
}
BENCHMARK(BM_SeqInTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Ctrl+C pressed 0.5 s into a flood without end: the time from the key
// event to system() returning.
void BM_CtrlCDuringFlood(benchmark::State& state) {
    host::Window window;
    if (!openWindow(window, state)) return;
    double worstMs = 0;
    for (auto _ : state) {
        std::atomic<int64_t> pressedAt{0};
        std::thread presser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            SDL_Event event{};
            event.type = SDL_KEYDOWN;
            event.key.type = SDL_KEYDOWN;
            event.key.state = SDL_PRESSED;
            event.key.keysym.scancode = SDL_SCANCODE_C;
            event.key.keysym.sym = SDLK_c;
            event.key.keysym.mod = KMOD_LCTRL;
            pressedAt = Clock::now().time_since_epoch().count();
            SDL_PushEvent(&event);
        });
        const int status = machine::system("seq 1 1000000000000");
        const auto ended = Clock::now().time_since_epoch().count();
        presser.join();
        const double ms = double(ended - pressedAt.load()) / 1e6;
        if (ms > worstMs) worstMs = ms;
        state.SetIterationTime(ms / 1000);
        if (status != 130) state.SkipWithError(("the command ended with " + std::to_string(status)).c_str());
    }
    machine::setHost(nullptr);
    state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_CtrlCDuringFlood)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
