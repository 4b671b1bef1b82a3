// The session recorder's script, and that the runner reads it back to the
// same input.
#include "host/session_recorder.h"

#include <gtest/gtest.h>

#include "host/script.h"

namespace {

TEST(SessionRecorder, HostEventsBecomeScriptLinesWithTheTicksBetweenThemAsWaits) {
    host::SessionRecorder r;
    r.move(0, 10, 10);
    r.move(0, 20, 30);  // the same tick: one move
    r.move(3, 25, 35);  // a later tick: its own move
    r.button(3, true, false);
    r.button(3, false, false);
    r.character(5, U'z');
    r.character(5, U'\u00FC');
    r.character(5, U'#');
    r.character(6, U' ');
    r.key(6, "alt+x");
    r.move(40, 25, 35);  // where the script already is
    r.button(40, true, true);
    r.snap(58, "lumora-001.png");
    r.move(60, 5, 6);
    r.wheel(60, -2);  // the move goes first: the wheel acts where it ends
    r.wheel(60, 300);
    r.finish();
    EXPECT_EQ(r.take(),
              "move 20 30\n"
              "wait 165\n"
              "move 25 35\n"
              "down left\n"
              "up left\n"
              "wait 110\n"
              "type z\u00FC#\n"
              "wait 55\n"
              "type  \n"
              "key alt+x\n"
              "wait 1867\n"
              "down right\n"
              "wait 989\n"
              "snap lumora-001.png\n"
              "wait 110\n"
              "move 5 6\n"
              "wheel -2\n"
              "wheel 127\n"
              "wheel 127\n"
              "wheel 46\n");
    EXPECT_EQ(r.take(), "") << "taken once";
}

TEST(SessionRecorder, PendingInputIsWrittenAtTheEndWithoutATrailingWait) {
    host::SessionRecorder r;
    r.key(0, "f10");
    r.move(20, 1, 2);
    r.finish();
    EXPECT_EQ(r.take(), "key f10\nwait 1099\nmove 1 2\n");
    host::SessionRecorder typing;
    typing.character(2, U'a');
    typing.finish();
    EXPECT_EQ(typing.take(), "wait 110\ntype a\n");
}

// What the recorder writes, the runner parses into the same steps and ticks.
TEST(SessionRecorder, TheRunnerReadsTheScriptBack) {
    host::SessionRecorder r;
    uint64_t tick = 0;
    for (uint64_t gap : {1, 2, 7, 18, 19, 100, 1000, 65535}) {
        tick += gap;
        r.key(tick, "enter");
    }
    r.character(tick + 1, U'\u00DF');
    r.button(tick + 2, true, false);
    std::vector<host::Command> commands;
    host::ScriptError error;
    ASSERT_TRUE(host::parseScript(r.take(), &commands, &error)) << error.line << ": " << error.message;
    std::vector<uint32_t> waits;
    for (const host::Command& c : commands)
        if (c.op == host::Op::Wait) waits.push_back(c.ticks);
    EXPECT_EQ(waits, (std::vector<uint32_t>{1, 2, 7, 18, 19, 100, 1000, 65535, 1, 1}));
    ASSERT_GE(commands.size(), 2u);
    const host::Command& typed = commands[commands.size() - 3];
    ASSERT_EQ(typed.op, host::Op::Type);
    ASSERT_EQ(typed.keys.size(), 1u);
    EXPECT_EQ(typed.keys[0].code, 0x00E1) << "sharp s, code page 437 E1h, scan code 0";
    EXPECT_EQ(commands.back().op, host::Op::Down);
}

TEST(SessionRecorder, MillisecondsRoundBackToTheTicks) {
    for (uint64_t ticks = 0; ticks < 70000; ticks += 7)
        EXPECT_EQ(host::ticksForMilliseconds(host::millisecondsForTicks(ticks)), ticks);
}

}  // namespace
