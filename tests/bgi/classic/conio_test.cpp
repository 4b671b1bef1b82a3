// getch, kbhit, delay, random and randomize against a stand-in host that
// delivers keys and moves time on at idle polls, as the runner does.
#define LUMORA_NO_CLASSIC_MAIN
#include <conio.h>
#include <dos.h>
#include <graphics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/timer.h"

namespace {

class StandInHost : public machine::Host {
public:
    std::deque<uint16_t> keys;  // delivered one per idle poll, after `keyDelay` idle polls
    int keyDelay = 0;
    bool ticking = false;       // an idle poll with no key to give moves time one tick on
    int quitAfterIdlePolls = -1;
    int idlePolls = 0, busyPolls = 0;

    void poll(bool idle) override {
        if (!idle) {
            ++busyPolls;
            return;
        }
        ++idlePolls;
        if (!keys.empty() && idlePolls > keyDelay) {
            machine::pushKey(keys.front());
            keys.pop_front();
        } else if (ticking) {
            machine::advanceTicks(1);
        }
    }
    void keepAlive() override {}
    bool quitRequested() const override { return quitAfterIdlePolls >= 0 && idlePolls >= quitAfterIdlePolls; }
};

class ClassicRuntimeTest : public ::testing::Test {
protected:
    StandInHost host;
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
        machine::setHost(&host);
    }
    void TearDown() override {
        while (kbhit() && !host.quitRequested()) getch();  // nothing left for the next test
        machine::setHost(nullptr);
    }
};

TEST_F(ClassicRuntimeTest, GetchGivesCharactersAndExtendedKeysInTwoCalls) {
    host.keys = {0x1E61 /* a */, 0x3B00 /* F1 */, 0x48E0 /* grey up */, 0x011B /* Esc */};
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(kbhit(), 1);  // the scan code still waits
    EXPECT_EQ(getch(), 0x3B);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 0x48);
    EXPECT_EQ(getch(), 27);
}

TEST_F(ClassicRuntimeTest, GetchWaitsAtIdlePollsUntilAKeyComes) {
    host.keys = {0x2C7A /* z */};
    host.keyDelay = 5;
    EXPECT_EQ(getch(), 'z');
    EXPECT_GE(host.idlePolls, 6);
}

TEST_F(ClassicRuntimeTest, KbhitTellsWithoutTakingTheKey) {
    EXPECT_EQ(kbhit(), 0);
    machine::pushKey(0x1F73);
    EXPECT_NE(kbhit(), 0);
    EXPECT_NE(kbhit(), 0);
    EXPECT_EQ(getch(), 's');
    EXPECT_EQ(kbhit(), 0);
}

TEST_F(ClassicRuntimeTest, QuittingHostEndsTheWaitsWithEsc) {
    host.quitAfterIdlePolls = 3;
    EXPECT_EQ(getch(), 27);  // ends when the host starts quitting, no key ever came
    EXPECT_EQ(getch(), 27);
    EXPECT_NE(kbhit(), 0);
    const uint32_t before = machine::ticks();
    delay(1000);  // time does not move for a quitting host: the delay ends at once
    EXPECT_EQ(machine::ticks(), before);
}

TEST_F(ClassicRuntimeTest, DelayLastsItsMillisecondsOfMachineTime) {
    host.ticking = true;
    // Within a tick and across ticks alike, to the microsecond.
    for (unsigned ms : {0u, 1u, 10u, 54u, 55u, 56u, 1000u}) {
        const uint64_t start = machine::microseconds();
        delay(ms);
        EXPECT_EQ(machine::microseconds() - start, uint64_t(ms) * 1000u) << ms;
    }
    const uint64_t start = machine::microseconds();
    for (int i = 0; i < 100; ++i) delay(10);
    EXPECT_EQ(machine::microseconds() - start, 1000000u);
    EXPECT_EQ(host.busyPolls, 0);  // a delay is idle time
}

TEST_F(ClassicRuntimeTest, ShortDelaysWaitForNoTick) {
    host.ticking = true;
    const uint32_t before = machine::ticks();
    for (int i = 0; i < 5; ++i) delay(10);  // 50 ms of the first tick's 54.9
    EXPECT_EQ(machine::ticks(), before);
    EXPECT_EQ(host.idlePolls, 0);
    delay(10);
    EXPECT_EQ(machine::ticks(), before + 1);
}

TEST_F(ClassicRuntimeTest, KbhitAnswersAtOnceAndALoopOfItMovesTimeOn) {
    host.ticking = true;
    const uint64_t start = machine::microseconds();
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(kbhit(), 0);
    const uint64_t spent = machine::microseconds() - start;
    EXPECT_LT(spent, machine::tickStartMicroseconds(1));  // less than a tick
    EXPECT_GT(spent, 0u);
    EXPECT_EQ(machine::ticks(), 0u);
    EXPECT_EQ(host.idlePolls, 0);
    EXPECT_GT(host.busyPolls, 0) << "the window pumps its events meanwhile";
    // Waiting for a key that comes after some idle polls: the loop gets there.
    host.keys = {0x1E61};
    host.keyDelay = 3;
    long looks = 0;
    while (!kbhit()) ++looks;
    EXPECT_EQ(getch(), 'a');
    EXPECT_GE(machine::ticks(), 3u);
    EXPECT_LT(looks, 10000);
}

TEST_F(ClassicRuntimeTest, WithoutAHostNothingWaits) {
    machine::setHost(nullptr);
    const uint32_t before = machine::ticks();
    delay(500);
    EXPECT_EQ(machine::ticks(), before);
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(getch(), 27);  // the BIOS wait ends without a key: no key can ever come
}

TEST_F(ClassicRuntimeTest, RandomStaysBelowItsBound) {
    for (int n : {1, 2, 7, 640}) {
        std::vector<int> seen(static_cast<size_t>(n));
        for (int i = 0; i < 20 * n; ++i) {
            const int r = random(n);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, n);
            ++seen[static_cast<size_t>(r)];
        }
        for (int v = 0; v < n; ++v) EXPECT_GT(seen[static_cast<size_t>(v)], 0) << n << " never gave " << v;
    }
    EXPECT_EQ(random(0), 0);
    EXPECT_EQ(random(-5), 0);
}

TEST_F(ClassicRuntimeTest, RandomizeUnderTheRunnerSeedsFromTheVirtualTimer) {
    setenv("LUMORA_SCRIPT", "x.script", 1);
    auto sequence = [] {
        randomize();
        std::vector<int> v;
        for (int i = 0; i < 8; ++i) v.push_back(random(1000));
        return v;
    };
    machine::advanceTicks(40);
    const std::vector<int> first = sequence();
    EXPECT_EQ(sequence(), first);
    machine::advanceTicks(1);
    EXPECT_NE(sequence(), first);
    unsetenv("LUMORA_SCRIPT");
}

}  // namespace
