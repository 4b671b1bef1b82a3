// bench-links: lumora_app lumora_graphview lumora_display lumora_framework lumora_mouse lumora_bgi lumora_machine
// The cost of painting a graphic view: the paint bracket alone (cell map,
// covered-cell walk, clip list, dirty marking) uncovered and under a stack
// of windows, and one filled bar repeated over the clip rectangles.
#include <benchmark/benchmark.h>

#include "bench/graph_app_scene.h"
#include "bgi/graphics.h"
#include "graphview/graph_view.h"

namespace {

// A graphic view of `view` cells in an unbuffered window of `window`.
struct ViewScene : AppScene {
    ViewScene(const TRect& window, const TRect& viewBounds) {
        auto* w = new TWindow(window, "Graphics", wnNoNumber);
        w->options &= ~ofBuffered;
        view = new TGraphView(viewBounds);
        w->insert(view);
        app->deskTop->insert(w);
    }
    // The clip rectangles of the paint under way.
    int clipRects() const {
        int nodes = 0;
        for (TClipRect* n = view->clipList; n != nullptr; n = n->next) ++nodes;
        return nodes;
    }
    TGraphView* view = nullptr;
};

// A 48 x 9 view in an unbuffered window, with `covering` windows in front.
struct Desktop : ViewScene {
    explicit Desktop(int covering) : ViewScene(TRect(0, 0, 50, 11), TRect(1, 1, 49, 10)) {
        for (int i = 0; i < covering; ++i)
            app->deskTop->insert(new TWindow(TRect(6 + 9 * i, 2 + 2 * (i % 3), 14 + 9 * i, 6 + 2 * (i % 3)), "W", wnNoNumber));
    }
};

void BM_PaintBracket(benchmark::State& state) {
    Desktop desktop(int(state.range(0)));
    int nodes = 0;
    for (auto _ : state) {
        desktop.view->beginPaint();
        nodes = desktop.clipRects();
        desktop.view->endPaint();
    }
    state.counters["clip_rects"] = nodes;
}
BENCHMARK(BM_PaintBracket)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_BarOverClipRects(benchmark::State& state) {
    Desktop desktop(int(state.range(0)));
    setfillstyle(SOLID_FILL, 12);
    desktop.view->beginPaint();
    for (auto _ : state) desktop.view->bar(0, 0, 383, 143);
    desktop.view->endPaint();
}
BENCHMARK(BM_BarOverClipRects)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

// A 608 x 384 view (76 x 24 cells) painted with 100 lines and 10 filled
// ellipses, under `range(0)` small windows scattered over it: the paint
// should grow with the pixels drawn and the clip rectangles, not with
// their product.
struct CoveredView : ViewScene {
    explicit CoveredView(int covering) : ViewScene(TRect(0, 0, 78, 26), TRect(1, 1, 77, 25)) {
        for (int i = 0; i < covering; ++i) {
            const int x = 2 + (i * 37) % 70, y = 2 + (i * 11) % 20;
            app->deskTop->insert(new TWindow(TRect(x, y, x + 4, y + 3), "", wnNoNumber));
        }
    }
};

void BM_LinesAndEllipsesUnderWindows(benchmark::State& state) {
    CoveredView covered(int(state.range(0)));
    int nodes = 0;
    for (auto _ : state) {
        covered.view->beginPaint();
        nodes = covered.clipRects();
        setcolor(WHITE);
        for (int i = 0; i < 100; ++i)
            covered.view->line(short((i * 53) % 608), short((i * 29) % 384), short((i * 97 + 300) % 608),
                               short((i * 61 + 100) % 384));
        setfillstyle(SOLID_FILL, LIGHTBLUE);
        for (int i = 0; i < 10; ++i) covered.view->fillellipse(short(60 + i * 55), short(80 + (i * 37) % 220), 30, 20);
        covered.view->endPaint();
    }
    state.counters["clip_rects"] = nodes;
}
BENCHMARK(BM_LinesAndEllipsesUnderWindows)->Arg(0)->Arg(10)->Arg(30)->Arg(90)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
