// A framework program as the era wrote it: Uses_ macros, <tv.h>, its own
// main, built on Lumora::Lumora with no language level of its own.
#define Uses_TApplication
#define Uses_TKeys
#define Uses_TRect
#define Uses_TMenuBar
#define Uses_TSubMenu
#define Uses_TMenuItem
#define Uses_TStatusLine
#define Uses_TStatusItem
#define Uses_TStatusDef
#include <tv.h>

class TSmallApp : public TApplication {
public:
    TSmallApp() : TProgInit(&TSmallApp::initStatusLine, &TSmallApp::initMenuBar, &TSmallApp::initDeskTop) {}

    static TMenuBar* initMenuBar(TRect r) {
        r.b.y = r.a.y + 1;
        return new TMenuBar(r, *new TSubMenu("~F~ile", kbAltF) +
                                   *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt-X"));
    }
    static TStatusLine* initStatusLine(TRect r) {
        r.a.y = r.b.y - 1;
        return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit));
    }
};

int main() {
    TSmallApp app;
    app.run();
    return 0;
}
