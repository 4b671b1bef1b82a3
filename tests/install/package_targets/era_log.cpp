// An outline and a log as the era wrote them: Uses_ macros and <tv.h>; a
// tree of nodes that opens and closes; a terminal view written through
// otstream with the era's unqualified endl and hex; windows moved and sized
// from the keyboard.
#define Uses_TApplication
#define Uses_TKeys
#define Uses_TRect
#define Uses_TWindow
#define Uses_TOutline
#define Uses_TNode
#define Uses_TScrollBar
#define Uses_TTerminal
#define Uses_otstream
#define Uses_TMenuBar
#define Uses_TSubMenu
#define Uses_TMenuItem
#define Uses_TStatusLine
#define Uses_TStatusItem
#define Uses_TStatusDef
#define Uses_TDeskTop
#define Uses_TEvent
#include <tv.h>

#include <string.h>

const int cmLogHello = 100, cmAddNode = 101, cmCountNodes = 102;

// Set in the TTreeApp constructor and used unchecked by the outline and the menu commands, so
// nothing may write to it earlier.
static otstream* log;

class TProjectOutline : public TOutline
{
public:
    TProjectOutline(const TRect& r, TScrollBar* h, TScrollBar* v, TNode* root)
        : TOutline(r, h, v, root) {}
    virtual void selected(int i);
    virtual void focused(int i);
};

void TProjectOutline::selected(int i)
{
    TNode* n = getNode(i);
    *log << "selected " << getText(n) << " (" << i << ")" << endl;
}

void TProjectOutline::focused(int i)
{
    // The base class does the actual focusing; this override only adds the log line after it.
    TOutline::focused(i);
    TNode* n = getNode(i);
    if (n != 0)
        *log << "focus " << n->text << endl;
}

static TNode* projectTree()
{
    // A node takes its text, its first child, its next sibling and whether it is open, so siblings
    // are nested in the third argument. "levels" starts closed, hiding its two files.
    return new TNode("Project",
        new TNode("Sources",
            new TNode("main.cpp", 0,
            new TNode("view.cpp", 0,
            new TNode("view.h"))),
        new TNode("Data",
            new TNode("levels", new TNode("one.dat", 0, new TNode("two.dat")), 0, False),
        new TNode("README"))), 0);
}

class TTreeApp : public TApplication
{
public:
    TTreeApp();
    virtual void handleEvent(TEvent& event);
    static TMenuBar* initMenuBar(TRect r);
    static TStatusLine* initStatusLine(TRect r);
    TProjectOutline* outline;
    TTerminal* terminal;
};

// Node count and deepest level; static because the callback is given no pointer to data of the
// caller.
static int counts[2];

static Boolean countNode(TOutlineViewer*, TNode*, int level, int, long, ushort)
{
    counts[0]++;
    if (level > counts[1])
        counts[1] = level;
    // True would end firstThat at this node; False lets it visit the rest. With the tree as built
    // that gives 8 nodes and level 2, the root being level 0.
    return False;
}

// The base class gets this class's own menu and status line functions here, with the desktop one
// inherited.
TTreeApp::TTreeApp()
    : TProgInit(&TTreeApp::initStatusLine, &TTreeApp::initMenuBar, &TTreeApp::initDeskTop)
{
    TWindow* logWindow = new TWindow(TRect(40, 0, 80, 22), "Log", 2);
    TRect r = logWindow->getExtent();
    // Shrinks the window's 40 x 22 extent by one cell on each side, so the view lies inside the
    // frame.
    r.grow(-1, -1);
    // The terminal keeps its text in a buffer of 2048 bytes and drops the oldest lines when it is
    // full.
    terminal = new TTerminal(r, 0, logWindow->standardScrollBar(sbVertical | sbHandleKeyboard), 2048);
    logWindow->insert(terminal);
    deskTop->insert(logWindow);
    // Made before the outline, whose overrides write to it.
    log = new otstream(terminal);

    TWindow* w = new TWindow(TRect(0, 0, 38, 16), "Tree", 1);
    r = w->getExtent();
    r.grow(-1, -1);
    outline = new TProjectOutline(r, w->standardScrollBar(sbHorizontal),
                                  w->standardScrollBar(sbVertical), projectTree());
    w->insert(outline);
    deskTop->insert(w);
    *log << "started" << endl;
}

TMenuBar* TTreeApp::initMenuBar(TRect r)
{
    r.b.y = r.a.y + 1;
    return new TMenuBar(r, *new TSubMenu("~T~ree", kbAltT) +
        *new TMenuItem("~H~ello to the log", cmLogHello, kbF2, hcNoContext, "F2") +
        *new TMenuItem("~C~ount nodes", cmCountNodes, kbF4, hcNoContext, "F4") +
        *new TMenuItem("~N~ext window", cmNext, kbF6, hcNoContext, "F6") +
        *new TMenuItem("~M~ove", cmResize, kbCtrlF5, hcNoContext, "Ctrl-F5") +
        *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt-X"));
}

TStatusLine* TTreeApp::initStatusLine(TRect r)
{
    // Keeps only the bottom row of the area given.
    r.a.y = r.b.y - 1;
    return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
        *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
        *new TStatusItem("~F6~ Next", kbF6, cmNext) +
        *new TStatusItem(0, kbCtrlF5, cmResize));
}

void TTreeApp::handleEvent(TEvent& event)
{
    // The base class goes first and clears what it handles, so such events no longer pass the
    // command test below.
    TApplication::handleEvent(event);
    if (event.what != evCommand)
        return;
    switch (event.message.command) {
    case cmLogHello:
        for (int i = 1; i <= 3; i++)
            *log << "hello number " << i << ", hex " << hex << i * 255 << dec << endl;
        break;
    case cmCountNodes: {
        // countNode only adds up, so a second count without this reset would include the first.
        counts[0] = counts[1] = 0;
        outline->firstThat(countNode);
        *log << counts[0] << " shown, deepest level " << counts[1] << endl;
        break;
    }
    default:
        // Leaves an unknown command uncleared, unlike the handled ones, which reach clearEvent.
        return;
    }
    clearEvent(event);
}

int main()
{
    TTreeApp app;
    app.run();
    // The app still exists here, so the stream goes before the terminal it writes to.
    delete log;
    return 0;
}
