#include "host/real_time.h"

#include <gtest/gtest.h>

#include "machine/interrupt_vectors.h"
#include "machine/ports.h"
#include "tests/host/machine_fixture.h"

namespace {

using RealTime = host_test::MachineTest;

void programTick() { machine::outp(0x20, 0x20); }

// An interactive host's idle wait ends for a program's sped-up timer
// interrupt, not only for the next tick, so the program's 08h handler runs
// at its rate rather than four at a time.
TEST_F(RealTime, AnIdleWaitEndsForAProgramsFasterTimerInterrupt) {
    // Started a second from now: the tick is far, and the wait its most.
    const auto start = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    EXPECT_EQ(host::millisecondsUntilTick(start, 0), 60);
    machine::setProgramVector(0x08, programTick);
    EXPECT_EQ(host::millisecondsUntilTick(start, 0), 55) << "at the tick's rate: its first interrupt, 65536 clocks on";
    machine::outp(0x43, 0x36);  // channel 0, four times as fast
    machine::outp(0x40, 0x00);
    machine::outp(0x40, 0x40);
    EXPECT_EQ(host::millisecondsUntilTick(start, 0), 14) << "16384 clocks";
    machine::restoreVectors();
    EXPECT_EQ(host::millisecondsUntilTick(start, 0), 60) << "no program handler: the tick";
}

}  // namespace
