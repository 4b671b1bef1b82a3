// bench-links: lumora_machine
// A full 80x30 screen of 16-row glyph cells drawn the way the program draws
// text: write mode 2 with read mode 1, per glyph row bit mask = font byte
// and a read-modify-write of the foreground, bit mask = complement and one
// of the background.
#include <benchmark/benchmark.h>

#include <string>

#include "machine/bios.h"
#include "machine/machine.h"
#include "machine/ports.h"
#include "machine/registers.h"
#include "machine/vga.h"

namespace {

constexpr int kColumns = 80, kRows = 30, kHeight = 16;

void drawCell(const uint8_t* font, int column, int row, uint8_t ch, uint8_t fg, uint8_t bg) {
    machine::outpw(0x3CE, 0x0A05);  // write mode 2, read mode 1
    machine::outpw(0x3CE, 0x0003);  // replace
    machine::outpw(0x3CE, 0x0007);  // colour don't care: reads give FFh
    const uint8_t* glyph = font + ch * kHeight;
    uint32_t offset = static_cast<uint32_t>(row * kHeight * 80 + column);
    for (int y = 0; y < kHeight; ++y, offset += 80) {
        machine::outpw(0x3CE, static_cast<uint16_t>(0x08 | glyph[y] << 8));
        benchmark::DoNotOptimize(machine::vgaRead(offset));
        machine::vgaWrite(offset, fg);
        machine::outpw(0x3CE, static_cast<uint16_t>(0x08 | static_cast<uint8_t>(~glyph[y]) << 8));
        benchmark::DoNotOptimize(machine::vgaRead(offset));
        machine::vgaWrite(offset, bg);
    }
    machine::outpw(0x3CE, 0xFF08);
    machine::outpw(0x3CE, 0x0005);
    machine::outpw(0x3CE, 0x0003);
    machine::outpw(0x3CE, 0x0F07);
}

void BM_GlyphCellsFullScreen(benchmark::State& state) {
    std::string error;
    if (!machine::reset(machine::Settings{}, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    machine::REGS r{};
    r.x.ax = 0x0012;
    machine::int86(0x10, &r, &r);
    const uint8_t* font = static_cast<const uint8_t*>(machine::getvect(0x43));
    unsigned frame = 0;
    for (auto _ : state) {
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                drawCell(font, column, row, static_cast<uint8_t>(row * kColumns + column + frame),
                         static_cast<uint8_t>((column + frame) & 15), static_cast<uint8_t>(row & 15));
        ++frame;
    }
    state.counters["per_cell"] = benchmark::Counter(kColumns * kRows, benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_GlyphCellsFullScreen);

}  // namespace

BENCHMARK_MAIN();
