// The timer chip at ports 40h-43h: control words, counts, modes, latches
// and read-back, on the machine's time.
#include <gtest/gtest.h>

#include <string>

#include "machine/machine.h"
#include "machine/ports.h"
#include "machine/timer.h"
#include "machine/timer_chip.h"

namespace {

using machine::inp;
using machine::outp;

class TimerChip : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
    }
    // Control word for `channel`: low then high byte, `mode`, binary.
    static void program(int channel, int mode, uint16_t count, bool bcd = false) {
        outp(0x43, uint8_t(channel << 6 | 0x30 | mode << 1 | (bcd ? 1 : 0)));
        outp(uint16_t(0x40 + channel), uint8_t(count));
        outp(uint16_t(0x40 + channel), uint8_t(count >> 8));
    }
    static uint16_t latched(int channel) {
        outp(0x43, uint8_t(channel << 6));  // counter latch
        const uint8_t low = inp(uint16_t(0x40 + channel));
        return uint16_t(low | inp(uint16_t(0x40 + channel)) << 8);
    }
    static uint8_t status(int channel) {
        outp(0x43, uint8_t(0xE0 | 2 << channel));  // read-back: status only
        return inp(uint16_t(0x40 + channel));
    }
};

TEST_F(TimerChip, PowerOnStateIsWhatTheBiosLeaves) {
    EXPECT_EQ(machine::timerChannel(0).mode, 3);
    EXPECT_EQ(machine::timerChannel(0).period, 65536u);
    EXPECT_EQ(machine::timerChannel(1).mode, 2);
    EXPECT_EQ(machine::timerChannel(1).period, 18u);
    EXPECT_EQ(machine::timerChannel(2).period, 1331u);
    // Channel 0 ticks 18.2 times a second: the tick's length is its period.
    EXPECT_EQ(status(0), 0x36 | 0x80) << "mode 3, low then high, output high";
}

TEST_F(TimerChip, ChannelZeroRateFollowsItsCount) {
    program(0, 2, 1193);  // about 1000 Hz
    const machine::TimerChannelInfo info = machine::timerChannel(0);
    EXPECT_EQ(info.mode, 2);
    EXPECT_TRUE(info.loaded);
    EXPECT_EQ(info.period, 1193u);
    program(0, 3, 0);  // back to 65536
    EXPECT_EQ(machine::timerChannel(0).period, 65536u);
}

TEST_F(TimerChip, CountsDownWithMachineTime) {
    struct Case {
        int mode;
        uint16_t count;
        uint64_t after;
        uint16_t expected;
    };
    const Case cases[] = {
        {0, 1000, 0, 1000}, {0, 1000, 1, 999}, {0, 1000, 999, 1}, {0, 1000, 1000, 0}, {0, 1000, 1001, 0xFFFF},
        {2, 100, 0, 100},   {2, 100, 99, 1},   {2, 100, 100, 100}, {2, 100, 250, 50},
        // Mode 3 steps by two through each half period.
        {3, 100, 0, 100},   {3, 100, 10, 80},  {3, 100, 50, 100}, {3, 100, 60, 80},
        {4, 500, 200, 300},
    };
    for (const Case& c : cases) {
        SetUp();
        program(1, c.mode, c.count);  // channel 1: its gate is always high
        machine::advanceTime(c.after);
        EXPECT_EQ(latched(1), c.expected) << "mode " << c.mode << " count " << c.count << " after " << c.after;
    }
}

TEST_F(TimerChip, LatchHoldsUntilReadWhileCountingGoesOn) {
    program(1, 2, 1000);
    machine::advanceTime(100);
    outp(0x43, 0x40);  // latch channel 1
    machine::advanceTime(300);
    outp(0x43, 0x40);  // a second latch before the first is read changes nothing
    EXPECT_EQ(inp(0x41), uint8_t(900));
    EXPECT_EQ(inp(0x41), uint8_t(900 >> 8));
    // Then the live count, low and high byte in turn.
    EXPECT_EQ(inp(0x41) | inp(0x41) << 8, 600);
}

TEST_F(TimerChip, AccessModesAndBcd) {
    outp(0x43, 0x50 | 2 << 1);  // channel 1, low byte only, mode 2
    outp(0x41, 200);
    EXPECT_EQ(machine::timerChannel(1).period, 200u);
    machine::advanceTime(50);
    EXPECT_EQ(inp(0x41), 150);
    EXPECT_EQ(inp(0x41), 150) << "one byte a read: no high byte in between";
    outp(0x43, 0x60 | 2 << 1);  // high byte only
    outp(0x41, 0x02);
    EXPECT_EQ(machine::timerChannel(1).period, 512u);

    program(1, 2, 0x1234, true);  // BCD 1234
    EXPECT_EQ(machine::timerChannel(1).period, 1234u);
    machine::advanceTime(34);
    EXPECT_EQ(latched(1), 0x1200);
    program(1, 2, 0, true);  // 0 is 10000 in BCD
    EXPECT_EQ(machine::timerChannel(1).period, 10000u);
    machine::advanceTime(1);
    EXPECT_EQ(latched(1), 0x9999);
}

TEST_F(TimerChip, ReadBackLatchesStatusAndCount) {
    program(2, 0, 50);
    machine::outp(0x61, 0x01);  // gate high: channel 2 counts
    machine::advanceTime(20);
    outp(0x43, 0xC0 | 0x08);  // read-back of channel 2: count and status
    machine::advanceTime(100);
    // Status first: output low (mode 0 before terminal count), count loaded.
    EXPECT_EQ(inp(0x42), 0x30 | 0 << 1);
    EXPECT_EQ(inp(0x42) | inp(0x42) << 8, 30);
    EXPECT_EQ(status(2) & 0x80, 0x80) << "terminal count reached: output high";
    // A control word without a count: null count set until one is written.
    outp(0x43, 0xB6);
    EXPECT_EQ(status(2) & 0x40, 0x40);
    outp(0x42, 0x10);
    outp(0x42, 0x00);
    machine::advanceTime(1);
    EXPECT_EQ(status(2) & 0x40, 0);
}

TEST_F(TimerChip, OutputOfEachModeAndTheGate) {
    // Channel 2's output, seen at port 61h bit 5, with its gate at bit 0.
    auto out = [] { return (inp(0x61) & 0x20) != 0; };
    program(2, 0, 100);
    EXPECT_FALSE(out());
    outp(0x61, 0x01);
    machine::advanceTime(99);
    EXPECT_FALSE(out());
    machine::advanceTime(1);
    EXPECT_TRUE(out());

    // Mode 3: high half, low half; a low gate holds it high and a rising
    // edge starts the period over.
    program(2, 3, 100);
    EXPECT_TRUE(out());
    machine::advanceTime(50);
    EXPECT_FALSE(out());
    outp(0x61, 0x00);
    EXPECT_TRUE(out());
    machine::advanceTime(25);
    outp(0x61, 0x01);
    machine::advanceTime(49);
    EXPECT_TRUE(out());
    machine::advanceTime(1);
    EXPECT_FALSE(out());

    // Mode 1 waits for the gate's rising edge, then is low for the count.
    outp(0x61, 0x00);
    program(2, 1, 40);
    EXPECT_TRUE(out());
    outp(0x61, 0x01);
    EXPECT_FALSE(out());
    machine::advanceTime(40);
    EXPECT_TRUE(out());

    // Mode 0 pauses while the gate is low.
    outp(0x61, 0x00);
    program(2, 0, 100);
    outp(0x61, 0x01);
    machine::advanceTime(60);
    outp(0x61, 0x00);
    machine::advanceTime(1000);
    EXPECT_EQ(latched(2), 40);
    outp(0x61, 0x01);
    machine::advanceTime(40);
    EXPECT_TRUE(out());
}

TEST_F(TimerChip, NewCountInSquareWaveTakesOverAtTheHalfPeriodsEnd) {
    program(1, 3, 1000);
    machine::advanceTime(100);
    outp(0x41, 200);  // a new count, no control word
    outp(0x41, 0);
    EXPECT_EQ(latched(1), 800) << "the running half goes on with the old count";
    machine::advanceTime(400);  // the high half ends at 500: the new count's low half from there
    EXPECT_EQ(latched(1), 200);
    machine::advanceTime(100);
    EXPECT_EQ(latched(1), 200) << "low half of 100 over: the next high half starts";
}

TEST_F(TimerChip, ModeZeroFirstByteStopsTheCount) {
    program(1, 0, 500);
    machine::advanceTime(100);
    outp(0x41, 0x10);  // low byte of a new count
    machine::advanceTime(1000);
    EXPECT_EQ(latched(1), 400) << "stopped between the two bytes";
    outp(0x41, 0x00);
    machine::advanceTime(6);
    EXPECT_EQ(latched(1), 10);
}

}  // namespace
