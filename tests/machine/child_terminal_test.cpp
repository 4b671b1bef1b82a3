// What the child terminal tells of its command: whether it waits for input
// and whether input sent to it is still unread, which the scripted hosts'
// waits are made of.
#include "machine/child_terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using machine::ChildTerminal;

void startShell(ChildTerminal& terminal, const std::string& script) {
    std::string error;
    ASSERT_TRUE(terminal.start("/bin/sh", {"sh", "-c", script}, {}, 80, 25, &error)) << error;
}

// Real processes take real time to get to their read: a bounded wait.
bool eventually(ChildTerminal& terminal, bool (ChildTerminal::*what)() const) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        std::string ignored;
        terminal.read(ignored);
        if ((terminal.*what)()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

TEST(ChildTerminal, AShellWaitingOnItsCommandWaitsForWhatTheCommandWaitsFor) {
    ChildTerminal terminal;
    startShell(terminal, "cat; true");  // sh itself waits for cat
    ASSERT_TRUE(eventually(terminal, &ChildTerminal::waitingForInput));
    EXPECT_EQ(terminal.inputPending(), 0);
    terminal.write("half a line");
    EXPECT_EQ(terminal.inputPending(), 0) << "line mode: nothing for cat to read yet";
    EXPECT_TRUE(terminal.waitingForInput());
    terminal.end();
}

TEST(ChildTerminal, InputNotYetReadIsSeenAndABusyCommandIsNotWaiting) {
    ChildTerminal terminal;
    startShell(terminal, "while :; do :; done");
    terminal.write("a line\r");
    EXPECT_EQ(terminal.inputPending(), 1) << "a whole line no one has read, just written";
    EXPECT_FALSE(terminal.waitingForInput());
    terminal.end();
    EXPECT_EQ(terminal.inputPending(), -1) << "ended: nothing to look at";
}

}  // namespace
