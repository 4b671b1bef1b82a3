// A graphics-mode application on Lumora: a TGraphApp with a menu, windows
// holding a graphic view that paints with the BGI, a dialog that changes
// what the views paint, and the switch between graphics and text mode.
//
//   graphics_app [T] [BGI folder]    T: start in text mode
#include <cctype>

#include <lumora/tv.h>

const ushort cmNewDrawing = 100;
const ushort cmFillPattern = 101;
const ushort cmGraphMode = 102;
const ushort cmTextMode = 103;

// The fill pattern chosen in the dialog: the radio buttons' data record.
ushort patternChoice = 0;
const int patterns[] = {SOLID_FILL, HATCH_FILL, CLOSE_DOT_FILL};

// A view that paints itself with the BGI.  The rules of painting:
// - paint() draws everything, every time, from the view's own data, in
//   view pixels (0, 0 is the view's top-left pixel);
// - it sets every kernel setting it relies on (colours, fill, text): those
//   are global and other views change them;
// - it draws with TGraphView's own calls (bar, fillellipse, outtextxy,
//   ...), which repeat each call for every visible part of the view, so
//   the windows in front stay whole.
class TDrawing : public TGraphView {
public:
    explicit TDrawing(const TRect& bounds) : TGraphView(bounds) { growMode = gfGrowHiX | gfGrowHiY; }

    void paint() override {
        const TPixelRect p(TPoint{0, 0}, TPoint{size.x, size.y});
        const short w = p.right, h = p.bottom;
        clear();
        setcolor(WHITE);
        setfillstyle(patterns[patternChoice], LIGHTBLUE);
        bar3d(short(w / 8), short(h / 3), short(w / 2), short(h - 8), 8, 1);
        setfillstyle(patterns[patternChoice], LIGHTRED);
        fillellipse(short(3 * w / 4), short(2 * h / 3), short(w / 6), short(h / 4));
        setcolor(YELLOW);
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
        settextjustify(CENTER_TEXT, TOP_TEXT);
        outtextxy(short(w / 2), 2, "Lumora");
    }
};

class TGraphicsApp : public TGraphApp {
public:
    TGraphicsApp(ushort mode, const char* bgiFolder)
        : TProgInit(&TGraphicsApp::initStatusLine, &TGraphicsApp::initMenuBar, &TGraphicsApp::initDeskTop),
          TGraphApp(mode, bgiFolder) {
        modeCommands();
        newDrawing();
    }

    void handleEvent(TEvent& event) override {
        TGraphApp::handleEvent(event);
        if (event.what != evCommand) return;
        switch (event.message.command) {
        case cmNewDrawing:
            newDrawing();
            break;
        case cmFillPattern:
            choosePattern();
            break;
        case cmGraphMode:
            setScreenMode(smGraphics);
            modeCommands();
            break;
        case cmTextMode:
            setScreenMode(smCO80);
            modeCommands();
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
                *new TMenuItem("~N~ew drawing", cmNewDrawing, kbF2, hcNoContext, "F2") +
                *new TMenuItem("~F~ill pattern...", cmFillPattern, kbNoKey, hcNoContext) +
                newLine() +
                *new TMenuItem("~G~raphics mode", cmGraphMode, kbNoKey, hcNoContext) +
                *new TMenuItem("~T~ext mode", cmTextMode, kbNoKey, hcNoContext) +
                newLine() +
                *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt-X"));
    }

    static TStatusLine* initStatusLine(TRect r) {
        r.a.y = r.b.y - 1;
        return new TStatusLine(r,
            *new TStatusDef(0, 0xFFFF) +
                *new TStatusItem("~F2~ New", kbF2, cmNewDrawing) +
                *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                *new TStatusItem(0, kbF10, cmMenu) +
                *new TStatusItem(0, kbAltF3, cmClose));
    }

    // Graphic views need groups without a draw buffer all the way up:
    // a buffered group would write its cached cells over their pictures.
    static TDeskTop* initDeskTop(TRect r) {
        TDeskTop* d = TProgram::initDeskTop(r);
        if (d != nullptr) d->options &= ~ofBuffered;
        return d;
    }

private:
    void newDrawing() {
        static short number = 0;
        auto* w = new TWindow(TRect(0, 0, 40, 14), "Drawing", ++number);
        w->options &= ~ofBuffered;
        TRect inside = w->getExtent();
        inside.grow(-1, -1);
        w->insert(new TDrawing(inside));
        w->moveTo(short(4 * (number % 6)), short(2 * (number % 6)));
        deskTop->insert(w);
    }

    void choosePattern() {
        auto* d = new TDialog(TRect(0, 0, 34, 10), "Fill pattern");
        d->options |= ofCentered;
        d->insert(new TRadioButtons(TRect(3, 2, 31, 5),
            newSItem("~S~olid", newSItem("~H~atched", newSItem("~D~otted", nullptr)))));
        d->insert(new TButton(TRect(8, 7, 18, 9), "O~K~", cmOK, bfDefault));
        d->insert(new TButton(TRect(19, 7, 31, 9), "Cancel", cmCancel, bfNormal));
        d->selectNext(False);
        ushort choice = patternChoice;
        if (executeDialog(d, &choice) == cmOK) {
            patternChoice = choice;
            deskTop->redraw();  // every drawing paints again with the new pattern
        }
    }

    // Only the mode not in force can be chosen.
    void modeCommands() {
        if (graphicsMode != 0) {
            disableCommand(cmGraphMode);
            enableCommand(cmTextMode);
        } else {
            enableCommand(cmGraphMode);
            disableCommand(cmTextMode);
        }
    }
};

int graphicsApp(int argc, char** argv) {
    int next = 1;
    ushort mode = smGraphics;
    if (argc > next && std::toupper(static_cast<unsigned char>(argv[next][0])) == 'T' && argv[next][1] == 0) {
        mode = smCO80;
        ++next;
    }
    TGraphicsApp app(mode, argc > next ? argv[next] : nullptr);
    app.run();
    return 0;  // the application's destructor leaves graphics mode
}

int main(int argc, char** argv) { return host::run(argc, argv, graphicsApp); }
