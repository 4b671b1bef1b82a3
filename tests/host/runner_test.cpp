/*
 * Drives host::ScenarioRunner by hand: a test parses a script, calls poll() for the steps it
 * wants, and then looks at what reached the machine. Results are read back as BIOS key codes,
 * shift flags, clock ticks, port 60h codes and mouse callbacks. The callbacks are plain functions,
 * so they collect into globals that must be emptied before use. The runner is installed as the
 * machine's host only where machine::system() has to drive it; host::run is exercised separately,
 * without the fixture.
 */
#include "host/runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "host/host.h"
#include "host/session_recorder.h"
#include "machine/bios.h"
#include "machine/dos.h"
#include "machine/interrupt_vectors.h"
#include "machine/ports.h"
#include "machine/mouse_driver.h"
#include "machine/timer.h"
#include "tests/host/machine_fixture.h"
#include "tests/host/temp_path.h"

namespace {

// One call of the mouse handler, with its arguments in the order the driver passes them. The
// defaulted comparison lets a whole sequence be checked at once.
struct MouseEvent {
    uint16_t conditions, buttons, x, y;
    bool operator==(const MouseEvent&) const = default;
};
std::vector<MouseEvent> mouseEvents;

// Condition bits seen in these tests: 01h move, 02h and 04h left press and release, 08h and 10h
// right press and release, 80h wheel.
void recordMouse(uint16_t conditions, uint16_t buttons, uint16_t x, uint16_t y) {
    mouseEvents.push_back({conditions, buttons, x, y});
}

class Runner : public host_test::MachineTest {
protected:
    void SetUp() override {
        // The base class resets the machine and removes the host; hiding its SetUp() without this
        // call would let state leak from one test to the next.
        MachineTest::SetUp();
        mouseEvents.clear();
    }

    // Several callers pass a temporary string, so the parsed commands must own the text they keep.
    // A parse error is only an EXPECT, because ASSERT cannot be used in a function that returns a
    // value.
    static host::ScenarioRunner runnerFor(std::string_view script) {
        std::vector<host::Command> commands;
        host::ScriptError error;
        EXPECT_TRUE(host::parseScript(script, &commands, &error)) << error.message;
        return host::ScenarioRunner(std::move(commands));
    }

    // Every key now in the BIOS buffer, taken out (no host: nothing polls).
    static std::vector<uint16_t> takeKeys() {
        std::vector<uint16_t> keys;
        for (;;) {
            machine::REGS r{};
            // Function 01h only looks, and carry reports an empty buffer. Asking first matters
            // because function 00h waits for a key, and no host is there to supply one.
            r.h.ah = 0x01;
            machine::int86(0x16, &r, &r);
            if (r.x.cflag) return keys;
            r.h.ah = 0x00;
            machine::int86(0x16, &r, &r);
            keys.push_back(r.x.ax);
        }
    }

    // The BIOS keyboard flags at 0040:0017: 02h is left Shift, 04h Ctrl, 08h Alt.
    static uint8_t shiftFlags() { return machine::peekb(0x40, 0x17); }

    static void installMouseRecorder() {
        machine::REGS r{};
        machine::SREGS s;
        r.x.ax = 0x0C;
        // The mask covers bits 0 to 6; the wheel's bit 80h is outside it, so the wheel test
        // installs its handler with FFh instead.
        r.x.cx = 0x7F;  // every event
        s.handler = recordMouse;
        machine::int86x(0x33, &r, &r, &s);
    }
};

// Key codes hold the scan code in the high byte and the character in the low one: 1E61h is scan
// code 1Eh with 'a' (61h). Shift+Tab and Alt+X have no character, hence 0F00h and 2D00h.
TEST_F(Runner, DeliversOneKeyPerIdlePollWithItsShiftFlags) {
    auto runner = runnerFor("key a\nkey shift+tab\nkey alt+x\n");
    runner.poll(false);
    EXPECT_TRUE(takeKeys().empty()) << "a busy poll delivers nothing";
    runner.poll(true);
    EXPECT_EQ(takeKeys(), std::vector<uint16_t>{0x1E61});
    EXPECT_EQ(shiftFlags(), 0x00);
    runner.poll(true);
    // The busy poll must not release Shift either: a program reading the flags just after the key
    // still has to see them.
    runner.poll(false);
    EXPECT_EQ(takeKeys(), std::vector<uint16_t>{0x0F00});
    EXPECT_EQ(shiftFlags(), 0x02) << "shift stays down until the next command";
    runner.poll(true);
    EXPECT_EQ(takeKeys(), std::vector<uint16_t>{0x2D00});
    EXPECT_EQ(shiftFlags(), 0x08);
    EXPECT_FALSE(runner.quitRequested());
    runner.poll(true);
    EXPECT_TRUE(runner.quitRequested());
    EXPECT_EQ(shiftFlags(), 0x00);
    EXPECT_EQ(runner.pendingLine(), 0);
}

// What a program's own int 09h handler sees: the codes at port 60h.
std::vector<uint8_t> portCodes;
// The handler replaces the BIOS one without chaining to it, so it sends the end of interrupt to
// port 20h itself.
void recordPortCode() {
    portCodes.push_back(machine::inp(0x60));
    machine::outp(0x20, 0x20);
}

// A break code is the make code with bit 7 set: Right is 4Dh down and CDh up. The shift flags are
// expected to follow the keys although the program's handler never calls the BIOS one.
TEST_F(Runner, APressedKeyStaysDownWithItsModifiersUntilItsRelease) {
    portCodes.clear();
    machine::setProgramVector(0x09, recordPortCode);
    auto runner = runnerFor("press shift+right\nwait 110\nkey a\nrelease right\npress ctrl\npress up\n");
    runner.poll(true);
    EXPECT_EQ(portCodes, (std::vector<uint8_t>{0x2A, 0x4D})) << "Shift, then Right, no break";
    EXPECT_EQ(shiftFlags(), 0x02);
    const uint32_t start = machine::ticks();
    for (int i = 0; i < 2; ++i) runner.poll(true);
    EXPECT_EQ(machine::ticks(), start + 2);
    EXPECT_EQ(portCodes.size(), 2u) << "time passes with the key held";
    EXPECT_EQ(shiftFlags(), 0x02);
    runner.poll(true);  // a, typed with Shift still down
    EXPECT_EQ(shiftFlags(), 0x02);
    runner.poll(true);  // release right: its break, then Shift's
    EXPECT_EQ(portCodes, (std::vector<uint8_t>{0x2A, 0x4D, 0x1E, 0x9E, 0xCD, 0xAA}));
    EXPECT_EQ(shiftFlags(), 0x00);
    runner.poll(true);
    runner.poll(true);
    EXPECT_EQ(shiftFlags(), 0x04);
    portCodes.clear();
    // Ctrl (1Dh) went down before Up (48h), and they are let go in reverse order: C8h, then 9Dh.
    runner.poll(true);  // the script's end lets go of what is still held
    EXPECT_TRUE(runner.quitRequested());
    EXPECT_EQ(portCodes, (std::vector<uint8_t>{0xC8, 0x9D}));
    EXPECT_EQ(shiftFlags(), 0x00);
    machine::restoreVectors();
}

// A session recorded with a key held, repeated by the window while held,
// then a tap: replayed, a program's own handler sees the same codes at the
// same ticks.
struct TimedCode {
    // The tick is absolute when recorded; the test subtracts the tick at which the replay began
    // before comparing.
    uint8_t code;
    uint32_t tick;
    bool operator==(const TimedCode&) const = default;
};
std::vector<TimedCode> timedCodes;
void recordTimedCode() {
    timedCodes.push_back({machine::inp(0x60), machine::ticks()});
    machine::outp(0x20, 0x20);
}

// The recorder is given a tick, a key number and, on the way down, a name; the release finds its
// key by number alone. The repeats at 9 and 10 must come back as further make codes with no break
// between them, and the one break at 12.
TEST_F(Runner, ARecordedHoldIsHeldOnReplay) {
    host::SessionRecorder recorder;
    recorder.keyDown(0, 1, "right");
    recorder.keyDown(9, 1, "right");  // the window's repeat
    recorder.keyDown(10, 1, "right");
    recorder.keyUp(12, 1);
    recorder.keyDown(13, 2, "left");
    recorder.keyUp(13, 2);
    recorder.finish();
    timedCodes.clear();
    machine::setProgramVector(0x09, recordTimedCode);
    auto runner = runnerFor(recorder.take());
    const uint32_t start = machine::ticks();
    // Ticks pass only through idle polls, so 13 ticks and a few keys fit well within 100. The cap
    // ends the loop if the quit request never comes, and the next check then fails.
    for (int polls = 0; !runner.quitRequested() && polls < 100; ++polls) runner.poll(true);
    EXPECT_TRUE(runner.quitRequested());
    for (TimedCode& c : timedCodes) c.tick -= start;
    EXPECT_EQ(timedCodes, (std::vector<TimedCode>{
                              {0x4D, 0}, {0x4D, 9}, {0x4D, 10}, {0xCD, 12}, {0x4B, 13}, {0xCB, 13}}));
    machine::restoreVectors();
}

// Shift is worked out for each character: down for 'O', up again for 'k', down for '!', which is
// scan code 02h, the 1 key, with character 21h.
TEST_F(Runner, TypesOneCharacterPerIdlePoll) {
    auto runner = runnerFor("type Ok!\nkey enter\n");
    const std::pair<uint16_t, uint8_t> expected[] = {
        {0x184F, 0x02}, {0x256B, 0x00}, {0x0221, 0x02}, {0x1C0D, 0x00}};
    for (const auto& [code, flags] : expected) {
        runner.poll(true);
        EXPECT_EQ(takeKeys(), std::vector<uint16_t>{code});
        EXPECT_EQ(shiftFlags(), flags);
    }
}

// A tick lasts about 54.9 ms, so 110 ms make 2 ticks. Only idle polls move the clock, which keeps
// a script's timing independent of how often a busy program polls.
TEST_F(Runner, WaitAdvancesOneTickPerIdlePollAndTimeStandsStillOtherwise) {
    auto runner = runnerFor("wait 110\nkey a\nwait 0\nkey b\n");  // 110 ms: 2 ticks
    EXPECT_EQ(runner.pendingLine(), 1);
    runner.poll(true);
    EXPECT_EQ(machine::ticks(), 1u);
    runner.poll(false);
    EXPECT_EQ(machine::ticks(), 1u);
    runner.poll(true);
    EXPECT_EQ(machine::ticks(), 2u);
    EXPECT_TRUE(takeKeys().empty());
    EXPECT_EQ(runner.pendingLine(), 2);
    runner.poll(true);
    EXPECT_EQ(takeKeys(), std::vector<uint16_t>{0x1E61});
    EXPECT_EQ(runner.pendingLine(), 4) << "wait 0 has nothing left to deliver";
    runner.poll(true);  // wait 0 takes no poll
    EXPECT_EQ(takeKeys(), std::vector<uint16_t>{0x3062});
    EXPECT_EQ(machine::ticks(), 2u);
}

// A click is two transitions, a double click four, and down and up one each: eight in all. The
// move before them needs no settling poll, so the first press comes at the very next idle poll.
TEST_F(Runner, ButtonTransitionsComeAtSeparateIdlePollsWithNoTimePassing) {
    setMode(0x12);
    installMouseRecorder();
    auto runner = runnerFor("move 100 200\nclick\ndblclick right\ndown\nup\n");
    runner.poll(true);
    ASSERT_EQ(mouseEvents.size(), 1u);
    EXPECT_EQ(mouseEvents[0], (MouseEvent{0x01, 0, 100, 200}));
    // Each transition is followed by one idle poll that delivers nothing:
    // the program first takes the driver's record of the state before it.
    for (size_t transition = 1; transition <= 8; ++transition) {
        runner.poll(false);  // busy polls in between change nothing
        runner.poll(true);
        // The move is the first event, so after transition n there are n + 1.
        ASSERT_EQ(mouseEvents.size(), transition + 1);
        runner.poll(true);
        ASSERT_EQ(mouseEvents.size(), transition + 1) << "settling poll after transition " << transition;
    }
    const std::vector<MouseEvent> expected = {
        {0x01, 0, 100, 200},
        {0x02, 1, 100, 200}, {0x04, 0, 100, 200},                        // click
        {0x08, 2, 100, 200}, {0x10, 0, 100, 200},                        // dblclick right
        {0x08, 2, 100, 200}, {0x10, 0, 100, 200},
        {0x02, 1, 100, 200}, {0x04, 0, 100, 200},                        // down, up
    };
    // The button field holds the state after the transition: 1 for left down, 2 for right down, 0
    // once released.
    EXPECT_EQ(mouseEvents, expected);
    EXPECT_EQ(machine::ticks(), 0u);
}

TEST_F(Runner, WheelNotchesComeWhereThePointerIsAndThenOneIdlePollSettles) {
    setMode(0x12);
    machine::REGS r{};
    r.x.ax = 0x11;  // the program asks for the wheel
    machine::int86(0x33, &r, &r);
    r.x.ax = 0x0C;
    r.x.cx = 0xFF;  // and its condition bit
    machine::SREGS s;
    s.handler = recordMouse;
    machine::int86x(0x33, &r, &r, &s);
    auto runner = runnerFor("move 40 50\nwheel -3\nkey a\n");
    runner.poll(true);
    runner.poll(true);
    ASSERT_EQ(mouseEvents.size(), 2u);
    // The high byte of the button word is the signed notch count: -3 is FDh, and with no button
    // down the word is FD00h. The position is that of the earlier move.
    EXPECT_EQ(mouseEvents[1], (MouseEvent{0x80, 0xFD00, 40, 50}));
    runner.poll(true);
    EXPECT_TRUE(takeKeys().empty()) << "the settling poll";
    runner.poll(true);
    EXPECT_EQ(takeKeys(), std::vector<uint16_t>{0x1E61});
}

TEST_F(Runner, CellAimsAtTheCentreOfTheCellOfTheCurrentMode) {
    // All three commands are parsed while text mode 3 is set, yet the last must use the cells of
    // mode 12h. The mode therefore has to be looked up when a cell command is delivered; row 29
    // exists only in the 30-row mode.
    auto runner = runnerFor("cell 10 5\ncell 79 24\ncell 3 29\n");
    runner.poll(true);  // text mode 3: 8 x 16 cells, driver units 8 per cell
    auto state = machine::mouseDriverState();
    EXPECT_EQ(state.x / 8, 10);
    EXPECT_EQ(state.y / 8, 5);
    runner.poll(true);
    state = machine::mouseDriverState();
    EXPECT_EQ(state.x / 8, 79);
    EXPECT_EQ(state.y / 8, 24);
    setMode(0x12);  // 8 x 16 cells, driver units are pixels
    runner.poll(true);
    state = machine::mouseDriverState();
    // The centre of column 3 is 3 * 8 + 4 = 28, and that of row 29 is 29 * 16 + 8 = 472, inside
    // the 480 lines.
    EXPECT_EQ(state.x, 3 * 8 + 4);
    EXPECT_EQ(state.y, 29 * 16 + 8);
}

// Row 24 is the last of 25: 24 * 14 + 7 = 343. With 16-line cells the result would be 392, below
// the 350-line picture.
TEST_F(Runner, CellFollowsTheCharacterHeightOfTheGraphicsMode) {
    setMode(0x10);  // 640 x 350, 14-row cells
    auto runner = runnerFor("cell 2 24\n");
    runner.poll(true);
    const auto state = machine::mouseDriverState();
    EXPECT_EQ(state.x, 2 * 8 + 4);
    EXPECT_EQ(state.y, 24 * 14 + 7);
}

TEST_F(Runner, ButtonsBeforeAnyMovePressWhereThePointerIs) {
    setMode(0x12);
    installMouseRecorder();
    // Taken before the runner exists, so the comparison shows that a press moves the pointer
    // nowhere.
    const auto before = machine::mouseDriverState();
    auto runner = runnerFor("click\n");
    runner.poll(true);
    ASSERT_FALSE(mouseEvents.empty());
    EXPECT_EQ(mouseEvents.front().x, before.x);
    EXPECT_EQ(mouseEvents.front().y, before.y);
    // Masked, so that other condition bits reported in the same call do not matter.
    EXPECT_EQ(mouseEvents.front().conditions & 0x02, 0x02);
}

TEST_F(Runner, WritesThePictureAndTheScreenText) {
    const std::string png = host_test::tempPath("snap.png"), txt = host_test::tempPath("screen.txt");
    // A text cell is the attribute in the high byte (07h) and the character in the low one; this
    // is the top left cell.
    machine::textMemory()[0] = 0x0700 | 'L';
    auto runner = runnerFor("snap " + png + "\ntext " + txt + "\n");
    runner.poll(true);
    runner.poll(true);
    std::ifstream picture(png, std::ios::binary);
    char signature[8] = {};
    picture.read(signature, 8);
    // A PNG signature starts with a byte that is not a letter, so the name is at offset 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::ifstream text(txt);
    std::string first;
    std::getline(text, first);
    EXPECT_EQ(first.substr(0, 2), "L ");
    std::remove(png.c_str());
    std::remove(txt.c_str());
}

// A picture that cannot be written says why, on stderr, and the script
// goes on.
TEST_F(Runner, PicturesThatCannotBeWrittenSayWhy) {
    const std::string folder = host_test::tempPath("no_such_folder");
    auto runner = runnerFor("snap " + folder + "/a.png\ntext " + folder + "/a.txt\nkey a\n");
    ::testing::internal::CaptureStderr();
    // A failed write still uses up its idle poll: two polls for the failures and a third for the
    // key, whose arrival shows that the script went on.
    for (int i = 0; i < 3; ++i) runner.poll(true);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("script line 1: cannot write " + folder + "/a.png: No such file or directory"), std::string::npos)
        << err;
    EXPECT_NE(err.find("script line 2: cannot write " + folder + "/a.txt: No such file or directory"), std::string::npos)
        << err;
    EXPECT_EQ(takeKeys().size(), 1u);
}

TEST_F(Runner, GivesUpOnAProgramThatIgnoresTheEndOfTheScript) {
    auto runner = runnerFor("key a\n");
    runner.poll(true);
    runner.poll(true);
    ASSERT_TRUE(runner.quitRequested());
    // The second poll above raised the quit request. One poll fewer than the patience must return
    // normally, and the next one ends the process; EXPECT_EXIT runs it in a child, so the test
    // itself survives.
    for (int i = 0; i < host::ScenarioRunner::kQuitPatience - 1; ++i) runner.poll(true);
    EXPECT_EXIT(runner.poll(true), ::testing::ExitedWithCode(3), "program did not quit");
}

// host::run under a script: the machine's figures that the runner fixes.
TEST(HostRun, ScenarioMachineHasTheDefaultMemorySize) {
    const std::string script = host_test::tempPath("memory.script");
    std::ofstream(script) << "wait 0\n";
    ::setenv("LUMORA_SCRIPT", script.c_str(), 1);
    // Static, so the lambda can use it without a capture.
    static uint32_t seen = 0;
    const int status = host::run(0, nullptr, [](int, char**) {
        seen = machine::coreleft();
        return 5;
    });
    ::unsetenv("LUMORA_SCRIPT");
    std::remove(script.c_str());
    EXPECT_EQ(status, 5);
    EXPECT_EQ(seen, machine::Settings::kDefaultMemorySize) << "the host's allocations counted as the program's";
}

TEST_F(Runner, FeedsAWaitingCommandAndNothingElseThroughKeepAlive) {
    // Outside system(), keeping the runner alive (as a host around it does)
    // delivers nothing.
    host::ScenarioRunner idle = runnerFor("type ab\n");
    // No command is waiting here, so the typing must stay in the script instead of landing in the
    // BIOS buffer.
    idle.keepAlive();
    EXPECT_TRUE(takeKeys().empty());

    // While system() waits, the steps go to the command's terminal and
    // the picture shows its screen.
    const std::string screen = host_test::tempPath("command_screen.txt");
    // The second read keeps the command waiting while the text step saves its screen; when the
    // script then ends, the shell is hung up. 129 is 128 plus SIGHUP's number, 1.
    host::ScenarioRunner runner = runnerFor("type ab\nkey enter\ntext " + screen + "\n");
    machine::setHost(&runner);
    EXPECT_EQ(machine::system("read x; echo \"[$x]\"; read y"), 129) << "hung up at the end of the script";
    machine::setHost(nullptr);
    std::ifstream in(screen);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first.substr(0, 3), "ab ");
    EXPECT_EQ(second.substr(0, 5), "[ab] ");
    std::remove(screen.c_str());
}

// Typing goes to a command at the speed it takes it, whole and in order,
// and a busy command still gets every step once it reads again.
TEST_F(Runner, TypedStepsReachTheCommandWholeInOrderAndWhenBusy) {
    std::string text;
    // Steps of 7 through 26 letters visit each letter before repeating ("ahovcjqxel..."), so a
    // lost or swapped character changes the text.
    for (int i = 0; i < 300; ++i) text += char('a' + (i * 7) % 26);
    const std::string screen = host_test::tempPath("typed_screen.txt");
    host::ScenarioRunner runner = runnerFor("type " + text + "\nkey enter\ntype x\nkey enter\ntext " + screen + "\n");
    machine::setHost(&runner);
    // Between the reads the shell counts to 3000: busy, not waiting.
    EXPECT_EQ(machine::system("read a; i=0; while [ $i -lt 3000 ]; do i=$((i+1)); done; read b; "
                              "echo \"[${#a}][$b]\"; echo \"$a\" | cut -c1-10; read c"),
              129);
    machine::setHost(nullptr);
    std::ifstream in(screen);
    std::string all, line;
    // 300 characters fill three rows of 80 and 60 columns of a fourth. The padding blanks are
    // trimmed before the comparison.
    for (int row = 0; row < 4 && std::getline(in, line); ++row) all += line;
    EXPECT_EQ(all.substr(0, all.find_last_not_of(' ') + 1), text) << "the echo of the typed line, wrapped at 80 columns";
    std::getline(in, line);  // x
    std::getline(in, line);
    EXPECT_EQ(line.substr(0, 10), "[300][x]  ");
    std::getline(in, line);
    EXPECT_EQ(line.substr(0, 10), text.substr(0, 10));
    std::remove(screen.c_str());
}

}  // namespace
