// TProgram: the application group on the whole screen, its event source
// and its standard views.
#include "framework/program.h"

#include "framework/desktop.h"
#include "framework/event_queue.h"
#include "framework/keys.h"
#include "framework/memory/safety_pool.h"
#include "framework/menu.h"
#include "framework/screen.h"
#include "framework/status_line.h"
#include "framework/system_objects.h"
#include "framework/top_view.h"
#include "framework/window.h"
#include "machine/machine.h"
#include "mouse/hw_mouse.h"

// Set by the constructor before the standard views are created and cleared by the destructor only
// if it still points to that same program.
TProgram* TProgram::application = nullptr;
TStatusLine* TProgram::statusLine = nullptr;
TMenuBar* TProgram::menuBar = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
int TProgram::appPalette = apColor;
// Single slot filled by putEvent and emptied by the next getEvent.
TEvent TProgram::pending;

namespace {

// Where the program is in handing out the host's quit (quitFromHost).
struct QuitSequence {
    bool released = false;  // the held button went up
    bool escTurn = false;   // Esc and the ending take turns, Esc first
    unsigned turns = 0;     // events handed out since the quit
} quitting;

}  // namespace

// As a virtual base this runs before TGroup and the TProgram body, so the system objects have been
// started before TProgram reads the screen size for its bounds.
TProgInit::TProgInit(TStatusLine* (*cStatusLine)(TRect), TMenuBar* (*cMenuBar)(TRect),
                     TDeskTop* (*cDeskTop)(TRect))
    : createStatusLine(cStatusLine), createMenuBar(cMenuBar), createDeskTop(cDeskTop) {
    systemObjects::startUp();
}

// The standard views go in from back to front: desktop, status line, menu bar. A creator that is
// null or returns null just leaves that view out. initScreen is virtual, but during this
// constructor the TProgram version runs, so an override in a derived class is not reached from
// here.
TProgram::TProgram()
    : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop),
      TGroup(TRect(0, 0, TScreen::screenWidth, TScreen::screenHeight)) {
    application = this;
    pending.what = evNothing;
    quitting = {};
    initScreen();
    // The program has no owner to set these flags for it, so the state is assigned directly.
    state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    options = 0;
    // The group draws straight into the text screen's memory, which TScreen provides and the
    // program does not own.
    buffer = TScreen::screenBuffer;
    if (createDeskTop != nullptr && (deskTop = createDeskTop(getExtent())) != nullptr)
        insert(deskTop);
    if (createStatusLine != nullptr && (statusLine = createStatusLine(getExtent())) != nullptr)
        insert(statusLine);
    if (createMenuBar != nullptr && (menuBar = createMenuBar(getExtent())) != nullptr)
        insert(menuBar);
}

TProgram::~TProgram() {
    // The views go first, then the system objects.
    deleteSubViews();
    // The buffer is the screen's memory and not the group's own, so it is detached before the
    // TGroup destructor runs.
    buffer = nullptr;
    statusLine = nullptr;
    menuBar = nullptr;
    deskTop = nullptr;
    if (application == this) application = nullptr;
    TheTopView = nullptr;
    systemObjects::shutDown();
}

// The shared pointers are cleared before the group shuts its views down, so the null tests in
// getEvent and idle do not let a dying status line be used.
void TProgram::shutDown() {
    statusLine = nullptr;
    menuBar = nullptr;
    deskTop = nullptr;
    TGroup::shutDown();
}

// --- standard views ----------------------------------------------------------------

TStatusLine* TProgram::initStatusLine(TRect r) {
    // Keeps only the bottom row: on 25 rows the line covers y 24 up to, but not including, 25.
    r.a.y = short(r.b.y - 1);
    // The range 0 to 0xFFFF matches every help context. Each + appends an item to the definition
    // and returns it, so the items keep this order. The status line deletes the definition and its
    // items in its destructor.
    return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                  *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                  *new TStatusItem(nullptr, kbF10, cmMenu) +
                                  *new TStatusItem(nullptr, kbAltF3, cmClose) +
                                  *new TStatusItem(nullptr, kbF5, cmZoom) +
                                  *new TStatusItem(nullptr, kbCtrlF5, cmResize));
}

TMenuBar* TProgram::initMenuBar(TRect r) {
    r.b.y = short(r.a.y + 1);
    return new TMenuBar(r, static_cast<TMenu*>(nullptr));
}

TDeskTop* TProgram::initDeskTop(TRect r) {
    // Leaves the top row to the menu bar and the bottom row to the status line: on 25 rows the
    // desktop gets rows 1 to 23.
    r.a.y++;
    r.b.y--;
    return new TDeskTop(r);
}

// --- screen ------------------------------------------------------------------------

void TProgram::initScreen() {
    // The low byte is the BIOS mode, the rest are flags. Mode 0x0103 gives a 1 x 1 shadow and
    // apColor, mode 0x0002 a 2 x 1 shadow and apBlackWhite. Cells of the 8x8 font are about as
    // wide as they are high, so one column is enough there.
    if ((TScreen::screenMode & 0x00FF) != smMono) {
        shadowSize.x = (TScreen::screenMode & smFont8x8) != 0 ? 1 : 2;
        shadowSize.y = 1;
        showMarkers = False;
        appPalette = (TScreen::screenMode & 0x00FF) == smBW80 ? apBlackWhite : apColor;
    } else {
        shadowSize.x = 0;
        shadowSize.y = 0;
        showMarkers = True;
        appPalette = apMonochrome;
    }
}

// The order matters: setVideoMode refreshes TScreen's mode, size and buffer, which the steps after
// it read. The mouse pointer stays hidden until the new screen has been redrawn.
void TProgram::setScreenMode(ushort mode) {
    THWMouse::hide();
    TScreen::setVideoMode(mode);
    initScreen();
    buffer = TScreen::screenBuffer;
    // The limits are the last valid column and row, 79 and 49 on an 80 x 50 screen.
    THWMouse::setRange(ushort(TScreen::screenWidth - 1), ushort(TScreen::screenHeight - 1));
    changeBounds(TRect(0, 0, TScreen::screenWidth, TScreen::screenHeight));
    setState(sfExposed, False);
    setState(sfExposed, True);
    redraw();
    THWMouse::show();
}

// The palettes are built on the first call and then shared, so a write through the returned
// reference changes the colours for later callers too. The array order must match the values of
// apColor, apBlackWhite and apMonochrome.
TPalette& TProgram::getPalette() const {
    static TPalette color(cpAppColor, sizeof(cpAppColor) - 1);
    static TPalette blackWhite(cpAppBlackWhite, sizeof(cpAppBlackWhite) - 1);
    static TPalette monochrome(cpAppMonochrome, sizeof(cpAppMonochrome) - 1);
    static TPalette* palettes[] = {&color, &blackWhite, &monochrome};
    return *palettes[appPalette];
}

// --- events ------------------------------------------------------------------------

namespace {

Boolean viewHasMouse(TView* p, void* arg) {
    return p->containsMouse(*static_cast<TEvent*>(arg));
}

// Once the host has asked to quit (window closed, script ended) nothing is
// polled any more.  Loops that track the mouse wait for its release and the
// keyboard drag for a key, so a held button first goes up where the mouse
// was; then Esc (closing menus, undoing a keyboard drag, cancelling
// dialogs) takes turns with the end of the modal view or cmQuit.
bool quitFromHost(TProgram* app, TEvent& event) {
    machine::Host* host = machine::host();
    if (host == nullptr || !host->quitRequested()) return false;
    if (!quitting.released && TEventQueue::lastMouse.buttons != 0) {
        quitting.released = true;
        event.what = evMouseUp;
        event.mouse = TEventQueue::lastMouse;
        event.mouse.buttons = 0;
        event.mouse.eventFlags = 0;
        return true;
    }
    // A program that keeps refusing (a view whose valid() says no to every
    // cmQuit) would turn here forever without asking the host for input:
    // past a thousand turns each one is an idle poll too, so the host's own
    // patience with a program that does not quit applies.
    if (++quitting.turns > 1000) host->poll(true);
    quitting.escTurn = !quitting.escTurn;
    if (quitting.escTurn) {
        event.what = evKeyDown;
        event.keyDown.keyCode = kbEsc;
        event.keyDown.controlKeyState = 0;
        return true;
    }
    TView* top = app->TopView();
    if (top != nullptr && top != app && dynamic_cast<TGroup*>(top) != nullptr) {
        top->endModal(cmCancel);
        event.what = evNothing;
    } else {
        event.what = evCommand;
        event.message.command = cmQuit;
        event.message.infoPtr = nullptr;
    }
    return true;
}

}  // namespace

// Sources are asked in a fixed order: the pending event, the host's quit, the mouse, the keyboard.
// Only when all of them are empty does idle run.
void TProgram::getEvent(TEvent& event) {
    if (pending.what != evNothing) {
        event = pending;
        pending.what = evNothing;
    } else if (!quitFromHost(this, event)) {
        event.getMouseEvent();
        if (event.what == evNothing) {
            event.getKeyEvent();
            if (event.what == evNothing) idle();
        }
    }
    // The status line sees keys and its own mouse clicks before anyone else, even while another
    // view is modal. It may change a key into a command in place, and the caller then receives the
    // command.
    if (statusLine != nullptr) {
        // firstThat returns the first view under the mouse, so a click on a view covering the
        // status line is not taken from it.
        if ((event.what & evKeyDown) != 0 ||
            ((event.what & evMouseDown) != 0 &&
             firstThat(viewHasMouse, &event) == static_cast<TView*>(statusLine)))
            static_cast<TView*>(statusLine)->handleEvent(event);
    }
}

// There is no queue: a second call before the next getEvent overwrites the first event.
void TProgram::putEvent(TEvent& event) { pending = event; }

void TProgram::handleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        const char c = getAltChar(event.keyDown.keyCode);
        // Alt-1 to Alt-9 select a window by number; the number itself travels in the pointer
        // argument, so Alt-3 sends 3. The key is used up only if some view answered the broadcast.
        if (c >= '1' && c <= '9') {
            if (message(deskTop, evBroadcast, cmSelectWindowNum,
                        reinterpret_cast<void*>(static_cast<intptr_t>(c - '0'))) != nullptr)
                clearEvent(event);
        }
    }
    TGroup::handleEvent(event);
    // Checked after the group has handled the event, so a view can consume cmQuit first.
    if (event.what == evCommand && event.message.command == cmQuit) {
        endModal(cmQuit);
        clearEvent(event);
    }
}

void TProgram::idle() {
    if (statusLine != nullptr) statusLine->update();
    // Any number of command changes since the last idle call leads to a single broadcast.
    if (commandSetChanged) {
        message(this, evBroadcast, cmCommandSetChanged, nullptr);
        commandSetChanged = False;
    }
}

void TProgram::run() { execute(); }

// --- windows and dialogs -----------------------------------------------------------

Boolean TProgram::canMoveFocus() { return deskTop->valid(cmReleasedFocus); }

TView* TProgram::validView(TView* p) {
    if (p == nullptr) return nullptr;
    if (lowMemory()) {
        destroy(p);
        outOfMemory();
        return nullptr;
    }
    if (!p->valid(cmValid)) {
        destroy(p);
        return nullptr;
    }
    return p;
}

// Ownership passes in on every path: the window ends up in the desktop or is destroyed. The
// desktop must exist, since canMoveFocus uses it without a test.
TWindow* TProgram::insertWindow(TWindow* pWin) {
    if (validView(pWin) == nullptr) return nullptr;
    if (!canMoveFocus()) {
        destroy(pWin);
        return nullptr;
    }
    deskTop->insert(pWin);
    return pWin;
}
