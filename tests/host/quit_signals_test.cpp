// SIGTERM, SIGINT and SIGHUP while a program runs under the runner or in
// the window: the quit request becomes true, the script delivers nothing
// more, the program's own exit code comes back, and the signals' previous
// handling is put back afterwards.
#include "host/quit_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "host/host.h"
#include "machine/machine.h"
#include "machine/registers.h"
#include "machine/timer.h"
#include "tests/host/temp_path.h"

namespace {

int raised = 0;
int pollsAfterSignal = 0;
uint32_t ticksAtSignal = 0, ticksAtEnd = 0;

// Raises the signal, then polls the keyboard until told to quit, as a DOS
// program's event loop would.
int programRaising(int, char**) {
    ticksAtSignal = machine::ticks();
    ::raise(raised);
    pollsAfterSignal = 0;
    while (!machine::host()->quitRequested()) {
        machine::REGS r{};
        r.h.ah = 0x01;
        machine::int86(0x16, &r, &r);
        if (++pollsAfterSignal > 1000) return 99;
    }
    ticksAtEnd = machine::ticks();
    return 5;
}

bool defaultDisposition(int sig) {
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    return now.sa_handler == SIG_DFL;
}

class QuitSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalsTest, EndTheRunnerLikeTheEndOfTheScript) {
    const std::string script = host_test::tempPath("signal.script");
    std::ofstream(script) << "wait 3600000\nkey a\n";
    ::setenv("LUMORA_SCRIPT", script.c_str(), 1);
    raised = GetParam();
    ::testing::internal::CaptureStderr();
    const int status = host::run(0, nullptr, programRaising);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::unsetenv("LUMORA_SCRIPT");
    std::remove(script.c_str());
    EXPECT_EQ(status, 5);
    EXPECT_EQ(ticksAtEnd, ticksAtSignal) << "the script's wait went on after the signal";
    EXPECT_NE(err.find("quit on signal " + std::to_string(raised)), std::string::npos) << err;
    EXPECT_NE(err.find("the program ended before script line 1"), std::string::npos) << err;
    EXPECT_TRUE(defaultDisposition(raised)) << "the previous handling is put back";
}

TEST_P(QuitSignalsTest, EndTheWindowLikeClosingIt) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    ::unsetenv("LUMORA_SCRIPT");
    raised = GetParam();
    ::testing::internal::CaptureStderr();
    const int status = host::run(0, nullptr, programRaising);
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (status == 1) GTEST_SKIP() << "no window: " << err;
    EXPECT_EQ(status, 5);
    EXPECT_LE(pollsAfterSignal, 1);
    EXPECT_TRUE(defaultDisposition(raised));
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

// A program that ignores the request: a second signal takes the default
// action, and endless polling is given up on.
TEST(QuitSignals, ASecondSignalOrEndlessPollingEndsTheProcess) {
    EXPECT_EXIT(
        {
            host::QuitSignals watch;
            ::raise(SIGTERM);
            ::raise(SIGTERM);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");

    struct Idle : machine::Host {
        void poll(bool) override {}
        void keepAlive() override {}
        bool quitRequested() const override { return false; }
    };
    EXPECT_EXIT(
        {
            host::QuitSignals watch;
            Idle idle;
            host::SignalQuitHost host(idle);
            ::raise(SIGHUP);
            if (!host.quitRequested()) std::exit(0);
            for (;;) host.poll(true);
        },
        ::testing::ExitedWithCode(3), "program did not quit");
}

}  // namespace
