// System timer: the tick count in the BIOS data area and clock().
#include <gtest/gtest.h>

#include <string>

#include "machine/bios.h"
#include "machine/machine.h"
#include "machine/timer.h"

namespace {

// Each test starts from a machine reset with default settings. dataAreaTicks() reads the count
// from memory, so that it can be held against ticks().
class Timer : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
    }
    static uint32_t dataAreaTicks() {
        return machine::peek(0x40, 0x6C) | static_cast<uint32_t>(machine::peek(0x40, 0x6E)) << 16;
    }
};

TEST_F(Timer, StartsAtZero) {
    // SetUp has just reset the machine, so the count is moved off zero first; otherwise the zeros
    // below would show nothing about reset.
    machine::advanceTicks(500);
    ASSERT_TRUE(machine::reset(machine::Settings{}));
    EXPECT_EQ(machine::ticks(), 0u);
    EXPECT_EQ(dataAreaTicks(), 0u);
    EXPECT_EQ(machine::clock(), 0);
}

TEST_F(Timer, DataAreaAlwaysShowsTheCount) {
    machine::advanceTicks(0xFFFF);
    EXPECT_EQ(dataAreaTicks(), 0xFFFFu);
    machine::advanceTicks(1);  // carries into the high word
    EXPECT_EQ(machine::peek(0x40, 0x6C), 0);
    EXPECT_EQ(machine::peek(0x40, 0x6E), 1);
    EXPECT_EQ(machine::ticks(), 0x10000u);
}

TEST_F(Timer, ClockIsMillisecondsOfWholeTicks) {
    struct Case {
        uint32_t ticks;
        long ms;
    };
    // ms = floor(ticks * 65536 * 1000 / 1193182)
    const Case cases[] = {{1, 54},     {2, 109},     {3, 164},        {18, 988},
                          {19, 1043},  {91, 4998},   {182, 9996},     {1092, 59978},
                          {65536, 3599591}};
    uint32_t now = 0;
    for (const Case& c : cases) {
        // The table holds total ticks, so the machine is moved by the difference; it is unsigned
        // and needs the rows in rising order. For 19 ticks the total gives 1245184000 / 1193182 =
        // 1043.58, so 1043.
        machine::advanceTicks(c.ticks - now);
        now = c.ticks;
        EXPECT_EQ(machine::clock(), c.ms) << c.ticks << " ticks";
    }
}

TEST_F(Timer, ClockStepsOnlyWithTicksBy54Or55) {
    long previous = machine::clock();
    for (int tick = 1; tick <= 2000; ++tick) {
        EXPECT_EQ(machine::clock(), previous) << "clock moved without a tick";
        machine::advanceTicks(1);
        const long now = machine::clock();
        const long step = now - previous;
        // A tick lasts about 54.925 ms, so neighbouring floors differ by 54 or 55: 54, 109, 164.
        ASSERT_TRUE(step == 54 || step == 55) << "tick " << tick << " stepped " << step;
        previous = now;
    }
}

}  // namespace

namespace {

TEST_F(Timer, TimeWithinATickIsSpentUpToItsEndAndStartsAgainAtTheNext) {
    EXPECT_EQ(machine::microseconds(), 0u);
    EXPECT_EQ(machine::tickStartMicroseconds(1), 54925u);
    // Taken from the total and not from a rounded tick: 18 * 54925 would be 988650.
    EXPECT_EQ(machine::tickStartMicroseconds(18), 988657u);
    EXPECT_EQ(machine::spendWithinTick(10000), 0u);
    EXPECT_EQ(machine::microseconds(), 10000u);
    EXPECT_EQ(machine::ticks(), 0u) << "spending never moves the ticks";
    // 10000 + 50000 passes the tick's end at 54925 by 5075, which comes back unspent.
    EXPECT_EQ(machine::spendWithinTick(50000), 5075u);  // what did not fit
    EXPECT_EQ(machine::microseconds(), 54925u);
    EXPECT_EQ(machine::spendWithinTick(1), 1u);
    machine::advanceTicks(1);
    // The next tick starts just where spending stopped, so the time does not move here.
    EXPECT_EQ(machine::microseconds(), 54925u);
    EXPECT_EQ(machine::spendWithinTick(75), 0u);
    EXPECT_EQ(machine::microseconds(), 55000u);
    // However the count changes, the time spent goes with the old tick.
    machine::poke(0x40, 0x6C, 2);
    EXPECT_EQ(machine::microseconds(), machine::tickStartMicroseconds(2));
    EXPECT_EQ(machine::clock(), 109) << "clock() still steps with the ticks";
}

}  // namespace
