/*
 * Builds the application's menu bar, status line and desktop, answers the demonstration's commands
 * and steps its animations. Commands chosen from the menu or by key come back as events to
 * handleEvent, which opens a window, runs a dialog, changes the screen mode or starts a shell,
 * then passes the event on to TProgram. Between events idle walks a linked list threaded through
 * the animated objects themselves, at most once per clock change. addAnimated and removeAnimated
 * edit that same list, and a step may call the latter while the walk is under way.
 */
#include "demo/demo_app.h"

#include "demo/about_box.h"
#include "demo/demo_commands.h"
#include "demo/graphic_windows.h"
#include "demo/program.h"
#include "demo/progress_demo.h"
#include "demo/shape_dialog.h"
#include "display/graphics_state.h"
#include "machine/dos.h"
#include "machine/timer.h"

// TProgInit is a virtual base, so the most derived class constructs it, before TGraphApp; a class
// derived from this one would have to name the three functions again. Starting lastClock at the
// present clock delays the first animation pass until the clock changes.
TDemoApp::TDemoApp(ushort mode, const char* bgiPath)
    : TProgInit(&TDemoApp::initStatusLine, &TDemoApp::initMenuBar, &TDemoApp::initDeskTop),
      TGraphApp(mode, bgiPath),
      lastClock(machine::clock()) {}

// The windows outlive this part of the application: their moving views
// must find nothing left to unregister from.
TDemoApp::~TDemoApp() {
    animatedList = nullptr;
    // TImageView's destructor tests demoApp before it calls removeAnimated, so views destroyed
    // later skip the call. The comparison keeps a pointer to some other application intact.
    if (demoApp == this) demoApp = nullptr;
}

// Unbuffered: a buffered desktop flushes its cached cells over every
// graphic view painted while it was locked (a window being inserted, one
// being closed), and its cache would end the graphic views' clip walk.
TDeskTop* TDemoApp::initDeskTop(TRect r) {
    TDeskTop* d = TProgram::initDeskTop(r);
    if (d != nullptr) d->options &= ~ofBuffered;
    return d;
}

TStatusLine* TDemoApp::initStatusLine(TRect r) {
    // Keeps only the bottom row: for rows 0 to 25, a.y becomes 24.
    r.a.y = r.b.y - 1;
    // The range 0 to FFFFh makes this one definition serve every help context. Items with null
    // text show nothing but still turn their keys into commands.
    return new TStatusLine(r,
        *new TStatusDef(0, 0xFFFF) +
            *new TStatusItem(0, kbF10, cmMenu) +
            *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
            *new TStatusItem("~Alt-F3~ Close", kbAltF3, cmClose) +
            *new TStatusItem(0, kbF5, cmZoom) +
            *new TStatusItem("~F6~ NextWnd", kbF6, cmNext) +
            *new TStatusItem(0, kbCtrlF5, cmResize));
}

TMenuBar* TDemoApp::initMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    TSubMenu& file = *new TSubMenu("~F~ile", 0) +
        *new TMenuItem("Pop up graphics", cmPopGraphics, kbNoKey, hcNoContext) +
        *new TMenuItem("Pop up movement", cmPopMovement, kbNoKey, hcNoContext) +
        *new TMenuItem("Pop up bar chart", cmPopBarChart, kbNoKey, hcNoContext) +
        *new TMenuItem("Pop up pie chart", cmPopPieChart, kbNoKey, hcNoContext) +
        *new TMenuItem("Pop up text test", cmPopTextTest, kbNoKey, hcNoContext) +
        *new TMenuItem("Progress Bar & Wait Cursor demo", cmProgressDemo, kbNoKey, hcNoContext);
    // The mouse driver was probed before the application was built.
    if (TMouse::present())
        file + *new TMenuItem("Select cursor shape", cmCursorShape, kbNoKey, hcNoContext);
    // The + operator appends to the submenu in place, so its result can be dropped.
    file +
        newLine() +
        *new TMenuItem("~G~raphics mode", cmGraphMode, kbNoKey, hcNoContext) +
        *new TMenuItem("~T~ext mode", cmTextMode, kbNoKey, hcNoContext) +
        newLine() +
        *new TMenuItem("Shell to ~D~OS", ::cmDosShell, kbNoKey, hcNoContext) +
        newLine() +
        *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext);
    // Once Help is linked behind File, + adds items to the last submenu, which puts About under
    // Help. Everything meant for File must be added before this.
    return new TMenuBar(r, file + *new TSubMenu("~H~elp", 0) +
        *new TMenuItem("~A~bout", cmAbout, kbNoKey, hcNoContext));
}

void TDemoApp::handleEvent(TEvent& event) {
    // A new command outside firstDemoCommand to lastDemoCommand never reaches the switch, even
    // with a case of its own.
    if (event.what == evCommand && event.message.command >= firstDemoCommand &&
        event.message.command <= lastDemoCommand) {
        switch (event.message.command) {
        case cmGraphMode:
            switchToGraphics();
            break;
        case cmTextMode:
            switchToText();
            break;
        case ::cmDosShell:
            dosShell();
            break;
        case cmPopGraphics:
        case cmPopBarChart:
        case cmPopTextTest:
        case cmPopPieChart:
            // newGraphicWindow returns null for other commands, so these cases must match the four
            // it knows.
            deskTop->insert(newGraphicWindow(event.message.command));
            clearEvent(event);
            break;
        case cmPopMovement:
            popMovingGraphics(*this);
            clearEvent(event);
            break;
        case cmAbout:
            runAboutBox(*this);
            clearEvent(event);
            break;
        case cmProgressDemo:
            runProgressDemo(*this);
            clearEvent(event);
            break;
        case cmCursorShape:
            runShapeDialog(*this);
            clearEvent(event);
            break;
        default:
            break;
        }
    }
    // Deliberately TProgram's: TApplication would run its own shell on cmDosShell.
    TProgram::handleEvent(event);
}

void TDemoApp::switchToGraphics() {
    disableCommand(cmGraphMode);
    enableCommand(cmTextMode);
    setScreenMode(smGraphics);
    // graphicsMode still 0 means the change did not take place, so the two commands are swapped
    // back and the menu offers graphics mode again.
    if (graphicsMode == 0) {
        disableCommand(cmTextMode);
        enableCommand(cmGraphMode);
    }
}

void TDemoApp::switchToText() {
    disableCommand(cmTextMode);
    enableCommand(cmGraphMode);
    setScreenMode(smCO80);
}

void TDemoApp::dosShell() {
    // The screen is given up before the shell writes to it; after resume the views are drawn again
    // over what the shell left.
    suspend();
    machine::system("cls");
    machine::writeStdout("Type EXIT to return...");
    // No interpreter (COMSPEC set empty): a null command only asks whether there is one.
    machine::system(machine::getenv("COMSPEC"));
    resume();
    redraw();
}

void TDemoApp::idle() {
    TProgram::idle();
    const long now = machine::clock();
    // Any difference counts, and missed ticks are not made up: a clock going from 100 to 103 gives
    // one pass, not three.
    if (now == lastClock) return;
    lastClock = now;
    for (TAnimated* a = animatedList; a != nullptr;) {
        a->step();
        a = a->nextAnimated;  // read after the step: a step may unregister others
    }
}

Boolean TDemoApp::addAnimated(TAnimated* a) {
    int count = 0;
    TAnimated* last = nullptr;
    for (TAnimated* p = animatedList; p != nullptr; p = p->nextAnimated) {
        ++count;
        last = p;
    }
    // With five objects listed the count is 5 and the new one is refused before its link is
    // touched. An object must not be added twice, as resetting its link would drop those behind
    // it.
    if (count >= maxAnimated) return False;
    a->nextAnimated = nullptr;
    if (last == nullptr)
        animatedList = a;
    else
        last->nextAnimated = a;
    return True;
}

void TDemoApp::removeAnimated(TAnimated* a) {
    // The loop below reads the first object's link, so it needs a list that is not empty.
    if (animatedList == nullptr) return;
    if (animatedList == a) {
        animatedList = a->nextAnimated;
        return;
    }
    for (TAnimated* p = animatedList; p->nextAnimated != nullptr; p = p->nextAnimated) {
        if (p->nextAnimated == a) {
            // The removed object keeps its own link, so idle can still go on from an object that
            // unregistered itself during its step.
            p->nextAnimated = a->nextAnimated;
            return;
        }
    }
}
