// The application's standard commands: their 2.0 values, the standard
// menus and status keys, and TApplication's answers to cmTile, cmCascade
// and cmDosShell.
#include <algorithm>
#include <cstdlib>

#include "tests/framework/dialog_support.h"

namespace {

using namespace tvtest;

// Compares command and help constants with fixed numbers, then drives a whole application by keys
// and events. StdApp builds its menus and status line from the standard chains and logs commands
// on their way to TApplication. The menu tests queue keys, place checks between them with then(),
// and let runUntilIdle work through the queue before they look at the log or the windows. ShellApp
// adds a snapshot of the screen's top row to the same application.
TEST(StandardCommands, HaveTheirClassicValues) {
    struct Command {
        ushort value, expected;
    };
    const Command commands[] = {{cmNew, 30},       {cmOpen, 31},      {cmSave, 32},      {cmSaveAs, 33},
                                {cmSaveAll, 34},   {cmChDir, 35},     {cmDosShell, 36},  {cmCloseAll, 37},
                                {hcNew, 0xFF01},   {hcExit, 0xFF08},  {hcUndo, 0xFF10},  {hcClear, 0xFF14},
                                {hcTile, 0xFF20},  {hcClose, 0xFF27}};
    for (const Command& c : commands) EXPECT_EQ(c.value, c.expected);
}

// A program that builds its menus and status line from the standard
// chains and records the commands that reach it.
class StdApp : public TApplication {
public:
    // TProgInit is a virtual base, so the most derived class must initialise it; this is where the
    // two functions below replace TApplication's own.
    StdApp() : TProgInit(&StdApp::initStatusLine, &StdApp::initMenuBar, &TApplication::initDeskTop) {}
    static TMenuBar* initMenuBar(TRect r) {
        r.b.y = short(r.a.y + 1);
        // Items added after a TSubMenu go into the submenu added last, so each chain has to follow
        // its own title directly.
        return new TMenuBar(r, *new TSubMenu("~F~ile", kbAltF) + stdFileMenuItems() +
                                   *new TSubMenu("~E~dit", kbAltE) + stdEditMenuItems() +
                                   *new TSubMenu("~W~indow", kbAltW) + stdWindowMenuItems());
    }
    static TStatusLine* initStatusLine(TRect r) {
        r.a.y = short(r.b.y - 1);
        // The range 0 to 0xFFFF covers every help context, so this one definition serves whichever
        // view is current.
        return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                      *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) + stdStatusKeys());
    }
    void handleEvent(TEvent& event) override {
        // Logged before the base class sees the event, because handling a command clears it and
        // its number would be lost.
        if (event.what == evCommand) commands.push_back(event.message.command);
        TApplication::handleEvent(event);
    }
    // The log is never emptied, so this answers for the whole run; a test needs a different
    // command for each thing it checks.
    bool got(ushort command) const {
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }
    std::vector<ushort> commands;
};

class StandardMenuTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        app = &start<StdApp>();
    }
    // The rows of the open box that hold this text.
    int rowWith(const std::string& s) {
        // Rows 0 and 24 are left out: the status line also says Exit and would otherwise match.
        // The topmost match wins.
        for (int r = 1; r < 24; r++)
            if (line(r).find(s) != std::string::npos) return r;
        return -1;
    }
    void checkFileBox();
    StdApp* app = nullptr;
};

TEST_F(StandardMenuTest, TheFileBoxListsTheStandardEntriesWithTheirKeys) {
    key(kbAltF);
    // Runs after Alt-F and before Esc, the only time the box is on the screen.
    then([this] { checkFileBox(); });
    key(kbEsc);
    runUntilIdle(*app);
}

void StandardMenuTest::checkFileBox() {
    const char* const entries[] = {"New", "Open...", "Save", "Save as...", "Save all",
                                   "Change dir...", "DOS shell", "Exit"};
    int previous = 0;
    for (const char* e : entries) {
        // The text " Save " also occurs in the "Save as..." row, but the plain entry stands higher
        // and is found first. A missing entry gives -1, which fails the comparison with previous.
        const int r = rowWith(std::string(" ") + e + " ");
        EXPECT_GT(r, previous) << e << " is below the entry before it";
        previous = r;
    }
    EXPECT_NE(line(rowWith("Open...")).find("F3"), std::string::npos);
    EXPECT_NE(line(rowWith("Exit")).find("Alt-X"), std::string::npos);
    EXPECT_EQ(rowWith("Change dir...") - rowWith("Save all"), 2) << "a separator between";
}

TEST_F(StandardMenuTest, EntriesAndKeysGiveTheStandardCommands) {
    struct Case {
        ushort key;
        uchar shift;
        ushort command;
    };
    // Menu hot keys (F3, F2, Shift-Del, Ctrl-Ins) and the status line's
    // unlabelled keys (F10 opens the bar, which Esc closes).
    const Case cases[] = {{kbF3, 0, cmOpen},          {kbF2, 0, cmSave},          {kbShiftDel, kbLeftShift, cmCut},
                          {kbCtrlIns, kbCtrlShift, cmCopy}, {kbShiftIns, kbLeftShift, cmPaste}, {kbF10, 0, cmMenu}};
    for (const Case& c : cases) {
        key(c.key, c.shift);
        if (c.key == kbF10) key(kbEsc);
        // The check runs later, from the queue, when the loop variable is gone, so c is captured
        // by value.
        then([this, c] { EXPECT_TRUE(app->got(c.command)) << std::hex << c.key; });
    }
    // Chosen from the Edit box by its letter.
    keys({kbAltE});
    key(charKey('l'));
    runUntilIdle(*app);
    EXPECT_TRUE(app->got(cmClear));
}

TEST_F(StandardMenuTest, TileAndCascadeArrangeTheWindows) {
    auto* one = new FilledWindow(TRect(2, 2, 30, 12), "One", 1, '1');
    auto* two = new FilledWindow(TRect(10, 5, 40, 15), "Two", 2, '2');
    // Tiling and cascading pass over windows that lack this flag.
    one->options |= ofTileable;
    two->options |= ofTileable;
    app->insertWindow(one);
    app->insertWindow(two);
    keys({kbAltW});
    key(charKey('t'));
    runUntilIdle(*app);
    EXPECT_TRUE(app->got(cmTile));
    const TRect desk = TProgram::deskTop->getExtent();
    EXPECT_EQ(one->size.y, desk.b.y - desk.a.y) << "side by side, full height";
    // Together with the full height, widths that add up to the desktop's mean the two windows fill
    // it.
    EXPECT_EQ(one->size.x + two->size.x, desk.b.x - desk.a.x);
    keys({kbAltW});
    key(charKey('a'));
    runUntilIdle(*app);
    EXPECT_TRUE(app->got(cmCascade));
    EXPECT_EQ(two->origin.x - one->origin.x, 1) << "one step in from the window behind";
    EXPECT_EQ(two->origin.y - one->origin.y, 1);
}

// Tells what the screen showed when the shell's message was written.
class ShellApp : public StdApp {
public:
    // StdApp's own TProgInit initialiser is ignored when StdApp is a base, so it has to be
    // repeated here.
    ShellApp() : TProgInit(&StdApp::initStatusLine, &StdApp::initMenuBar, &TApplication::initDeskTop) {}
    void writeShellMsg() override {
        // The low byte of a text cell is its character; the attribute above it is masked off. This
        // must come before the base call, which writes the message.
        for (int col = 0; col < 80; col++) shownWhenWriting += char(machine::textMemory()[col] & 0xFF);
        TApplication::writeShellMsg();
    }
    std::string shownWhenWriting;
};

class DosShellTest : public FrameworkTest {};

TEST_F(DosShellTest, TheShellGetsAClearScreenAndTheProgramComesBack) {
    auto& app = start<ShellApp>();
    setenv("COMSPEC", "", 1);  // no interpreter: the shell returns at once
    TEvent e{};
    e.what = evCommand;
    e.message.command = cmDosShell;
    // Called directly, not queued, so the shell has ended and the screen is redrawn by the time it
    // returns.
    app.handleEvent(e);
    unsetenv("COMSPEC");
    EXPECT_EQ(e.what, evNothing);
    EXPECT_EQ(app.shownWhenWriting, std::string(80, ' ')) << "cleared before the message";
    // The shift binds before the or, giving 0x71B0: character 0xB0 in the low byte and attribute
    // 0x71 in the high one.
    EXPECT_EQ(cell(5, 3), 0xB0 | 0x71 << 8) << "the desktop is back";
    EXPECT_NE(line(0).find("File"), std::string::npos);
}

}  // namespace
