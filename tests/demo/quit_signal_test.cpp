// A quit signal while the demonstration runs a modal dialog: the dialog is
// cancelled and the program quits, as when its window is closed.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "demo/program.h"
#include "host/quit_signals.h"
#include "host/runner.h"
#include "host/screen_text.h"
#include "machine/machine.h"
#include "machine/timer.h"

namespace {

// The runner, raising `sig` at the first idle poll once the script is at
// line `line` (with what the screen showed then).
class RaiseAtLine : public machine::Host {
public:
    RaiseAtLine(host::ScenarioRunner& runner, int line, int sig) : runner_(runner), line_(line), sig_(sig) {}
    void poll(bool idle) override {
        runner_.poll(idle);
        if (idle && !raised_ && runner_.pendingLine() == line_) {
            raised_ = true;
            machine::Frame frame;
            machine::renderFrame(frame);
            screenAtSignal = host::screenText(frame);
            ticksAtSignal = machine::ticks();
            ::raise(sig_);
        }
    }
    void keepAlive() override { runner_.keepAlive(); }
    bool quitRequested() const override { return runner_.quitRequested(); }

    std::string screenAtSignal;
    uint32_t ticksAtSignal = 0;

private:
    host::ScenarioRunner& runner_;
    int line_, sig_;
    bool raised_ = false;
};

TEST(DemoQuitSignal, CancelsTheAboutBoxAndQuits) {
    std::string error;
    ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
    std::vector<host::Command> commands;
    host::ScriptError parseError;
    ASSERT_TRUE(host::parseScript("key alt+h\nkey a\nwait 3600000\nkey enter\n", &commands, &parseError));
    host::ScenarioRunner runner(std::move(commands));
    RaiseAtLine raising(runner, 3, SIGTERM);
    {
        host::QuitSignals watch;
        host::SignalQuitHost watched(raising);
        machine::setHost(&watched);
        char name[] = "lumora";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(lumoraMain(1, argv), 0);
        machine::setHost(nullptr);
        EXPECT_EQ(host::quitSignal(), SIGTERM);
    }
    EXPECT_NE(raising.screenAtSignal.find("About"), std::string::npos) << "the about box was open:\n"
                                                                        << raising.screenAtSignal;
    EXPECT_LT(machine::ticks() - raising.ticksAtSignal, 10u) << "the hour's wait went on";
    EXPECT_EQ(runner.pendingLine(), 3);
}

}  // namespace
