// BIOS keyboard: the type-ahead buffer and int 16h as programs poll it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "machine/bios.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/registers.h"

namespace {

using machine::REGS;

// Records the polls; `onPoll` may feed keys or ask to quit.
class RecordingHost : public machine::Host {
public:
    std::string polls;  // 'I' idle poll, 'B' busy poll
    bool quit = false;
    // Runs after the letter is added, so inside it polls.size() already counts the current poll: 1
    // during the first.
    std::function<void(RecordingHost&)> onPoll;

    void poll(bool idle) override {
        polls += idle ? 'I' : 'B';
        if (onPoll) onPoll(*this);
    }
    void keepAlive() override {}
    bool quitRequested() const override { return quit; }
};

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
    }
    // The hosts are locals of the test bodies and are gone by now, so the machine must not keep a
    // pointer to one into the next test.
    void TearDown() override { machine::setHost(nullptr); }

    // One REGS serves as input and output, so a register the call leaves alone comes back with
    // what went in: zero, apart from AH.
    static REGS keyboardCall(uint8_t function) {
        REGS r{};
        r.h.ah = function;
        machine::int86(0x16, &r, &r);
        return r;
    }
    static uint16_t readKey() { return keyboardCall(0x00).x.ax; }
};

// The BIOS's 16 words with head = tail meaning empty: 15 keys fit.
TEST_F(Keyboard, SixteenthKeyOfAFullBufferIsDropped) {
    for (uint16_t i = 0; i < 15; ++i) EXPECT_TRUE(machine::pushKey(0x1E61 + i)) << i;
    EXPECT_FALSE(machine::pushKey(0x2C7A));

    for (uint16_t i = 0; i < 15; ++i) EXPECT_EQ(readKey(), 0x1E61 + i);
    EXPECT_EQ(keyboardCall(0x01).x.cflag, 1) << "the dropped key must not appear";
}

TEST_F(Keyboard, KeepsOrderAcrossTheEndOfTheRing) {
    for (uint16_t i = 0; i < 10; ++i) machine::pushKey(i);
    for (int i = 0; i < 10; ++i) readKey();
    for (uint16_t i = 0; i < 15; ++i) ASSERT_TRUE(machine::pushKey(0x100 + i));
    EXPECT_FALSE(machine::pushKey(0x999));
    for (uint16_t i = 0; i < 15; ++i) EXPECT_EQ(readKey(), 0x100 + i);
}

// Caps Lock set by the program in the data area: the BIOS types letters by
// it, and the host's flags of each key leave it alone until the host's own
// Caps Lock changes.
TEST_F(Keyboard, CapsLockSetByTheProgramTypesCapitals) {
    machine::pokeb(0x40, 0x17, 0x40);
    machine::setShiftFlags(0x00);  // the host's next key, its Caps Lock off
    EXPECT_EQ(machine::peekb(0x40, 0x17), 0x40) << "the program's Caps Lock stays";
    machine::pushKey(0x1E61);  // a
    machine::pushKey(0x0231);  // 1: no letter, no change
    machine::setShiftFlags(0x02);  // Shift+a
    machine::pushKey(0x1E41);
    EXPECT_EQ(readKey(), 0x1E41);
    EXPECT_EQ(readKey(), 0x0231);
    EXPECT_EQ(readKey(), 0x1E61) << "Shift with Caps Lock: small";
    machine::setShiftFlags(0x40);  // the host's Caps Lock pressed: on as the program had it
    machine::pushKey(0x1E41);
    EXPECT_EQ(readKey(), 0x1E41);
    machine::pokeb(0x40, 0x17, 0x00);  // the program turns it off
    machine::setShiftFlags(0x40);
    machine::pushKey(0x1E41);  // the host typed a capital by its own
    EXPECT_EQ(readKey(), 0x1E61);
    machine::setShiftFlags(0x00);  // the host's Caps Lock off again
    machine::pushKey(0x1E61);
    EXPECT_EQ(readKey(), 0x1E61);
}

// Programs emptied the buffer by setting its head to its tail, and typed
// for the next program by storing a word at the tail and moving it on.
TEST_F(Keyboard, TheBufferIsTheDataAreasOwn) {
    EXPECT_EQ(machine::peek(0x40, 0x1A), 0x1E);
    EXPECT_EQ(machine::peek(0x40, 0x1C), 0x1E);
    EXPECT_EQ(machine::peek(0x40, 0x80), 0x1E);
    EXPECT_EQ(machine::peek(0x40, 0x82), 0x3E);
    machine::pushKey(0x1E61);
    machine::pushKey(0x3062);
    EXPECT_EQ(machine::peek(0x40, 0x1E), 0x1E61);
    EXPECT_EQ(machine::peek(0x40, 0x1C), 0x22);
    machine::poke(0x40, 0x1A, machine::peek(0x40, 0x1C));  // flushed
    EXPECT_EQ(keyboardCall(0x01).x.cflag, 1);

    const uint16_t tail = machine::peek(0x40, 0x1C);
    machine::poke(0x40, tail, 0x1C0D);  // Enter, stuffed
    machine::poke(0x40, 0x1C, tail + 2);
    EXPECT_EQ(readKey(), 0x1C0D);

    machine::poke(0x40, 0x1A, 0x1234);  // nonsense: taken as the start, empty again
    machine::poke(0x40, 0x1C, 0x1E);
    EXPECT_EQ(keyboardCall(0x01).x.cflag, 1);
    EXPECT_TRUE(machine::pushKey(0x2064));
    EXPECT_EQ(readKey(), 0x2064);
}

TEST_F(Keyboard, PeekReportsWithoutTaking) {
    REGS r = keyboardCall(0x01);
    EXPECT_EQ(r.x.cflag, 1);

    machine::pushKey(0x011B);  // Esc
    machine::pushKey(0x1C0D);  // Enter
    for (int twice = 0; twice < 2; ++twice) {
        // The second pass would see Enter, not Esc, if the first peek had taken the key.
        r = keyboardCall(0x01);
        EXPECT_EQ(r.x.cflag, 0);
        EXPECT_EQ(r.x.ax, 0x011B);
    }
    EXPECT_EQ(readKey(), 0x011B);
    EXPECT_EQ(keyboardCall(0x01).x.ax, 0x1C0D);
}

TEST_F(Keyboard, ShiftFlagsComeFromTheDataArea) {
    machine::setShiftFlags(0x45);
    EXPECT_EQ(machine::peekb(0x40, 0x17), 0x45);
    EXPECT_EQ(keyboardCall(0x02).h.al, 0x45);

    machine::pokeb(0x40, 0x17, 0x08);  // a program may write the byte itself
    EXPECT_EQ(keyboardCall(0x02).h.al, 0x08);
}

TEST_F(Keyboard, ResetEmptiesTheBuffer) {
    machine::pushKey(0x1E61);
    machine::setShiftFlags(0x03);
    ASSERT_TRUE(machine::reset(machine::Settings{}));
    EXPECT_EQ(keyboardCall(0x01).x.cflag, 1);
    EXPECT_EQ(keyboardCall(0x02).h.al, 0);
}

TEST_F(Keyboard, EveryCallLetsTheHostInAndSaysWhetherTheProgramWaits) {
    RecordingHost host;
    machine::setHost(&host);

    keyboardCall(0x01);  // empty: idle, then looked at again
    EXPECT_EQ(host.polls, "I");

    machine::pushKey(0x1E61);
    host.polls.clear();
    keyboardCall(0x01);
    keyboardCall(0x00);
    // The buffer is empty again here, yet the poll is a busy one: asking for the shift flags never
    // waits for a key.
    keyboardCall(0x02);
    EXPECT_EQ(host.polls, "BBB");
}

TEST_F(Keyboard, KeyDeliveredDuringTheIdlePollIsSeenAtOnce) {
    RecordingHost host;
    host.onPoll = [](RecordingHost& h) {
        if (h.polls == "I") machine::pushKey(0x3B00);  // F1
    };
    machine::setHost(&host);

    REGS r = keyboardCall(0x01);
    EXPECT_EQ(r.x.cflag, 0);
    EXPECT_EQ(r.x.ax, 0x3B00);
}

TEST_F(Keyboard, ReadWaitsThroughIdlePollsUntilAKeyArrives) {
    RecordingHost host;
    host.onPoll = [](RecordingHost& h) {
        // The key arrives during the third poll, and the read must return it without a fourth.
        if (h.polls.size() == 3) machine::pushKey(0x2D00);  // Alt-X
    };
    machine::setHost(&host);

    EXPECT_EQ(readKey(), 0x2D00);
    EXPECT_EQ(host.polls, "III");
}

TEST_F(Keyboard, ReadGivesUpWhenTheHostQuitsOrThereIsNone) {
    RecordingHost host;
    host.onPoll = [](RecordingHost& h) {
        if (h.polls.size() == 2) h.quit = true;
    };
    machine::setHost(&host);
    EXPECT_EQ(readKey(), 0);
    EXPECT_EQ(host.polls, "II");

    // With no host nobody could deliver a key, so the read returns 0 instead of waiting for ever.
    machine::setHost(nullptr);
    EXPECT_EQ(readKey(), 0);
}

}  // namespace
