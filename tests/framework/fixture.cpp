/*
 * Feeds a scripted session through the program's own event loops. The input helpers and checks
 * only queue closures; nothing happens until some loop polls the machine, which then lets the host
 * take one closure off the front at each idle poll. Input and checks therefore run strictly in the
 * order they were queued. The host is a member of the fixture and the machine holds its address,
 * so it is installed after the reset and taken out again before the fixture goes away.
 */
#include "tests/framework/fixture.h"

#include "display/graphics_state.h"
#include "machine/bios.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/registers.h"
#include "machine/timer.h"
#include "machine/vga.h"

namespace tvtest {

namespace {

// Mouse changes the program has not taken yet: it is not idle before.
bool mousePending() {
    // With mouseEvents at zero the mouse fields are ignored, so a stale difference between them
    // cannot hold the script back.
    if (TEventQueue::mouseEvents == 0) return false;
    return TEventQueue::eventCount > 0 ||
           TEventQueue::curMouse.where != TEventQueue::lastMouse.where ||
           TEventQueue::curMouse.buttons != TEventQueue::lastMouse.buttons;
}

}  // namespace

// Performs at most one action per poll. Waiting for pending mouse changes keeps a press and its
// release apart: the release would otherwise overwrite the press before the program saw it. inPoll
// stops an action that itself causes a poll from starting the next one inside it.
void ScriptHost::poll(bool idle) {
    if (!idle || inPoll || mousePending()) return;
    if (actions.empty()) {
        // A modal loop still waiting long after the script ended: leave it.
        if (++emptyIdlePolls > 20000) {
            stuck = true;
            quit = true;
        }
        return;
    }
    inPoll = true;
    // Moved out and popped before the call, so the closure outlives its queue entry and may queue
    // further actions itself.
    auto action = std::move(actions.front());
    actions.pop_front();
    action();
    ++performed;
    inPoll = false;
}

void FrameworkTest::SetUp() {
    std::string error;
    const machine::Settings s = settings();
    ASSERT_TRUE(machine::reset(s, &error)) << error;
    // Function 0 of the video BIOS with mode 3 selects 80 x 25 colour text, which a mono adapter
    // does not have.
    if (s.adapter != machine::Adapter::Mono) {
        machine::REGS r{};
        r.x.ax = 0x0003;
        machine::int86(0x10, &r, &r);
    }
    // The plain framework writes to the text screen: no graphics output.
    graphicsOutput = 0;
    machine::setHost(&host);
}

void FrameworkTest::TearDown() {
    // The program is destroyed while its host is still installed; the host is detached only
    // afterwards.
    program.reset();
    machine::setHost(nullptr);
    EXPECT_FALSE(host.stuck) << "a modal loop kept waiting after the script ended";
    EXPECT_TRUE(host.actions.empty()) << host.actions.size() << " scripted actions left";
}

// Flags and key go in as one action, so the flags are in force when the key arrives. A plain key
// sets them back to 0.
void FrameworkTest::key(ushort keyCode, uchar shiftFlags) {
    host.actions.push_back([keyCode, shiftFlags] {
        machine::setShiftFlags(shiftFlags);
        machine::pushKey(keyCode);
    });
}

void FrameworkTest::keys(std::initializer_list<ushort> keyCodes) {
    for (ushort k : keyCodes) key(k);
}

void FrameworkTest::mouse(int col, int row, uchar buttons) {
    host.actions.push_back([col, row, buttons] {
        // The character height comes from the BIOS data area when the action runs, not when it is
        // queued. With height 16, cell (10, 3) becomes pixel (84, 56), the middle of the cell.
        int height = machine::peekb(0x40, 0x85);
        if (height == 0) height = 16;
        machine::mouseInput(col * 8 + 4, row * height + height / 2, buttons);
    });
}

void FrameworkTest::click(int col, int row) {
    press(col, row);
    release(col, row);
}

void FrameworkTest::wheel(int notches) {
    host.actions.push_back([notches] { machine::mouseWheel(notches); });
}

void FrameworkTest::ticks(int count) {
    host.actions.push_back([count] { machine::advanceTicks(uint32_t(count)); });
}

// The check runs later than this call, so whatever it captures by reference must still exist then.
void FrameworkTest::then(std::function<void()> check) { host.actions.push_back(std::move(check)); }

void FrameworkTest::runUntilIdle(TProgram& app) {
    host.emptyIdlePolls = 0;
    for (int guard = 0; guard < 100000 && !host.stuck; ++guard) {
        const int before = host.performed;
        // Both values are taken before getEvent, because getEvent may poll and perform the last
        // action. If that action pushed a key, scriptLeft is still true and the loop goes round
        // again to fetch it.
        const bool scriptLeft = !host.actions.empty();
        TEvent e{};
        app.getEvent(e);
        if (e.what == evNothing) {
            if (!scriptLeft && host.performed == before && !mousePending()) return;
            continue;
        }
        app.handleEvent(e);
    }
    ADD_FAILURE() << "the event loop did not go idle";
}

ushort FrameworkTest::cell(int col, int row) {
    THWMouse::hide();
    // Rows are 80 cells wide, so (5, 2) is index 165. The low byte holds the character, the high
    // byte the attribute.
    const ushort c = machine::textMemory()[row * 80 + col];
    THWMouse::show();
    return c;
}

std::string FrameworkTest::text(int col, int row, int length) {
    std::string s;
    THWMouse::hide();
    for (int i = 0; i < length; ++i) s += char(machine::textMemory()[row * 80 + col + i] & 0xFF);
    THWMouse::show();
    return s;
}

// --- the test application ---------------------------------------------------------

TestApp::TestApp()
    : TProgInit(&TestApp::initStatusLine, &TestApp::initMenuBar, &TApplication::initDeskTop) {}

// Each item added with + lands in the submenu added last, so the order of this chain decides which
// menu an item belongs to.
TMenuBar* TestApp::initMenuBar(TRect r) {
    r.b.y = short(r.a.y + 1);
    return new TMenuBar(
        r, *new TSubMenu("~F~ile", kbAltF) +
               *new TMenuItem("~O~pen...", cmTestOpen, kbF3, hcNoContext, "F3") +
               *new TMenuItem("~S~ave", cmTestSave, kbF2, hcNoContext, "F2") + newLine() +
               *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt-X") +
               *new TSubMenu("~W~indow", kbAltW) +
               *new TMenuItem("~T~ile", cmTestTile, kbNoKey) +
               *new TMenuItem("~Z~oom", cmZoom, kbF5, hcNoContext, "F5") +
               *new TMenuItem("~A~bout", cmTestAbout, kbNoKey));
}

TStatusLine* TestApp::initStatusLine(TRect r) {
    r.a.y = short(r.b.y - 1);
    // One definition covers every help context. Items with a null text show nothing but still bind
    // their key to the command.
    return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                  *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                  *new TStatusItem(nullptr, kbF10, cmMenu) +
                                  *new TStatusItem("~Alt-F3~ Close", kbAltF3, cmClose) +
                                  *new TStatusItem(nullptr, kbF5, cmZoom) +
                                  *new TStatusItem("~F6~ Next", kbF6, cmNext) +
                                  *new TStatusItem(nullptr, kbCtrlF5, cmResize));
}

void TestApp::handleEvent(TEvent& event) {
    // Recorded before the base class sees the event, since handling may clear it.
    if (event.what == evCommand) commands.push_back(event.message.command);
    TApplication::handleEvent(event);
}

FilledWindow::FilledWindow(const TRect& r, const char* title, short number, char fill)
    : TWindowInit(&TWindow::initFrame), TWindow(r, title, number) {
    // Shrinking by one cell on each side leaves the frame uncovered: a 20 x 8 window gets an 18 x
    // 6 background.
    TRect inside = getExtent();
    inside.grow(-1, -1);
    insert(new TBackground(inside, fill));
}

}  // namespace tvtest
