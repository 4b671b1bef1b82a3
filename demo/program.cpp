#include "demo/program.h"

#include <cctype>

#include "demo/demo_app.h"
#include "demo/demo_commands.h"
#include "display/graphics_state.h"

ushort startMode = smGraphics;
TDemoApp* demoApp = nullptr;

const char* readCommandLine(int argc, char** argv) {
    if (argc > 1 && std::toupper(static_cast<unsigned char>(argv[1][0])) == 'T')
        startMode = smCO80;
    return argc > 2 ? argv[2] : nullptr;
}

TDemoApp* startDemoApp(int argc, char** argv) {
    const char* path = readCommandLine(argc, argv);
    demoApp = new TDemoApp(startMode, path);
    // Both start enabled; the one for the mode already in force goes grey.
    if (graphicsMode == 0)
        TView::disableCommand(cmTextMode);
    else
        TView::disableCommand(cmGraphMode);
    return demoApp;
}

int lumoraMain(int argc, char** argv) {
    startDemoApp(argc, argv)->run();
    delete demoApp;  // its destructor leaves graphics mode
    return 0;
}
