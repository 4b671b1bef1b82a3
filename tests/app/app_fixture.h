// Shared by the app and demo tests: a freshly reset machine per test and a
// host that answers every wait for input (a message box, say) with Esc,
// remembering what the text screen showed at that moment.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/bios.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/vga.h"

namespace apptest {

constexpr uint16_t kEsc = 0x011B;

// Text memory of the current 80-column text screen as lines.
inline std::string textRow(int row) {
    const uint16_t* cells = machine::textMemory();
    std::string line;
    for (int c = 0; c < 80; ++c) line += static_cast<char>(cells[row * 80 + c] & 0xFF);
    return line;
}

inline std::string textScreen(int rows = 25) {
    std::string all;
    for (int r = 0; r < rows; ++r) all += textRow(r) + "\n";
    return all;
}

class EscapeHost : public machine::Host {
public:
    void poll(bool idle) override {
        if (!idle) return;
        screensAtIdle.push_back(textScreen());
        machine::pushKey(kEsc);
    }
    void keepAlive() override {
        if (screensWhileWaiting.empty()) screensWhileWaiting.push_back(textScreen());
    }
    bool quitRequested() const override { return false; }

    std::vector<std::string> screensAtIdle;       // one per idle poll
    std::vector<std::string> screensWhileWaiting; // first screen while system() runs
};

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override { resetMachine(machine::Settings{}); }
    void TearDown() override { machine::setHost(nullptr); }

    void resetMachine(const machine::Settings& settings) {
        std::string error;
        ASSERT_TRUE(machine::reset(settings, &error)) << error;
        host = EscapeHost{};
        machine::setHost(&host);
    }

    static uint8_t biosVideoMode() { return machine::peekb(0x40, 0x49); }

    EscapeHost host;
};

}  // namespace apptest
