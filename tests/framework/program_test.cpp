// The program around the views: system objects, screen modes, suspend and
// resume, the host's quit request, idle and the command-set broadcast,
// window validation, and the text cursor.
#include <cstdio>
#include <cstdlib>

#include "tests/framework/fixture.h"

#include "machine/bios.h"
#include "machine/mouse_driver.h"
#include "machine/registers.h"

namespace {

using namespace tvtest;

// Runs a complete application on the simulated machine and checks what it leaves in hardware
// state, global settings and screen cells. Tests queue keys, mouse input and callbacks first and
// then enter a loop such as run() or execView(), which consumes them; a callback that sets
// host.quit therefore fires while that loop is waiting. Much of the state is static (screen mode,
// palette, command set, mouse), so tests that need a different application destroy the current one
// before starting another. The last two fixtures repeat the start on a monochrome and a CGA
// adapter.
machine::REGS biosCursor() {
    machine::REGS r{};
    // Function 03h of the video interrupt reads the cursor: CX returns its first and last scan
    // line, DH and DL its row and column. BH, the page, stays 0 from the initialisation.
    r.h.ah = 0x03;
    machine::int86(0x10, &r, &r);
    return r;
}

class ProgramTest : public AppTest {
protected:
};

TEST_F(ProgramTest, SystemObjectsStartWithTheProgramAndStopAfterIt) {
    EXPECT_NE(THWMouse::mousePresent, 0);
    EXPECT_EQ(THWMouse::handlerInstalled, 1);
    EXPECT_EQ(TEventQueue::mouseEvents, 1);
    EXPECT_TRUE(TSystemError::sysErrActive);
    EXPECT_EQ(TScreen::screenMode, smCO80);
    EXPECT_EQ(TScreen::screenWidth, 80);
    EXPECT_EQ(TScreen::screenHeight, 25);
    EXPECT_EQ(TScreen::screenBuffer, machine::textMemory());
    EXPECT_EQ(machine::mouseDriverState().hideCounter, 0) << "pointer shown";
    // Destroying the program has to undo everything checked above, in the driver as well as in the
    // static flags.
    program.reset();
    EXPECT_EQ(THWMouse::mousePresent, 0);
    EXPECT_EQ(THWMouse::handlerInstalled, 0);
    EXPECT_FALSE(TSystemError::sysErrActive);
    EXPECT_LT(machine::mouseDriverState().hideCounter, 0) << "pointer hidden";
    // Presses a button, which would add a record to the ring if the handler were still called.
    machine::mouseInput(100, 100, 1);
    EXPECT_EQ(TEventQueue::eventCount, 0) << "no handler left in the driver";
}

TEST_F(ProgramTest, ScreenModeSetsShadowsPaletteAndSize) {
    struct Case {
        ushort mode;
        int rows;
        TPoint shadow;
        int palette;
    } cases[] = {
        {smBW80, 25, {2, 1}, apBlackWhite},
        {smCO80 | smFont8x8, 50, {1, 1}, apColor},
        {smCO80, 25, {2, 1}, apColor},
    };
    // The cases share one application, so the last one also covers shrinking from 50 rows back to
    // 25.
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        app->setScreenMode(c.mode);
        EXPECT_EQ(TScreen::screenMode, c.mode);
        EXPECT_EQ(TScreen::screenHeight, c.rows);
        // With 8x8 characters one column is as wide as a row is high; with 16-line characters it
        // takes two columns to match one row.
        EXPECT_EQ(TView::shadowSize, c.shadow);
        EXPECT_EQ(TProgram::appPalette, c.palette);
        EXPECT_EQ(app->size, makePoint(80, c.rows));
        EXPECT_EQ(TProgram::statusLine->origin.y, c.rows - 1);
        // Menu bar and status line take a row each: 50 rows leave a desktop of 48.
        EXPECT_EQ(TProgram::deskTop->size.y, c.rows - 2);
        EXPECT_EQ(text(0, c.rows - 1, 12), " Alt-X Exit ") << "redrawn at the new size";
        machine::mouseInput(2000, 2000, 0);
        // The far-off position is clamped to the last row, so with 50 rows y is 49 * 8 = 392.
        EXPECT_EQ(machine::mouseDriverState().y, (c.rows - 1) * 8) << "mouse range";
    }
    app->setScreenMode(smBW80);
    // Column 1 holds the A of Alt-X, since the status text starts with a blank.
    EXPECT_EQ(attr(1, 24), 0x7F) << "black-and-white status line highlight";
}

TEST_F(ProgramTest, WindowsKeepTheirPlacesAcrossModeChanges) {
    auto* w = new FilledWindow(TRect(5, 3, 35, 13), "Keep", 0, 'k');
    app->insertWindow(w);
    app->setScreenMode(smCO80 | smFont8x8);
    app->setScreenMode(smCO80);
    EXPECT_EQ(w->getBounds(), TRect(5, 3, 35, 13));
    // A cell has its character in the low byte and its attribute in the high byte. The first
    // interior cell of the window is one below its top border: menu bar 1 + window row 3 + border
    // 1 = 5.
    EXPECT_EQ(cell(6, 5), 'k' | 0x17 << 8);
}

TEST_F(ProgramTest, SuspendGivesScreenAndMouseAwayResumeTakesThemBack) {
    app->suspend();
    EXPECT_EQ(THWMouse::mousePresent, 0);
    EXPECT_FALSE(TSystemError::sysErrActive);
    // A blank with attribute 07h.
    EXPECT_EQ(cell(0, 0), 0x0720) << "screen cleared";
    app->resume();
    EXPECT_NE(THWMouse::mousePresent, 0);
    EXPECT_EQ(THWMouse::handlerInstalled, 1);
    EXPECT_TRUE(TSystemError::sysErrActive);
    // The test paints the screen itself before reading it back.
    app->redraw();
    EXPECT_EQ(text(0, 24, 12), " Alt-X Exit ");
    machine::mouseInput(44, 40, 0);
    // Pixel (44, 40) lies in column 44 / 8 = 5 and row 40 / 16 = 2.
    EXPECT_EQ(TEventQueue::curMouse.where, makePoint(5, 2));
}

TEST_F(ProgramTest, QuitFromTheHostEndsModalViewsThenTheProgram) {
    auto* modal = new TWindow(TRect(10, 5, 40, 15), "Modal", 0);
    then([&] { host.quit = true; });
    // The quit request ends the modal loop with cmCancel first. The view still exists afterwards,
    // so the test destroys it, and the request, still set, then ends run() with cmQuit.
    EXPECT_EQ(TProgram::deskTop->execView(modal), cmCancel);
    TObject::destroy(modal);
    app->run();
    EXPECT_EQ(app->endState, cmQuit);
}

TEST_F(ProgramTest, QuitFromTheHostClosesAnOpenMenu) {
    // F10 activates the menu bar and Down opens the box below it, so the request arrives inside
    // the menu's own loop.
    key(kbF10);
    key(kbDown);
    then([&] { host.quit = true; });
    app->run();
    EXPECT_EQ(app->endState, cmQuit);
    EXPECT_EQ(cell(5, 3), 0xB0 | 0x71 << 8) << "the box is gone";
}

// The program's own loop under a watch: a quit that the views never see
// would spin without polling, so the test gives up loudly instead.
class QuitWatchApp : public TestApp {
public:
    // TProgInit is a virtual base, so the most derived class must initialise it; the arguments
    // TestApp passes are ignored for a QuitWatchApp object.
    QuitWatchApp() : TProgInit(&TestApp::initStatusLine, &TestApp::initMenuBar, &TApplication::initDeskTop) {}
    void getEvent(TEvent& event) override {
        TestApp::getEvent(event);
        // The counter comes last in the condition, so calls before the quit request are not
        // counted.
        if (machine::host() != nullptr && machine::host()->quitRequested() && ++eventsSinceQuit > 100000) {
            std::fputs("the program kept running after the host asked it to quit\n", stderr);
            // Ends the whole process at once, because a loop that ignores the request would never
            // return control to the test.
            std::_Exit(1);
        }
    }
    int eventsSinceQuit = 0;
};

// Whatever waits for a key or for a mouse release when the host asks to
// quit gets one: the button goes up where the mouse was, Esc is pressed,
// and the program ends.
TEST_F(ProgramTest, QuitFromTheHostEndsDragsAndMouseTracking) {
    struct Case {
        const char* name;
        std::function<void()> script;
        TRect bounds;
    };
    const Case cases[] = {
        {"keyboard drag", [this] { keys({kbCtrlF5, kbRight}); }, TRect(10, 5, 40, 15)},
        {"mouse drag on the title", [this] {
             // Row 6 is the title row: window row 5 plus the menu bar. Dragging from (20, 6) to
             // (22, 7) moves the window by (2, 1), from (10, 5, 40, 15) to (12, 6, 42, 16).
             press(20, 6);
             mouse(22, 7, mbLeftButton);
         }, TRect(12, 6, 42, 16)},
        {"button held on the status line", [this] { press(30, 24); }, TRect(10, 5, 40, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous program must be gone before another starts, and the quit flag of the
        // previous case must be cleared, or the new program would end before its script ran.
        program.reset();
        host.quit = false;
        auto& watched = start<QuitWatchApp>();
        auto* w = new FilledWindow(TRect(10, 5, 40, 15), "Win", 1, 'w');
        watched.insertWindow(w);
        c.script();
        // Queued after the script, so the request comes when the drag or the tracking is already
        // under way.
        then([&] { host.quit = true; });
        watched.run();
        EXPECT_EQ(watched.endState, cmQuit);
        EXPECT_EQ(w->getBounds(), c.bounds) << "a drag by keys is undone, one by the mouse ends where it was";
        EXPECT_FALSE(w->getState(sfDragging));
    }
    host.quit = false;
}

TEST_F(ProgramTest, QuitFromTheHostWhileDraggingAModalDialog) {
    program.reset();
    auto& watched = start<QuitWatchApp>();
    auto* d = new TDialog(TRect(10, 5, 40, 15), "Modal");
    press(20, 6);
    mouse(25, 8, mbLeftButton);
    then([&] { host.quit = true; });
    // Two nested loops have to end here, the drag and then the dialog's modal loop, before the
    // program's own loop sees the request.
    EXPECT_EQ(TProgram::deskTop->execView(d), cmCancel);
    TObject::destroy(d);
    watched.run();
    EXPECT_EQ(watched.endState, cmQuit);
}

class BroadcastCounter : public TView {
public:
    // A plain view's event mask leaves broadcasts out, so without this bit the counter would stay
    // at 0.
    explicit BroadcastCounter(const TRect& r) : TView(r) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& e) override {
        if (e.what == evBroadcast && e.message.command == cmCommandSetChanged) ++count;
        TView::handleEvent(e);
    }
    int count = 0;
};

TEST_F(ProgramTest, IdleBroadcastsACommandSetChangeOnce) {
    auto* counter = new BroadcastCounter(TRect(0, 0, 1, 1));
    TProgram::deskTop->insert(counter);
    runUntilIdle(*app);
    // Starting up may already have sent broadcasts, so the checks count from here.
    const int before = counter->count;
    TView::disableCommand(cmTestOpen);
    TView::disableCommand(cmTestSave);
    EXPECT_TRUE(TView::commandSetChanged);
    // Two commands were disabled, but the change is only a flag until idle time, so one broadcast
    // covers both and clears the flag.
    runUntilIdle(*app);
    EXPECT_EQ(counter->count, before + 1);
    EXPECT_FALSE(TView::commandSetChanged);
    TView::disableCommand(cmTestOpen);  // already disabled: no change
    runUntilIdle(*app);
    EXPECT_EQ(counter->count, before + 1);
    // Only cmTestOpen is in the set; cmTestSave stays disabled, as checked below.
    TCommandSet s;
    s += cmTestOpen;
    TView::enableCommands(s);
    runUntilIdle(*app);
    EXPECT_EQ(counter->count, before + 2);
    EXPECT_TRUE(TView::commandEnabled(cmTestOpen));
    EXPECT_FALSE(TView::commandEnabled(cmTestSave));
    EXPECT_TRUE(TView::commandEnabled(1000)) << "commands above 255 are always enabled";
}

TEST_F(ProgramTest, InvalidWindowsAreNotInserted) {
    class Refusing : public TWindow {
    public:
        Refusing() : TWindowInit(&TWindow::initFrame), TWindow(TRect(0, 0, 20, 8), "No", 0) {}
        // Refuses cmValid alone, the question put to a new window; other commands are accepted.
        Boolean valid(ushort command) override { return command != cmValid; }
    };
    EXPECT_EQ(app->insertWindow(new Refusing), nullptr);
    EXPECT_EQ(TProgram::deskTop->current, nullptr);
    EXPECT_EQ(app->validView(nullptr), nullptr);
}

class CursorView : public TView {
public:
    // select() needs this option to make the view current.
    explicit CursorView(const TRect& r) : TView(r) { options |= ofSelectable; }
};

TEST_F(ProgramTest, FocusedViewShowsTheBiosCursorWhereItsCursorIs) {
    auto* w = new TWindow(TRect(10, 5, 40, 15), "Cursor", 0);
    auto* v = new CursorView(TRect(2, 2, 20, 4));
    w->insert(v);
    app->insertWindow(w);
    v->select();
    v->setCursor(3, 1);
    v->showCursor();
    // Screen: desktop row 1 + window 5 + view 2 + cursor 1.
    machine::REGS r = biosCursor();
    EXPECT_EQ(r.h.dh, 1 + 5 + 2 + 1);
    EXPECT_EQ(r.h.dl, 10 + 2 + 3);
    EXPECT_EQ(r.x.cx, 0x0D0E) << "the underline shape of the 16-line font";
    v->blockCursor();
    EXPECT_EQ(biosCursor().x.cx, 0x000E);
    v->normalCursor();
    EXPECT_EQ(biosCursor().x.cx, 0x0D0E);

    // A view in front of the cell hides the cursor.
    auto* front = new TView(TRect(12, 7, 40, 12));
    TProgram::deskTop->insert(front);
    // The covering view is not selectable, so the focus stays put; the cursor can only vanish
    // because its cell is covered.
    ASSERT_TRUE(v->getState(sfFocused));
    v->resetCursor();
    // Bit 13 of CX switches the BIOS cursor off.
    EXPECT_EQ(biosCursor().x.cx & 0x2000, 0x2000);
    front->moveTo(50, 7);
    v->resetCursor();
    EXPECT_EQ(biosCursor().x.cx, 0x0D0E);

    // The view is 18 columns wide, so column 30 lies beyond it.
    v->setCursor(30, 0);  // outside the view
    EXPECT_EQ(biosCursor().x.cx & 0x2000, 0x2000);
}

class MonoTest : public FrameworkTest {
protected:
    machine::Settings settings() const override {
        machine::Settings s;
        // The adapter is chosen through the settings because the program picks its mode and
        // palette when it starts.
        s.adapter = machine::Adapter::Mono;
        return s;
    }
};

TEST_F(MonoTest, MonochromeScreenHasNoShadowsAndShowsMarkers) {
    start<TestApp>();
    EXPECT_EQ(TScreen::screenMode, smMono);
    EXPECT_EQ(TView::shadowSize, makePoint(0, 0));
    EXPECT_TRUE(TView::showMarkers);
    EXPECT_EQ(TProgram::appPalette, apMonochrome);
    EXPECT_EQ(attr(0, 0), 0x07);
}

class CgaTest : public FrameworkTest {
protected:
    machine::Settings settings() const override {
        machine::Settings s;
        s.adapter = machine::Adapter::CGA;
        return s;
    }
};

TEST_F(CgaTest, ScreenWritesWaitForRetraceAndStillArrive) {
    auto& app = start<TestApp>();
    EXPECT_TRUE(TScreen::checkSnow);
    app.insertWindow(new FilledWindow(TRect(5, 3, 35, 13), "Snow", 0, 's'));
    // The same cell as in the colour tests: the slower path must give the same result.
    EXPECT_EQ(cell(6, 5), 's' | 0x17 << 8);
    // Column 35 is just past the window's exclusive right edge, so the shadow shows: the desktop
    // character, darkened to attribute 08h.
    EXPECT_EQ(cell(35, 5), 0xB0 | 0x08 << 8);
}

}  // namespace
