// bench-links: lumora_bgi lumora_machine
// The kernel's costly primitives on the 640x480 screen, in ns per call.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bgi/graphics.h"
#include "machine/machine.h"

namespace {

// Each benchmark calls this before its timed loop, and the library may call a benchmark function
// several times to settle its iteration count. The static flag therefore keeps machine reset and
// initgraph to one run per process. Colours, fill style, text settings and screen contents carry
// over from one benchmark to the next. A failure here ends the whole process, not just one
// benchmark.
void startGraphics() {
    static bool started = false;
    if (started) return;
    std::string error;
    if (!machine::reset(machine::Settings{}, &error)) {
        std::fprintf(stderr, "machine reset failed: %s\n", error.c_str());
        std::exit(1);
    }
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, LUMORA_DATA_DIR);
    // graphresult also clears the stored error, so the later check after settextstyle does not see
    // one from start-up.
    if (graphresult() != grOk) std::exit(1);
    started = true;
}

void BM_FillellipseRadius100(benchmark::State& state) {
    startGraphics();
    setfillstyle(SOLID_FILL, LIGHTBLUE);
    for (auto _ : state) fillellipse(320, 240, 100, 100);
}
BENCHMARK(BM_FillellipseRadius100);

void BM_Pieslice(benchmark::State& state) {
    startGraphics();
    setfillstyle(SOLID_FILL, YELLOW);
    for (auto _ : state) pieslice(320, 240, 45, 145, 100);
}
BENCHMARK(BM_Pieslice);

void BM_Bar3d(benchmark::State& state) {
    startGraphics();
    setfillstyle(SOLID_FILL, LIGHTGREEN);
    for (auto _ : state) bar3d(200, 150, 300, 400, 10, 1);
}
BENCHMARK(BM_Bar3d);

void BM_OuttextxyStrokedSize6(benchmark::State& state) {
    startGraphics();
    settextstyle(GOTHIC_FONT, HORIZ_DIR, 6);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    // Asked before the loop, because a font that failed to load would leave something other than
    // the stroked text being timed.
    if (graphresult() != grOk) {
        state.SkipWithError("GOTH.CHR not found");
        return;
    }
    for (auto _ : state) outtextxy(320, 240, "A Test");
}
BENCHMARK(BM_OuttextxyStrokedSize6);

void BM_BarFullScreen(benchmark::State& state) {
    startGraphics();
    setfillstyle(SOLID_FILL, LIGHTGREEN);
    for (auto _ : state) bar(0, 0, 639, 479);
}
BENCHMARK(BM_BarFullScreen);

// 100-pixel lines: x0, y0, x1, y1.
void BM_Line(benchmark::State& state, int x0, int y0, int x1, int y1) {
    startGraphics();
    setcolor(WHITE);
    for (auto _ : state) line(x0, y0, x1, y1);
}
// Both end points are drawn, so 100 to 199 is 100 pixels.
BENCHMARK_CAPTURE(BM_Line, diagonal, 100, 100, 199, 199);
BENCHMARK_CAPTURE(BM_Line, horizontal, 100, 100, 199, 100);
BENCHMARK_CAPTURE(BM_Line, vertical, 100, 100, 100, 199);

// Lines of `range(0)` pixels, steep (diagonal) and shallow (2:1).
void BM_LineLength(benchmark::State& state) {
    startGraphics();
    setcolor(WHITE);
    // The end point is drawn too, so n is one less than the pixel count: 10 pixels give n = 9, a
    // line from 10 to 19, and the shallow one drops n / 2 = 4 rows.
    const int n = int(state.range(0)) - 1;
    const bool shallow = state.range(1) != 0;
    for (auto _ : state) line(10, 10, 10 + n, 10 + (shallow ? n / 2 : n));
    // A rate divides the pixels drawn by the time; inverting it gives time per pixel.
    state.counters["per_pixel"] = benchmark::Counter(double(state.iterations()) * (n + 1),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LineLength)->ArgsProduct({{10, 100, 400}, {0, 1}})->ArgNames({"pixels", "shallow"});

void BM_CircleRadius(benchmark::State& state) {
    startGraphics();
    setcolor(YELLOW);
    const int r = int(state.range(0));
    for (auto _ : state) circle(320, 240, r);
}
BENCHMARK(BM_CircleRadius)->Arg(10)->Arg(50)->Arg(200);

void BM_ArcAndEllipse(benchmark::State& state) {
    startGraphics();
    setcolor(LIGHTCYAN);
    // One iteration is both curves, so the reported time is their sum.
    for (auto _ : state) {
        arc(320, 240, 30, 250, 100);
        ellipse(320, 240, 0, 360, 150, 80);
    }
}
BENCHMARK(BM_ArcAndEllipse);

void BM_Getpixel(benchmark::State& state) {
    startGraphics();
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(getpixel(x, 240));
        // The mask wraps x from 511 to 0, keeping it on the 640-pixel row without a branch.
        x = (x + 1) & 511;
    }
}
BENCHMARK(BM_Getpixel);

void BM_CircleRadius100(benchmark::State& state) {
    startGraphics();
    setcolor(YELLOW);
    for (auto _ : state) circle(320, 240, 100);
}
BENCHMARK(BM_CircleRadius100);

// A flood fill of a square of side `range(0)` in the middle of the screen,
// and of the whole screen (0), alternating colours so that each call
// repaints; one with a dot every 4 pixels each way (obstacles, 1).
void BM_FloodFill(benchmark::State& state) {
    startGraphics();
    setviewport(0, 0, 639, 479, 1);
    // White pixels left by earlier benchmarks would act as borders for the fill.
    cleardevice();
    const int side = static_cast<int>(state.range(0));
    const bool dots = state.range(1) != 0;
    if (side > 0) {
        setcolor(WHITE);
        // The outline lies one pixel outside the square: side 32 draws it at x 303 and 336,
        // leaving 304 to 335, 32 pixels, to fill.
        rectangle(320 - side / 2 - 1, 240 - side / 2 - 1, 320 + side / 2, 240 + side / 2);
    }
    // Dots fall on coordinates 2, 6, 10 and so on, so the seed at 320, 240, both multiples of 4,
    // never lands on one.
    if (dots)
        for (int y = 2; y < 480; y += 4)
            for (int x = 2; x < 640; x += 4) putpixel(x, y, WHITE);
    int colour = 0;
    for (auto _ : state) {
        // The colours cycle 1, 2, 3, 4, so neighbouring calls differ and none equals the white
        // border.
        setfillstyle(SOLID_FILL, 1 + (colour++ & 3));
        floodfill(320, 240, WHITE);
    }
    state.counters["pixels"] = side > 0 ? side * side : 640 * 480;
    cleardevice();
}
BENCHMARK(BM_FloodFill)->Args({0, 0})->Args({0, 1})->Args({32, 0})->Args({128, 0})->Args({256, 0})->Args({400, 0});

void BM_Putpixel(benchmark::State& state) {
    startGraphics();
    int x = 0;
    for (auto _ : state) {
        putpixel(x, 240, WHITE);
        x = (x + 1) & 511;
    }
}
BENCHMARK(BM_Putpixel);

}  // namespace

BENCHMARK_MAIN();
