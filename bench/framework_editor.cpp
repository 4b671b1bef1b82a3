// bench-links: lumora_app lumora_graphview lumora_display lumora_framework lumora_mouse lumora_bgi lumora_machine
// The editor on a 16 MiB text: opening the file, and a character typed in
// its middle with the view redrawn.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/graph_app.h"
#include "framework/editors/editor.h"
#include "machine/machine.h"

namespace {

class EditorBenchApp : public TGraphApp {
public:
    EditorBenchApp()
        : TProgInit(&TApplication::initStatusLine, &TApplication::initMenuBar, &TApplication::initDeskTop),
          TGraphApp(smCO80, LUMORA_DATA_DIR) {}
};

// A machine of 64 MiB (LUMORA_MEMORY=64M) in text mode, and the file.
struct EditorScene {
    EditorScene() {
        machine::Settings settings;
        settings.memorySize = 64u << 20;
        std::string error;
        if (!machine::reset(settings, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        app = std::make_unique<EditorBenchApp>();
        file = (std::filesystem::temp_directory_path() / "lumora-bench-16m.txt").string();
        if (!std::filesystem::exists(file) || std::filesystem::file_size(file) < (16u << 20)) {
            std::ofstream out(file, std::ios::binary);
            std::string line;
            for (size_t written = 0, n = 0; written < (16u << 20); written += line.size(), ++n) {
                line = "line " + std::to_string(n) + " of sixteen megabytes of text\r\n";
                out << line;
            }
        }
    }
    ~EditorScene() { app.reset(); }

    TEditWindow* open() {
        auto* w = new TEditWindow(app->deskTop->getExtent(), file.c_str(), 1);
        app->deskTop->insert(w);
        return w;
    }

    std::unique_ptr<EditorBenchApp> app;
    std::string file;
};

void BM_OpenSixteenMegabytes(benchmark::State& state) {
    EditorScene scene;
    for (auto _ : state) {
        TEditWindow* w = scene.open();
        benchmark::DoNotOptimize(w->editor->bufLen);
        state.PauseTiming();
        TObject::destroy(w);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSixteenMegabytes)->Unit(benchmark::kMillisecond);

// One character typed in the middle and the line redrawn, then taken away
// with Backspace (also redrawn): the figure is per character typed and
// deleted, both with their redraws.
void BM_TypeInTheMiddleOfSixteenMegabytes(benchmark::State& state) {
    EditorScene scene;
    TEditWindow* w = scene.open();
    TEditor* editor = w->editor;
    editor->setCurPtr(editor->lineStart(editor->bufLen / 2), 0);
    editor->trackCursor(True);
    const char c = 'x';
    for (auto _ : state) {
        editor->insertText(&c, 1, False);
        editor->deleteRange(editor->prevChar(editor->curPtr), editor->curPtr, True);
    }
    benchmark::DoNotOptimize(editor->bufLen);
}
BENCHMARK(BM_TypeInTheMiddleOfSixteenMegabytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
