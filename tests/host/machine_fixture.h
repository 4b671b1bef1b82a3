// A freshly reset machine for each host test, with no host installed: the
// tests call the runner's poll() themselves.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "machine/machine.h"
#include "machine/registers.h"

namespace host_test {

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
        machine::setHost(nullptr);
    }
    void TearDown() override { machine::setHost(nullptr); }

    static void setMode(int mode) {
        machine::REGS r{};
        r.x.ax = uint16_t(mode);
        machine::int86(0x10, &r, &r);
    }
};

}  // namespace host_test
