// A framework program written the usual way, with its own main: nothing of
// Lumora's entry, linked with the package's target.  It shows its
// arguments in a window, quits on Alt-X and returns 40 + argc.  Given
// --version it prints and returns before it needs the machine; given
// --again it then runs a second application through host::run, which must
// find the machine running (the script goes on where it was).
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/tv.h"
#include "host/host.h"

class TArgsWindow : public TWindow {
public:
    TArgsWindow(int argc, char** argv)
        : TWindowInit(&TWindow::initFrame), TWindow(TRect(5, 3, 60, 10), "Arguments", 1) {
        std::string s = "argc " + std::to_string(argc) + ":";
        for (int i = 1; i < argc; i++) s += std::string(" ") + argv[i];
        insert(new TStaticText(TRect(2, 2, 53, 3), s.c_str()));
    }
};

class TOwnApp : public TApplication {
public:
    TOwnApp() : TProgInit(&TOwnApp::initStatusLine, &TOwnApp::initMenuBar, &TApplication::initDeskTop) {}
    static TMenuBar* initMenuBar(TRect r) {
        r.b.y = short(r.a.y + 1);
        return new TMenuBar(r, *new TSubMenu("~F~ile", kbAltF) + stdFileMenuItems());
    }
    static TStatusLine* initStatusLine(TRect r) {
        r.a.y = short(r.b.y - 1);
        return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                      *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) + stdStatusKeys());
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("own main 1.0");
        return 0;
    }
    {
        TOwnApp app;
        app.deskTop->insert(new TArgsWindow(argc, argv));
        app.run();
        app.shutDown();
    }
    if (argc > 1 && std::strcmp(argv[1], "--again") == 0) {
        return host::run(argc, argv, [](int, char**) {
            TOwnApp again;
            again.run();
            again.shutDown();
            return 7;
        });
    }
    return 40 + argc;
}
