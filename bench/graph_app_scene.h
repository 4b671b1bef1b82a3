// A freshly reset machine running a graphics-mode application with the
// build's fonts, for the benchmarks of the framework and graphic views.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/graph_app.h"
#include "machine/machine.h"

class BenchApp : public TGraphApp {
public:
    BenchApp()
        : TProgInit(&TApplication::initStatusLine, &TApplication::initMenuBar, &TApplication::initDeskTop),
          TGraphApp(smGraphics, LUMORA_DATA_DIR) {}
};

struct AppScene {
    AppScene() {
        std::string error;
        if (!machine::reset(machine::Settings{}, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        THWMouse::resume();
        app = std::make_unique<BenchApp>();
    }
    ~AppScene() {
        app.reset();
        THWMouse::suspend();
    }
    AppScene(const AppScene&) = delete;
    AppScene& operator=(const AppScene&) = delete;

    std::unique_ptr<BenchApp> app;
};
