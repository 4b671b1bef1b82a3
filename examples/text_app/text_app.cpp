// A text-mode application on Lumora's framework: a menu bar, a status
// line, windows holding a view of our own, a dialog whose data comes back
// in a record, and a message box.
#include <cstdio>
#include <cstring>

#include <lumora/tv.h>

// Our commands; 100 and up are free for programs.
const ushort cmNewGreeting = 100;
const ushort cmAbout = 101;

// A view that draws one line of text in the middle of its area.  Views
// draw themselves whenever the framework asks: everything shown comes
// from the view's own data.
class TGreetingView : public TView {
public:
    TGreetingView(const TRect& bounds, const char* name) : TView(bounds) {
        growMode = gfGrowHiX | gfGrowHiY;
        std::snprintf(text, sizeof text, "Hello, %s!", name);
    }

    void draw() override {
        const ushort color = getColor(1);
        for (short y = 0; y < size.y; ++y) {
            TDrawBuffer b;
            b.moveChar(0, ' ', color, size.x);
            if (y == size.y / 2) {
                const int x = (size.x - int(std::strlen(text))) / 2;
                b.moveStr(ushort(x > 0 ? x : 0), text, color);
            }
            writeLine(0, y, size.x, 1, b);
        }
    }

private:
    char text[64];
};

class TTextApp : public TApplication {
public:
    TTextApp() : TProgInit(&TTextApp::initStatusLine, &TTextApp::initMenuBar, &TProgram::initDeskTop) {}

    void handleEvent(TEvent& event) override {
        TApplication::handleEvent(event);
        if (event.what != evCommand) return;
        switch (event.message.command) {
        case cmNewGreeting:
            newGreeting();
            break;
        case cmAbout:
            messageBox("\3A text-mode application\n\3built on Lumora", mfInformation | mfOKButton);
            break;
        default:
            return;
        }
        clearEvent(event);
    }

    static TMenuBar* initMenuBar(TRect r) {
        r.b.y = r.a.y + 1;
        return new TMenuBar(r,
            *new TSubMenu("~F~ile", kbAltF) +
                *new TMenuItem("~N~ew greeting...", cmNewGreeting, kbF2, hcNoContext, "F2") +
                newLine() +
                *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt-X") +
            *new TSubMenu("~H~elp", kbAltH) +
                *new TMenuItem("~A~bout", cmAbout, kbNoKey, hcNoContext));
    }

    static TStatusLine* initStatusLine(TRect r) {
        r.a.y = r.b.y - 1;
        return new TStatusLine(r,
            *new TStatusDef(0, 0xFFFF) +
                *new TStatusItem("~F2~ New", kbF2, cmNewGreeting) +
                *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                *new TStatusItem(0, kbF10, cmMenu) +
                *new TStatusItem(0, kbAltF3, cmClose));
    }

private:
    // Asks for a name in a dialog, then opens a window greeting it.
    void newGreeting() {
        struct { char name[32]; } data = {"world"};
        auto* d = new TDialog(TRect(0, 0, 40, 8), "New greeting");
        d->options |= ofCentered;
        auto* name = new TInputLine(TRect(3, 3, 37, 4), sizeof data.name);
        d->insert(name);
        d->insert(new TLabel(TRect(2, 2, 20, 3), "~N~ame", name));
        d->insert(new TButton(TRect(17, 5, 27, 7), "O~K~", cmOK, bfDefault));
        d->insert(new TButton(TRect(28, 5, 38, 7), "Cancel", cmCancel, bfNormal));
        d->selectNext(False);
        if (executeDialog(d, &data) != cmOK) return;

        static short number = 0;
        auto* w = new TWindow(TRect(0, 0, 36, 9), "Greeting", ++number);
        w->options |= ofTileable;
        TRect inside = w->getExtent();
        inside.grow(-1, -1);
        w->insert(new TGreetingView(inside, data.name));
        w->moveTo(short(2 + 3 * (number % 8)), short(1 + number % 8));
        deskTop->insert(w);
    }
};

// The program's main, as a program of the framework has it: the emulated
// PC and its window (or the runner) start when the application is built,
// and end with the program.
int main() {
    TTextApp app;
    app.run();
    app.shutDown();
    return 0;
}
