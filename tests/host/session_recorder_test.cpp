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
    // 20 ticks are 1098.5 ms, written as 1099.
    r.move(20, 1, 2);
    r.finish();
    EXPECT_EQ(r.take(), "key f10\nwait 1099\nmove 1 2\n");
    host::SessionRecorder typing;
    typing.character(2, U'a');
    typing.finish();
    EXPECT_EQ(typing.take(), "wait 110\ntype a\n");
}

// Keys with a key-up: a tap is a `key`, a key down over ticks a `press` and
// a `release`; the window's repeats while it is down are further presses
// (the replayed keyboard has no repeat of its own).  Each script must
// also parse: a release of a key not pressed is an error.
TEST(SessionRecorder, KeysHeldOverTicksArePressedAndReleased) {
    using R = host::SessionRecorder;
    struct Case {
        const char* what;
        void (*events)(R&);
        const char* script;
    };
    const Case cases[] = {
        {"a tap within one tick", [](R& r) { r.keyDown(3, 1, "left"); r.keyUp(3, 1); }, "wait 165\nkey left\n"},
        {"held over ticks", [](R& r) { r.keyDown(0, 1, "left"); r.keyUp(3, 1); },
         "press left\nwait 165\nrelease left\n"},
        {"held with a modifier", [](R& r) { r.keyDown(1, 7, "ctrl+shift+right"); r.keyUp(3, 7); },
         "wait 55\npress ctrl+shift+right\nwait 110\nrelease right\n"},
        {"two overlapping holds",
         [](R& r) { r.keyDown(0, 1, "left"); r.keyDown(1, 2, "up"); r.keyUp(2, 1); r.keyUp(3, 2); },
         "press left\nwait 55\npress up\nwait 55\nrelease left\nwait 55\nrelease up\n"},
        {"repeats while held",
         [](R& r) { r.keyDown(0, 1, "down"); r.keyDown(2, 1, "down"); r.keyDown(3, 1, "down"); r.keyUp(4, 1); },
         "press down\nwait 110\npress down\nwait 55\npress down\nwait 55\nrelease down\n"},
        {"a tap while another is held",
         [](R& r) { r.keyDown(0, 1, "left"); r.keyDown(1, 2, "enter"); r.keyUp(1, 2); r.keyUp(2, 1); },
         "press left\nwait 55\nkey enter\nwait 55\nrelease left\n"},
        {"two keys of one name (both Enters): released with the last",
         [](R& r) { r.keyDown(0, 1, "enter"); r.keyDown(1, 2, "enter"); r.keyUp(2, 1); r.keyUp(3, 2); },
         "press enter\nwait 55\npress enter\nwait 110\nrelease enter\n"},
        {"a character between the press and its key-up in one tick",
         [](R& r) { r.keyDown(0, 1, "left"); r.character(0, U'a'); r.keyUp(0, 1); },
         "press left\ntype a\nrelease left\n"},
        {"a move first keeps its place",
         [](R& r) { r.move(0, 1, 2); r.keyDown(0, 1, "left"); r.move(1, 3, 4); r.keyUp(2, 1); },
         "move 1 2\npress left\nwait 55\nmove 3 4\nwait 55\nrelease left\n"},
        {"a key-up of a key never named", [](R& r) { r.keyUp(2, 9); }, ""},
        {"the key that ended the session, still down", [](R& r) { r.keyDown(4, 1, "alt+x"); },
         "wait 220\nkey alt+x\n"},
    };
    for (const Case& c : cases) {
        R r;
        c.events(r);
        r.finish();
        const std::string script = r.take();
        EXPECT_EQ(script, c.script) << c.what;
        std::vector<host::Command> commands;
        host::ScriptError error;
        EXPECT_TRUE(host::parseScript(script, &commands, &error))
            << c.what << ": line " << error.line << ": " << error.message;
    }
}

// What the recorder writes, the runner parses into the same steps and ticks.
TEST(SessionRecorder, TheRunnerReadsTheScriptBack) {
    host::SessionRecorder r;
    uint64_t tick = 0;
    // The longest gap, 65535 ticks, is about 3599536 ms and just fits the 3600000 ms that one wait
    // may hold.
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
    // The script ends with the typed character, a wait and the button, so the character is third
    // from the end.
    const host::Command& typed = commands[commands.size() - 3];
    ASSERT_EQ(typed.op, host::Op::Type);
    ASSERT_EQ(typed.keys.size(), 1u);
    EXPECT_EQ(typed.keys[0].code, 0x00E1) << "sharp s, code page 437 E1h, scan code 0";
    EXPECT_EQ(commands.back().op, host::Op::Down);
}

TEST(SessionRecorder, MillisecondsRoundBackToTheTicks) {
    // Rounding to whole milliseconds shifts the time by at most 0.5 ms, under a hundredth of a
    // tick, so rounding back finds the same tick.
    for (uint64_t ticks = 0; ticks < 70000; ticks += 7)
        EXPECT_EQ(host::ticksForMilliseconds(host::millisecondsForTicks(ticks)), ticks);
}

}  // namespace
