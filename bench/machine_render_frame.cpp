// bench-links: lumora_machine
// Turning one 640x480 planar frame into pixels, and one 80x25 text frame.
#include <benchmark/benchmark.h>

#include <string>

#include "machine/machine.h"
#include "machine/registers.h"
#include "machine/vga.h"
#include "machine/video_state.h"

namespace {

// A failed reset marks the run as skipped and gives false; the callers then return before they
// touch video memory.
bool resetMachine(benchmark::State& state) {
    std::string error;
    if (machine::reset(machine::Settings{}, &error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

// Zeroed registers leave AH at 0, the BIOS function that sets the video mode, so only AL is filled
// in.
void setMode(uint8_t mode) {
    machine::REGS r{};
    r.h.al = mode;
    machine::int86(0x10, &r, &r);
}

void renderFrames(benchmark::State& state) {
    machine::Frame frame;
    for (auto _ : state) {
        machine::renderFrame(frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    // The 1 is multiplied by the iterations and divided by the time: 200 iterations in 0.5 s show
    // as 400 frames a second.
    state.counters["frames"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RenderPlanarFrame640x480(benchmark::State& state) {
    if (!resetMachine(state)) return;
    setMode(0x12);
    // Each plane gets its own step and start, so the four differ: byte 1 is 3, 21, 39 and 57 in
    // planes 0 to 3.
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 80 * 480; ++i) machine::vgaPlane(p)[i] = static_cast<uint8_t>(i * (p + 3) + p * 17);
    renderFrames(state);
}
BENCHMARK(BM_RenderPlanarFrame640x480);

// The same without AVX2, as a processor lacking it converts.
void BM_RenderPlanarFrame640x480Portable(benchmark::State& state) {
    // The flag is global to the process, so it is put back for the benchmarks that run after this
    // one.
    const bool wide = machine::detail::wideFrameConversion;
    machine::detail::wideFrameConversion = false;
    BM_RenderPlanarFrame640x480(state);
    machine::detail::wideFrameConversion = wide;
}
BENCHMARK(BM_RenderPlanarFrame640x480Portable);

// A frame kept up to date while 16 scan lines change between conversions.
void BM_ChangedLines16(benchmark::State& state) {
    if (!resetMachine(state)) return;
    setMode(0x12);
    machine::Frame frame;
    // An untimed first conversion takes in the mode change, which leaves the loop only its own 16
    // lines.
    machine::renderChangedLines(frame);
    int line = 0;
    for (auto _ : state) {
        for (int y = line; y < line + 16; ++y) machine::vgaWrite(static_cast<uint32_t>(y * 80 + y % 80), 0xFF);
        const machine::LineSpan lines = machine::renderChangedLines(frame);
        benchmark::DoNotOptimize(lines);
        // After 448 comes 0, so the last line written is 463, inside the 480.
        line = (line + 16) % 464;
    }
}
BENCHMARK(BM_ChangedLines16);

void BM_RenderTextFrame80x25(benchmark::State& state) {
    if (!resetMachine(state)) return;
    for (int i = 0; i < 80 * 25; ++i) machine::textMemory()[i] = static_cast<uint16_t>((i * 7) << 8 | (i & 0xFF));
    renderFrames(state);
}
BENCHMARK(BM_RenderTextFrame80x25);

}  // namespace

BENCHMARK_MAIN();
