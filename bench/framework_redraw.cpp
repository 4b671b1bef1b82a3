// bench-links: lumora_app lumora_graphview lumora_display lumora_framework lumora_mouse lumora_bgi lumora_machine
// How redraws grow with the number of windows on the desktop: the whole
// desktop redrawn with N windows tiled or scattered at random, with the
// windows' cell buffers (as the framework makes them) or without (as the
// demonstration does), and the top window moved by one cell.
#include <benchmark/benchmark.h>

#include <random>

#include "bench/graph_app_scene.h"

namespace {

enum Layout { kTiled = 0, kRandom = 1 };

struct Desktop : AppScene {
    Desktop(int windows, Layout layout, bool buffered) {
        std::mt19937 random(7);
        const TRect extent = app->deskTop->getExtent();
        for (int i = 0; i < windows; ++i) {
            TRect r(0, 0, 12, 6);
            if (layout == kRandom) {
                const int w = 8 + int(random() % 30), h = 4 + int(random() % 12);
                const int x = int(random() % unsigned(extent.b.x - 4)), y = int(random() % unsigned(extent.b.y - 2));
                r = TRect(x, y, x + w, y + h);
            }
            auto* window = new TWindow(r, "W", wnNoNumber);
            if (!buffered) window->options &= ~ofBuffered;
            app->deskTop->insert(window);
            top = window;
        }
        if (layout == kTiled) app->deskTop->tile(extent);
    }
    TWindow* top = nullptr;
};

void perWindow(benchmark::State& state, int windows) {
    state.counters["per_window"] =
        benchmark::Counter(double(state.iterations()) * windows, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Arguments: windows, layout (0 tiled, 1 random), buffered (1) or not (0).
void BM_DesktopRedraw(benchmark::State& state) {
    const int windows = int(state.range(0));
    Desktop desktop(windows, Layout(state.range(1)), state.range(2) != 0);
    for (auto _ : state) desktop.app->deskTop->redraw();
    perWindow(state, windows);
}
BENCHMARK(BM_DesktopRedraw)
    ->ArgsProduct({{16, 64, 128, 256}, {kTiled, kRandom}, {0, 1}})
    ->ArgNames({"windows", "random", "buffered"})
    ->Unit(benchmark::kMicrosecond);

// The top window one cell right, then back.
void BM_MoveTopWindow(benchmark::State& state) {
    const int windows = int(state.range(0));
    Desktop desktop(windows, Layout(state.range(1)), state.range(2) != 0);
    const TPoint at = desktop.top->origin;
    int step = 0;
    for (auto _ : state) desktop.top->moveTo(short(at.x + (++step & 1)), at.y);
}
BENCHMARK(BM_MoveTopWindow)
    ->ArgsProduct({{16, 64, 256}, {kTiled, kRandom}, {0, 1}})
    ->ArgNames({"windows", "random", "buffered"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
