/*
 * Drives the demonstration application through its event handler and idle pass, with no run loop,
 * and checks what it leaves in the program's shared state. A test builds the application in a
 * chosen screen mode, then either sends it a command or advances the simulated clock and idles.
 * Animated objects registered with it log their steps, which shows the order and number of calls.
 * The shell tests add a scratch directory and a replaced COMSPEC, both undone afterwards. A test
 * needing different hardware resets the machine before it builds the application.
 */
#include "demo/demo_app.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "demo/demo_commands.h"
#include "display/graphics_state.h"
#include "machine/timer.h"
#include "tests/app/app_fixture.h"

namespace {

class DemoAppTest : public apptest::MachineTest {
protected:
    // The application goes before the base fixture takes its own state down. Deleting a null
    // pointer does nothing, so a test that built none, or has already deleted its own and cleared
    // the pointer, ends here cleanly.
    void TearDown() override {
        delete app;
        MachineTest::TearDown();
    }
    // Overwrites the pointer without deleting, so a test that builds a second application must
    // delete the first itself.
    void make(ushort mode) { app = new TDemoApp(mode, nullptr); }

    // The event goes straight to the handler, so its effects are in place when this returns and
    // can be checked on the next line.
    void command(ushort cmd) {
        TEvent event;
        event.what = evCommand;
        event.message.command = cmd;
        event.message.infoPtr = nullptr;
        app->handleEvent(event);
    }

    TDemoApp* app = nullptr;
};

// Records the order in which the animation pass steps it.
struct Recorder : TAnimated {
    // Keeps the address of the log, not a copy, so recorders sharing one vector write a single
    // sequence and the vector must outlive them.
    Recorder(int id, std::vector<int>& log) : id(id), log(&log) {}
    void step() override { log->push_back(id); }
    int id;
    std::vector<int>* log;
};

TEST_F(DemoAppTest, AnimatedListHoldsFiveInRegistrationOrder) {
    make(smCO80);
    std::vector<int> log;
    std::vector<Recorder> r;
    // All seven are built before any address is taken: growing the vector moves its elements,
    // which would leave registered pointers dangling.
    for (int i = 0; i < 7; ++i) r.emplace_back(i, log);

    for (int i = 0; i < 5; ++i) EXPECT_TRUE(app->addAnimated(&r[i])) << i;
    EXPECT_FALSE(app->addAnimated(&r[5]));

    machine::advanceTicks(1);
    app->idle();
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4}));

    app->removeAnimated(&r[6]);  // not registered: nothing changes
    EXPECT_FALSE(app->addAnimated(&r[5]));

    // Taking 0 and 3 out of 0 1 2 3 4 leaves 1 2 4; the newcomers join at the end, giving 1 2 4 5
    // 6. That is five again, so the former head is refused.
    app->removeAnimated(&r[0]);  // the head
    app->removeAnimated(&r[3]);  // from the middle
    EXPECT_TRUE(app->addAnimated(&r[5]));
    EXPECT_TRUE(app->addAnimated(&r[6]));
    EXPECT_FALSE(app->addAnimated(&r[0]));

    log.clear();
    machine::advanceTicks(1);
    app->idle();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 4, 5, 6}));

    app->removeAnimated(&r[6]);  // the tail
    app->removeAnimated(&r[1]);
    app->removeAnimated(&r[2]);
    app->removeAnimated(&r[4]);
    app->removeAnimated(&r[5]);
    log.clear();
    machine::advanceTicks(1);
    app->idle();
    EXPECT_TRUE(log.empty());
}

TEST_F(DemoAppTest, AnimationStepsOncePerClockChange) {
    make(smGraphics);
    std::vector<int> log;
    Recorder r(1, log);
    ASSERT_TRUE(app->addAnimated(&r));

    for (int i = 0; i < 3; ++i) app->idle();
    EXPECT_EQ(log.size(), 0u) << "the clock has not moved since construction";

    for (int tick = 1; tick <= 3; ++tick) {
        const long before = machine::clock();
        machine::advanceTicks(1);
        ASSERT_NE(machine::clock(), before);
        // Four idle passes within one tick add a single step, so the log's length equals the
        // number of ticks so far.
        for (int i = 0; i < 4; ++i) app->idle();
        EXPECT_EQ(log.size(), static_cast<size_t>(tick));
    }
    app->removeAnimated(&r);
}

// A step may unregister the object being stepped: the walk reads the link
// after the call.
struct SelfRemover : TAnimated {
    // Holds the address of the fixture's pointer, so the application is looked up at the time of
    // the step.
    explicit SelfRemover(TDemoApp*& app) : app(&app) {}
    void step() override {
        ++steps;
        (*app)->removeAnimated(this);
    }
    TDemoApp** app;
    int steps = 0;
};

TEST_F(DemoAppTest, StepThatUnregistersItselfKeepsThePassGoing) {
    make(smCO80);
    std::vector<int> log;
    SelfRemover first(app);
    Recorder second(2, log);
    app->addAnimated(&first);
    app->addAnimated(&second);
    machine::advanceTicks(1);
    app->idle();
    machine::advanceTicks(1);
    app->idle();
    // The first pass steps both objects and the second only the one still registered: one step for
    // the remover, two entries in the log.
    EXPECT_EQ(first.steps, 1);
    EXPECT_EQ(log, (std::vector<int>{2, 2}));
    app->removeAnimated(&second);
}

TEST_F(DemoAppTest, ModeCommandsSwitchAndSwapTheirStates) {
    make(smGraphics);
    // Enabled commands are kept per program, not per application, so the state that fits graphics
    // mode is set by hand before the switch.
    TView::disableCommand(cmGraphMode);

    command(cmTextMode);
    EXPECT_EQ(graphicsMode, 0);
    EXPECT_EQ(TScreen::screenMode, smCO80);
    EXPECT_EQ(app->size.y, 25);
    EXPECT_TRUE(TView::commandEnabled(cmGraphMode));
    EXPECT_FALSE(TView::commandEnabled(cmTextMode));

    command(cmGraphMode);
    EXPECT_EQ(graphicsMode, 1);
    EXPECT_EQ(app->size.y, 30);
    EXPECT_FALSE(TView::commandEnabled(cmGraphMode));
    EXPECT_TRUE(TView::commandEnabled(cmTextMode));
}

TEST_F(DemoAppTest, FailedGraphicsCommandPutsTheStatesBack) {
    machine::Settings cga;
    cga.adapter = machine::Adapter::CGA;
    // The adapter must be in place before the application is built on it; the graphics command
    // then fails and the screen stays in text mode.
    resetMachine(cga);
    make(smCO80);
    TView::disableCommand(cmTextMode);

    command(cmGraphMode);
    EXPECT_EQ(graphicsMode, 0);
    EXPECT_EQ(TScreen::screenMode, smCO80);
    EXPECT_TRUE(TView::commandEnabled(cmGraphMode));
    EXPECT_FALSE(TView::commandEnabled(cmTextMode));
}

class DosShellTest : public DemoAppTest {
protected:
    void SetUp() override {
        DemoAppTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = std::filesystem::path(testing::TempDir()) / ("lumora_shell_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        mark = dir / "mark";
        std::filesystem::remove(mark);
        const char* old = std::getenv("COMSPEC");
        // Copied into a string because a later setenv may invalidate the pointer; an empty
        // optional records that the variable was unset, which differs from set but empty.
        savedComspec = old ? std::optional<std::string>(old) : std::nullopt;
    }
    void TearDown() override {
        if (savedComspec)
            setenv("COMSPEC", savedComspec->c_str(), 1);
        else
            unsetenv("COMSPEC");
        std::filesystem::remove_all(dir);
        DemoAppTest::TearDown();
    }
    // The stand-in interpreter reads a line from its terminal before it
    // leaves its mark, so it is still running when the host is first let in.
    std::filesystem::path writeShell() {
        const std::filesystem::path script = dir / "shell.sh";
        // The temporary stream closes at the end of this statement, so the script is complete and
        // no longer open for writing when it is run.
        std::ofstream(script) << "#!/bin/sh\nread line\necho shell ran > '" << mark.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script;
    }
    std::filesystem::path dir, mark;
    std::optional<std::string> savedComspec;
};

// Answers the interpreter's read with Enter, noting the screen it shows.
class EnterHost : public apptest::EscapeHost {
public:
    void keepAlive() override {
        EscapeHost::keepAlive();
        // One key is enough, since the script reads a single line; later calls push nothing that
        // could reach the application afterwards.
        if (!answered) machine::pushKey(0x1C0D);
        answered = true;
    }
    bool answered = false;
};

TEST_F(DosShellTest, RunsTheInterpreterAndReturnsToGraphics) {
    setenv("COMSPEC", writeShell().c_str(), 1);
    make(smGraphics);
    EnterHost enter;
    machine::setHost(&enter);
    command(::cmDosShell);

    // The script writes the mark as its last act, so finding it here shows that the command waited
    // for the interpreter to finish.
    EXPECT_TRUE(std::filesystem::exists(mark));
    ASSERT_FALSE(enter.screensWhileWaiting.empty());
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(enter.screensWhileWaiting[0].rfind("Type EXIT to return...", 0), 0u)
        << "what the program wrote comes first on the interpreter's screen\n"
        << enter.screensWhileWaiting[0];
    EXPECT_EQ(graphicsMode, 1);
    EXPECT_EQ(biosVideoMode(), 0x12);
    EXPECT_EQ(app->activeMode, smGraphics);
    EXPECT_EQ(app->size.y, 30);
}

// An empty COMSPEC names no interpreter (unset, the login shell stands in).
TEST_F(DosShellTest, WithoutInterpreterNothingRunsAndTheTextModeComesBack) {
    setenv("COMSPEC", "", 1);
    make(smBW80);
    testing::internal::CaptureStdout();
    command(::cmDosShell);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(graphicsMode, 0);
    EXPECT_EQ(biosVideoMode(), 2);
    EXPECT_EQ(TScreen::screenMode, smBW80);
}

// The File menu's item texts, separators as "-".
std::vector<std::string> fileMenuItems() {
    std::vector<std::string> names;
    // The File menu is taken to be the first entry of the menu bar.
    TMenuItem* file = TProgram::menuBar->menu->items;
    for (TMenuItem* item = file->subMenu->items; item != nullptr; item = item->next)
        names.push_back(item->name ? item->name : "-");
    return names;
}

TEST_F(DemoAppTest, CursorShapeItemOnlyWithAMouse) {
    const std::vector<std::string> withMouse = {
        "Pop up graphics", "Pop up movement", "Pop up bar chart", "Pop up pie chart",
        "Pop up text test", "Progress Bar & Wait Cursor demo", "Select cursor shape", "-",
        "~G~raphics mode", "~T~ext mode", "-", "Shell to ~D~OS", "-", "E~x~it"};
    make(smCO80);
    EXPECT_EQ(fileMenuItems(), withMouse);
    delete app;
    app = nullptr;

    machine::Settings noMouse;
    noMouse.mouse = false;
    resetMachine(noMouse);
    make(smCO80);
    std::vector<std::string> without = withMouse;
    // Index 6, counted from 0, is "Select cursor shape"; the separator after it stays.
    without.erase(without.begin() + 6);
    EXPECT_EQ(fileMenuItems(), without);
}

}  // namespace
