// bench-links: lumora_display lumora_framework lumora_mouse lumora_bgi lumora_machine
// A whole 80 x 30 graphics screen handed to the line writer's output step
// row by row, as a full redraw does: every cell changed (each one a glyph
// draw), one row of 80 changed cells, and the same screen again (shadow
// compare only).  The pointer is hidden, as it is away from most rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/graphics_state.h"
#include "display/screen_output.h"
#include "framework/tv.h"
#include "machine/machine.h"

namespace {

constexpr short columns = 80;
constexpr short rows = 30;

std::vector<ushort> screenOf(uchar first, uchar attribute) {
    std::vector<ushort> cells(columns * rows);
    for (int i = 0; i < columns * rows; ++i) cells[i] = ushort(uchar(first + i % 64) | attribute << 8);
    return cells;
}

void enterVga() {
    std::string error;
    if (!machine::reset(machine::Settings{}, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    THWMouse::resume();
    if (enterGraphics(0, 0) != graphicsEntered) {
        std::fprintf(stderr, "cannot enter graphics mode\n");
        std::exit(1);
    }
}

void writeScreen(const std::vector<ushort>& cells) {
    for (short row = 0; row < rows; ++row)
        writeViewPiece(TScreen::screenBuffer, columns, row, 0, columns, cells.data() + row * columns, 0);
}

void countCells(benchmark::State& state) {
    state.counters["per_cell"] = benchmark::Counter(double(state.iterations()) * columns * rows,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ChangedScreen(benchmark::State& state) {
    enterVga();
    const std::vector<ushort> screens[2] = {screenOf('A', 0x1E), screenOf('a', 0x70)};
    int which = 0;
    for (auto _ : state) {
        writeScreen(screens[which]);
        which ^= 1;
    }
    countCells(state);
    leaveGraphicsToText();
}
BENCHMARK(BM_ChangedScreen)->Unit(benchmark::kMicrosecond);

void BM_UnchangedScreen(benchmark::State& state) {
    enterVga();
    const std::vector<ushort> screen = screenOf('A', 0x1E);
    writeScreen(screen);
    for (auto _ : state) writeScreen(screen);
    countCells(state);
    leaveGraphicsToText();
}
BENCHMARK(BM_UnchangedScreen)->Unit(benchmark::kMicrosecond);

void BM_ChangedRow(benchmark::State& state) {
    enterVga();
    const std::vector<ushort> screens[2] = {screenOf('A', 0x1E), screenOf('a', 0x70)};
    writeScreen(screens[0]);
    int which = 1;
    for (auto _ : state) {
        writeViewPiece(TScreen::screenBuffer, columns, 12, 0, columns, screens[which].data() + 12 * columns, 0);
        which ^= 1;
    }
    leaveGraphicsToText();
}
BENCHMARK(BM_ChangedRow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
