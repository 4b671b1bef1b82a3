// A file viewer as the era wrote it: Uses_ macros and <tv.h>; a scroller
// of its own over a collection of lines read from a file; a line length of
// its own named as the editors' is; windows moved and sized by mouse.
#define Uses_TApplication
#define Uses_TKeys
#define Uses_TRect
#define Uses_TWindow
#define Uses_TScroller
#define Uses_TScrollBar
#define Uses_TCollection
#define Uses_TFileDialog
#define Uses_TChDirDialog
#define Uses_TMenuBar
#define Uses_TSubMenu
#define Uses_TMenuItem
#define Uses_TStatusLine
#define Uses_TStatusItem
#define Uses_TStatusDef
#define Uses_TDeskTop
#define Uses_TDrawBuffer
#define Uses_TEvent
#define Uses_MsgBox
#include <tv.h>

#include <stdio.h>
#include <string.h>

// Command numbers from 100 to 255 are the range Turbo Vision leaves to programs for commands that
// can also be disabled.
const int cmOpenFile = 100, cmChangeFolder = 101;
const int maxLineLength = 256;

class TLineCollection : public TCollection
{
public:
    // The insertions in the viewer append, so an item's index is its line number in the file,
    // counted from 0.
    TLineCollection(short lim, short delta) : TCollection(lim, delta) {}
    // The items are plain character arrays from newStr, not objects, so they must be released with
    // delete[] on a char pointer. Destroying the collection passes each item through here.
    virtual void freeItem(void* p) { delete[] (char*)p; }
};

class TFileViewer : public TScroller
{
public:
    TFileViewer(const TRect& bounds, TScrollBar* h, TScrollBar* v, const char* fileName);
    // The viewer owns its lines, and the constructor creates the collection before anything can
    // fail, so this also holds for a viewer whose file did not open.
    ~TFileViewer() { destroy(lines); }
    virtual void draw();
    // A constructor cannot return a failure, so it leaves the result here. openFile reads it
    // before the window goes on the desktop.
    Boolean isValid;
    TLineCollection* lines;
};

TFileViewer::TFileViewer(const TRect& bounds, TScrollBar* h, TScrollBar* v,
                         const char* fileName)
    : TScroller(bounds, h, v), isValid(True)
{
    // The lower right corner follows the window's when it is resized, while the upper left one
    // stays put.
    growMode = gfGrowHiX | gfGrowHiY;
    lines = new TLineCollection(5, 5);
    FILE* f = fopen(fileName, "r");
    if (f == 0) {
        messageBox(mfError | mfOKButton, "Cannot open %s.", fileName);
        isValid = False;
        return;
    }
    char line[maxLineLength];
    int width = 0;
    // fgets stores at most 255 characters and a terminator, so a longer line becomes several
    // entries: one of 300 characters gives 255 and then 45. Only the last piece carries the
    // newline.
    while (fgets(line, sizeof line, f) != 0) {
        int n = strlen(line);
        if (n > 0 && line[n - 1] == '\n')
            line[--n] = 0;
        if (n > width)
            width = n;
        lines->insert(newStr(line));
    }
    fclose(f);
    // The scroll bars get their ranges from these limits less the view's size: a longest line of
    // 60 in a view 47 wide scrolls by up to 13 columns.
    setLimit(width, lines->getCount());
}

void TFileViewer::draw()
{
    ushort c = getColor(1);
    for (int i = 0; i < size.y; i++) {
        TDrawBuffer b;
        // Blanks go in first, so that the cells right of a short line, and whole rows below the
        // last line, don't keep what was drawn there before.
        b.moveChar(0, ' ', c, size.x);
        if (delta.y + i < lines->getCount()) {
            char s[maxLineLength];
            const char* p = (const char*)lines->at(delta.y + i);
            // A line scrolled wholly out to the left must show as empty, since p + delta.x would
            // point past its terminator. With delta.x at 2, "abcdef" is shown from "cdef".
            if ((int)strlen(p) > delta.x) {
                strncpy(s, p + delta.x, sizeof s - 1);
                s[sizeof s - 1] = 0;
            } else
                s[0] = 0;
            if ((int)strlen(s) > size.x)
                s[size.x] = 0;
            b.moveStr(0, s, c);
        }
        writeLine(0, i, size.x, 1, b);
    }
}

class TFileWindow : public TWindow
{
public:
    TFileWindow(const char* fileName);
    TFileViewer* viewer;
};

TFileWindow::TFileWindow(const char* fileName)
    : TWindowInit(&TFileWindow::initFrame),
      TWindow(TRect(1, 1, 50, 16), fileName, wnNoNumber)
{
    // Tile and Cascade on the Window menu arrange only windows with this option.
    options |= ofTileable;
    TRect r = getExtent();
    // The view leaves one cell free on each side for the frame, and the scroll bars lie on that
    // frame.
    r.grow(-1, -1);
    viewer = new TFileViewer(r, standardScrollBar(sbHorizontal | sbHandleKeyboard),
                             standardScrollBar(sbVertical | sbHandleKeyboard), fileName);
    insert(viewer);
}

class TViewApp : public TApplication
{
public:
    TViewApp() : TProgInit(&TViewApp::initStatusLine, &TViewApp::initMenuBar,
                           &TViewApp::initDeskTop) {}
    virtual void handleEvent(TEvent& event);
    static TMenuBar* initMenuBar(TRect r);
    static TStatusLine* initStatusLine(TRect r);
    void openFile(const char* name);
};

TMenuBar* TViewApp::initMenuBar(TRect r)
{
    // r comes in as the application's whole area and is cut down to its top row.
    r.b.y = r.a.y + 1;
    // Each + adds an item to the latest submenu, so the items up to Exit go under File and those
    // after the second TSubMenu under Window.
    return new TMenuBar(r,
        *new TSubMenu("~F~ile", kbAltF) +
            *new TMenuItem("~O~pen...", cmOpenFile, kbF3, hcNoContext, "F3") +
            *new TMenuItem("~C~hange dir...", cmChangeFolder, kbNoKey) +
            newLine() +
            *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt-X") +
        *new TSubMenu("~W~indow", kbAltW) +
            *new TMenuItem("~S~ize/Move", cmResize, kbCtrlF5, hcNoContext, "Ctrl-F5") +
            *new TMenuItem("~Z~oom", cmZoom, kbF5, hcNoContext, "F5") +
            *new TMenuItem("~T~ile", cmTile, kbNoKey) +
            *new TMenuItem("C~a~scade", cmCascade, kbNoKey) +
            *new TMenuItem("~C~lose", cmClose, kbAltF3, hcNoContext, "Alt-F3"));
}

TStatusLine* TViewApp::initStatusLine(TRect r)
{
    r.a.y = r.b.y - 1;
    return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
        *new TStatusItem("~F3~ Open", kbF3, cmOpenFile) +
        *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
        *new TStatusItem(0, kbCtrlF5, cmResize) +
        *new TStatusItem(0, kbF5, cmZoom));
}

void TViewApp::openFile(const char* name)
{
    // The file is read while the window is being built, so a failure has already been reported
    // when isValid is looked at. Destroying the window takes the viewer and its lines with it.
    TFileWindow* w = new TFileWindow(name);
    if (!w->viewer->isValid) {
        destroy(w);
        return;
    }
    deskTop->insert(validView(w));
}

void TViewApp::handleEvent(TEvent& event)
{
    // The base class goes first and clears what it handles, such as cmQuit, so only commands still
    // open reach the switch.
    TApplication::handleEvent(event);
    if (event.what != evCommand)
        return;
    switch (event.message.command) {
    case cmOpenFile: {
        TFileDialog* d = new TFileDialog("*.txt", "Open a file", "~N~ame", fdOpenButton, 100);
        // validView destroys a dialog that is not valid and returns 0, so d may be used and
        // destroyed only inside this branch.
        if (validView(d) != 0) {
            if (deskTop->execView(d) != cmCancel) {
                char name[MAXPATH];
                d->getFileName(name);
                openFile(name);
            }
            destroy(d);
        }
        break;
    }
    case cmChangeFolder: {
        TView* d = validView(new TChDirDialog(cdNormal, 101));
        if (d != 0) {
            // The dialog changes the folder itself when accepted, so its result is not needed.
            deskTop->execView(d);
            destroy(d);
        }
        break;
    }
    default:
        return;
    }
    clearEvent(event);
}

int main(int argc, char** argv)
{
    TViewApp app;
    // The desktop exists once app is constructed, so files can be opened before the event loop
    // starts.
    for (int i = 1; i < argc; i++)
        app.openFile(argv[i]);
    app.run();
    return 0;
}
