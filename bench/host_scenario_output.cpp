// bench-links: lumora_host
// What each `text` and `snap` of a scenario costs: recognising a full
// 80 x 30 graphics screen of glyphs against the ROM font, and encoding a
// 640 x 480 frame as PNG.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/png_file.h"
#include "host/screen_text.h"
#include "machine/bios.h"
#include "machine/machine.h"
#include "machine/registers.h"
#include "machine/vga.h"

namespace {

// Mode 12h with every cell holding a glyph, white on blue, painted straight
// into the planes; codes cycle through all 256.
machine::Frame glyphScreen() {
    std::string error;
    if (!machine::reset(machine::Settings{}, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    machine::REGS r{};
    r.x.ax = 0x12;
    machine::int86(0x10, &r, &r);
    const uint8_t* font = machine::romFont(16);
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 80; ++column) {
            const uint8_t* glyph = font + ((row * 80 + column) & 0xFF) * 16;
            for (int y = 0; y < 16; ++y) {
                const size_t offset = size_t((row * 16 + y) * 80 + column);
                machine::vgaPlane(0)[offset] = 0xFF;  // blue everywhere, white glyph
                for (int plane = 1; plane < 4; ++plane) machine::vgaPlane(plane)[offset] = glyph[y];
            }
        }
    }
    machine::Frame frame;
    machine::renderFrame(frame);
    return frame;
}

void BM_ScreenTextOfAGraphicsScreen(benchmark::State& state) {
    const machine::Frame frame = glyphScreen();
    for (auto _ : state) benchmark::DoNotOptimize(host::screenText(frame));
    state.counters["time_per_cell"] = benchmark::Counter(
        double(state.iterations()) * 80 * 30, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScreenTextOfAGraphicsScreen)->Unit(benchmark::kMillisecond);

void BM_EncodePngOfAGraphicsScreen(benchmark::State& state) {
    const machine::Frame frame = glyphScreen();
    for (auto _ : state) benchmark::DoNotOptimize(host::encodePng(frame));
}
BENCHMARK(BM_EncodePngOfAGraphicsScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
