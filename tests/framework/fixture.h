// Shared fixture of the framework tests: a freshly reset machine in text
// mode 3, a scripted host that feeds keys, mouse input and checks whenever
// the program waits for input, and readers for the cells of text memory.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "framework/tv.h"
#include "machine/machine.h"

namespace tvtest {

// The host a test runs the machine in.  Each time the program polls while
// the keyboard buffer is empty it performs the next scripted action.
class ScriptHost : public machine::Host {
public:
    void poll(bool idle) override;
    void keepAlive() override {}
    bool quitRequested() const override { return quit; }

    std::deque<std::function<void()>> actions;
    int performed = 0;
    bool quit = false;
    // Set when a modal loop kept waiting after the script ran out.
    bool stuck = false;
    int emptyIdlePolls = 0;

private:
    bool inPoll = false;
};

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The machine's fixed settings; a test class changes the adapter or
    // takes the mouse away here.
    virtual machine::Settings settings() const { return {}; }

    // --- the script, run at idle time by whatever event loop is running ---
    void key(ushort keyCode, uchar shiftFlags = 0);
    void keys(std::initializer_list<ushort> keyCodes);
    // Mouse to the centre of cell (col, row) with these buttons held.
    void mouse(int col, int row, uchar buttons = 0);
    void press(int col, int row) { mouse(col, row, mbLeftButton); }
    void release(int col, int row) { mouse(col, row, 0); }
    void click(int col, int row);
    // The wheel rolled by this many notches (positive towards the user).
    void wheel(int notches);
    void ticks(int count);
    void then(std::function<void()> check);

    // Runs the program's own event loop (getEvent, handleEvent) until the
    // script is done and the program waits for input.
    void runUntilIdle(TProgram& app);

    // --- text memory, read with the mouse pointer hidden ---
    static ushort cell(int col, int row);
    static uchar ch(int col, int row) { return uchar(cell(col, row)); }
    static uchar attr(int col, int row) { return uchar(cell(col, row) >> 8); }
    static std::string text(int col, int row, int length);
    static std::string line(int row) { return text(0, row, 80); }

    // Builds the application on the reset machine; TearDown deletes it.
    template <class App, class... Args>
    App& start(Args&&... args) {
        auto app = std::make_unique<App>(std::forward<Args>(args)...);
        App& ref = *app;
        program = std::move(app);
        return ref;
    }

    ScriptHost host;
    std::unique_ptr<TProgram> program;
};

// An application with a File and a Window menu and the standard status
// line; records every command that reaches its handleEvent.
class TestApp : public TApplication {
public:
    TestApp();
    static TMenuBar* initMenuBar(TRect r);
    static TStatusLine* initStatusLine(TRect r);
    void handleEvent(TEvent& event) override;

    std::vector<ushort> commands;
};

const ushort cmTestOpen = 200, cmTestSave = 201, cmTestAbout = 202, cmTestTile = 203;

// A test with a running TestApp.
class AppTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        app = &start<TestApp>();
    }
    TestApp* app = nullptr;
};

// A blue window filled with one character, for cell checks.
class FilledWindow : public TWindow {
public:
    FilledWindow(const TRect& r, const char* title, short number, char fill = ' ');
};

}  // namespace tvtest
