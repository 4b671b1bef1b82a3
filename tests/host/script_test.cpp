/*
 * Feeds input scripts to the host's parser and checks the commands that come out, or the line
 * number and message reported for a bad one. Valid scripts go through a helper that expects
 * success and returns the command list; faulty ones call `parseScript` directly. The `loadScript`
 * tests write scratch files, expect path, line and message joined in one string, and remove the
 * files at the end.
 */
#include "host/script.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/host/temp_path.h"

namespace {

using host::Command;
using host::Op;

// For scripts that must parse. A failure is recorded but does not stop the test, because ASSERT
// macros need a function returning void; callers therefore assert the number of commands before
// they index the result.
std::vector<Command> parse(std::string_view text) {
    std::vector<Command> commands;
    host::ScriptError error;
    EXPECT_TRUE(host::parseScript(text, &commands, &error))
        << "line " << error.line << ": " << error.message;
    return commands;
}

TEST(Script, EveryCommandWithItsArguments) {
    const auto c = parse(
        "# a comment line\n"
        "key alt+x\n"
        "type Hi!\n"
        "\n"
        "move 639 479\n"
        "cell 79 49   # trailing comment\n"
        "down\n"
        "up right\n"
        "click\n"
        "click right\n"
        "dblclick\n"
        "wait 1000\n"
        "snap shots/one.png\n"
        "  text screen.txt\n"
        "wheel -3\n"
        "wheel 127\n");
    ASSERT_EQ(c.size(), 14u);
    EXPECT_EQ(c[0].op, Op::Key);
    EXPECT_EQ(c[0].line, 2);
    // A key stroke is a BIOS key word, scan code in the high byte and character in the low one,
    // followed by the shift flags. Alt+X has scan code 2Dh, no character and flag 08h.
    EXPECT_EQ(c[0].keys, (std::vector<host::KeyStroke>{{0x2D00, 0x08}}));
    EXPECT_EQ(c[1].op, Op::Type);
    // Capital H and the exclamation mark carry the Shift flag 02h, as they would from a real
    // keyboard; the small i has none.
    EXPECT_EQ(c[1].keys, (std::vector<host::KeyStroke>{{0x2348, 0x02}, {0x1769, 0}, {0x0221, 0x02}}));
    EXPECT_EQ(c[2].op, Op::Move);
    EXPECT_EQ(c[2].line, 5);
    EXPECT_EQ(c[2].x, 639);
    EXPECT_EQ(c[2].y, 479);
    EXPECT_EQ(c[3].op, Op::Cell);
    EXPECT_EQ(c[3].x, 79);
    EXPECT_EQ(c[3].y, 49);
    EXPECT_EQ(c[4].op, Op::Down);
    // Without an argument the button is the left one, 1; `right` gives 2.
    EXPECT_EQ(c[4].button, 1);
    EXPECT_EQ(c[5].op, Op::Up);
    EXPECT_EQ(c[5].button, 2);
    EXPECT_EQ(c[6].op, Op::Click);
    EXPECT_EQ(c[6].button, 1);
    EXPECT_EQ(c[7].button, 2);
    EXPECT_EQ(c[8].op, Op::DoubleClick);
    EXPECT_EQ(c[8].button, 1);
    EXPECT_EQ(c[9].op, Op::Wait);
    // 1000 ms at about 18.2 ticks a second is 18.2 ticks, rounded to 18.
    EXPECT_EQ(c[9].ticks, 18u);
    EXPECT_EQ(c[10].op, Op::Snap);
    EXPECT_EQ(c[10].file, "shots/one.png");
    EXPECT_EQ(c[11].op, Op::Text);
    EXPECT_EQ(c[11].file, "screen.txt");
    EXPECT_EQ(c[11].line, 14);
    EXPECT_EQ(c[12].op, Op::Wheel);
    // The wheel has no field of its own: its signed notches travel in `x`.
    EXPECT_EQ(c[12].x, -3);
    EXPECT_EQ(c[13].x, 127);
}

// `heldKey` is what pairs a release with its press. It must not depend on modifiers, since Shift
// may be written with the press and left out of the release, while different keys must still
// differ.
TEST(Script, PressAndReleaseNameTheKeyWithoutItsModifiers) {
    const auto c = parse("press right\npress shift+a\npress ctrl\nrelease a\nrelease right\nrelease ctrl\n");
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].op, Op::Press);
    EXPECT_EQ(c[0].keys, (std::vector<host::KeyStroke>{{0x4D00, 0}}));
    EXPECT_EQ(c[1].keys, (std::vector<host::KeyStroke>{{0x1E41, 0x02}}));
    EXPECT_EQ(c[2].keys, (std::vector<host::KeyStroke>{{0, 0x04}})) << "Ctrl alone: only its flag";
    EXPECT_EQ(c[3].op, Op::Release);
    EXPECT_EQ(c[3].heldKey, c[1].heldKey) << "release a lets go of shift+a";
    EXPECT_EQ(c[4].heldKey, c[0].heldKey);
    EXPECT_EQ(c[5].heldKey, c[2].heldKey);
    EXPECT_NE(c[0].heldKey, c[1].heldKey);
}

TEST(Script, TypeTakesTheRestOfTheLineLiterally) {
    const auto c = parse("type a #b \r\n");
    ASSERT_EQ(c.size(), 1u);
    // 'a', ' ', '#', 'b', ' ': the comment sign and the blanks are typed; CR is not.
    ASSERT_EQ(c[0].keys.size(), 5u);
    // The # has Shift set, which shows it was typed as a character and did not start a comment as
    // it does after `cell`.
    EXPECT_EQ(c[0].keys[2], (host::KeyStroke{0x0423, 0x02}));
    EXPECT_EQ(c[0].keys[4], (host::KeyStroke{0x3920, 0}));
}

TEST(Script, TypeSendsCharactersBeyondAsciiAsCodePage437WithScanCodeZero) {
    const auto c = parse("type \xC3\xA9\xE2\x96\x91\xCF\x80\n");  // é ░ π
    ASSERT_EQ(c.size(), 1u);
    // Seven UTF-8 bytes make three strokes: one for each character, not for each byte.
    EXPECT_EQ(c[0].keys, (std::vector<host::KeyStroke>{{0x0082, 0}, {0x00B0, 0}, {0x00E3, 0}}));
}

// A tick lasts about 54.9 ms and the nearest whole number wins, so the step from 0 to 1 lies
// between 27 and 28 ms.
TEST(Script, WaitRoundsToTimerTicks) {
    EXPECT_EQ(host::ticksForMilliseconds(0), 0u);
    EXPECT_EQ(host::ticksForMilliseconds(27), 0u);    // 0.49 ticks
    EXPECT_EQ(host::ticksForMilliseconds(28), 1u);    // 0.51 ticks
    EXPECT_EQ(host::ticksForMilliseconds(55), 1u);
    EXPECT_EQ(host::ticksForMilliseconds(1000), 18u);
    EXPECT_EQ(host::ticksForMilliseconds(10000), 182u);
}

// Together with the accepted values above, these cases pin the limits: 639 and 479 are the last
// pixel position, and the wheel takes 1 to 127 notches either way, with a minus sign but no plus.
// Command names are case-sensitive, and a release needs an earlier press of that key that is still
// held.
TEST(Script, BadLinesReportTheirLineNumber) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"jump 1 2\n", 1, "unknown command 'jump'"},
        {"# comment\n\nkey a\nKey b\n", 4, "unknown command 'Key'"},
        {"key\n", 1, "usage: key NAME"},
        {"key a b\n", 1, "usage: key NAME"},
        {"key f13\n", 1, "unknown key 'f13'"},
        {"key meta+a\n", 1, "unknown key 'meta+a'"},
        {"key ctrl+1\n", 1, "no code for 'ctrl+1'"},
        {"type\n", 1, "usage: type TEXT"},
        {"type \x01\n", 1, "no key types character 1"},
        {"type \xE2\x82\xAC\n", 1, "not in code page 437"},
        {"type \xFF\n", 1, "not valid UTF-8"},
        {"move 1\n", 1, "usage: move X Y"},
        {"move 640 0\n", 1, "bad position"},
        {"move 0 480\n", 1, "bad position"},
        {"move -1 0\n", 1, "bad position"},
        {"move 1 2 3\n", 1, "usage: move X Y"},
        {"cell 80 0\n", 1, "bad position"},
        {"cell x 1\n", 1, "bad position"},
        {"down middle\n", 1, "unknown button 'middle'"},
        {"click left right\n", 1, "usage: down|up|click|dblclick"},
        {"wait\n", 1, "usage: wait MS"},
        {"wait -5\n", 1, "bad time '-5'"},
        {"wait 1.5\n", 1, "bad time '1.5'"},
        {"wait 3600001\n", 1, "bad time"},
        {"snap\n", 1, "usage: snap FILE"},
        {"snap a.png b.png\n", 1, "usage: snap FILE"},
        {"text\n", 1, "usage: text FILE"},
        {"wheel\n", 1, "usage: wheel N"},
        {"wheel 0\n", 1, "bad notches '0'"},
        {"wheel 128\n", 1, "bad notches"},
        {"wheel -128\n", 1, "bad notches"},
        {"wheel +2\n", 1, "bad notches"},
        {"wheel --2\n", 1, "bad notches"},
        {"wheel 1 2\n", 1, "usage: wheel N"},
        {"key a\r\nwait 10\r\nsnapshot a.png\r\n", 3, "unknown command 'snapshot'"},
        {"press\n", 1, "usage: press NAME"},
        {"press ctrl+1\n", 1, "no code for 'ctrl+1'"},
        {"release left\n", 1, "not pressed"},
        {"press shift+a\nrelease a\nrelease a\n", 3, "not pressed"},
        {"press shift\nrelease alt\n", 2, "not pressed"},
    };
    for (const Case& c : cases) {
        std::vector<Command> commands;
        host::ScriptError error;
        EXPECT_FALSE(host::parseScript(c.script, &commands, &error)) << c.script;
        EXPECT_EQ(error.line, c.line) << c.script;
        // A substring is enough here, so the table can leave out the tail of the longer messages.
        EXPECT_NE(error.message.find(c.message), std::string::npos)
            << c.script << " gave: " << error.message;
    }
}

TEST(Script, LoadNamesTheFileAndLine) {
    const std::string path = host_test::tempPath("bad.script");
    std::ofstream(path) << "key a\n\nbogus\n";
    std::vector<Command> commands;
    std::string error;
    EXPECT_FALSE(host::loadScript(path, &commands, &error));
    EXPECT_EQ(error, path + ":3: unknown command 'bogus'");

    EXPECT_FALSE(host::loadScript(path + ".missing", &commands, &error));
    EXPECT_NE(error.find("cannot read the script"), std::string::npos);
    std::remove(path.c_str());

    // A folder opens like a file but cannot be read: no empty script.
    error.clear();
    // The error was cleared because the missing file left the same words in it; otherwise this
    // check could pass on the old message.
    EXPECT_FALSE(host::loadScript(::testing::TempDir(), &commands, &error));
    EXPECT_NE(error.find("cannot read the script"), std::string::npos) << error;

    // An empty file is a script without commands.
    std::ofstream(path).flush();
    EXPECT_TRUE(host::loadScript(path, &commands, &error)) << error;
    // The vector has been through three failed loads, the first with a valid `key a` in it, so
    // nothing of those may remain either.
    EXPECT_TRUE(commands.empty());
    std::remove(path.c_str());
}

// Messages quote a bad token cut to 40 characters, with what could upset
// a terminal written as \xNN.
TEST(Script, BadTokensAreQuotedShortAndEscaped) {
    // A token of a million digits must neither overflow the number parser nor fill the message.
    const std::string huge(1'000'087, '9');
    // The 40 count characters of the token, not bytes or escapes: 39 k's and a three-byte euro
    // sign fit, and only the `zz` is cut. The NUL case passes its length of 8, as a C string would
    // end at the NUL. A byte order mark is not skipped but becomes part of the first command name.
    struct Case {
        std::string script;
        std::string message;
    } cases[] = {
        {"wait " + huge + "\n", "bad time '" + std::string(40, '9') + "...' (milliseconds, at most 3600000)"},
        {std::string("key a\0b\n", 8), "unknown key 'a\\x00b'"},
        {"\xEF\xBB\xBFkey a\n", "unknown command '\\xEF\\xBB\\xBFkey'"},
        {"key \x1B[2J\n", "unknown key '\\x1B[2J'"},
        {"click \xFF\xC3\n", "unknown button '\\xFF\\xC3' (left or right)"},
        {"key \xC2\x9B" "31m\n", "unknown key '\\xC2\\x9B31m'"},  // a C1 control
        {"type \xEF\xBB\xBF\n", "type: '\\xEF\\xBB\\xBF' is not in code page 437"},
        {"jump\x7F\n", "unknown command 'jump\\x7F'"},
        {"key \xC3\xA9t\xC3\xA9\n", "unknown key '\xC3\xA9t\xC3\xA9'"},  // printable UTF-8 stays
        {"key " + std::string(39, 'k') + "\xE2\x82\xAC" + "zz\n", "unknown key '" + std::string(39, 'k') + "\xE2\x82\xAC...'"},
    };
    for (const Case& c : cases) {
        std::vector<Command> commands;
        host::ScriptError error;
        EXPECT_FALSE(host::parseScript(c.script, &commands, &error));
        // The whole message is compared here, since the cut and the escapes are the point.
        EXPECT_EQ(error.message, c.message);
    }
}

// Only a regular file is a script, and at most 64 MiB of one: a FIFO
// without a writer and an endless device are refused at once.
TEST(Script, LoadReadsRegularFilesOfBoundedSize) {
    const std::string fifo = host_test::tempPath("fifo.script");
    // Opening a FIFO for reading blocks until a writer comes, so a loader that opened it plainly
    // would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = host_test::tempPath("large.script");
    {
        // The inner scope closes the stream, so the line is on disk before the file is resized.
        std::ofstream out(large);
        out << "wait 0\n";
    }
    // One byte over the limit. The NULs behind the first line would be a parse error too, so the
    // exact message proves that the size was checked first.
    std::filesystem::resize_file(large, host::kScriptLimit + 1);  // sparse: costs no disk
    const std::string exact = host_test::tempPath("exact.script");
    {
        std::ofstream out(exact);
        out << "wait 0\n";
    }
    // 4089 NULs follow the line and form one token, quoted as forty `\x00` and dots.
    std::filesystem::resize_file(exact, 4096);  // NULs after the line: a bad line 2
    struct Case {
        std::string path, message;
    } cases[] = {
        {fifo, "cannot read the script " + fifo + " (it is not a regular file)"},
        {"/dev/zero", "cannot read the script /dev/zero (it is not a regular file)"},
        {large, "the script " + large + " is larger than 64 MiB"},
        {exact, exact + ":2: unknown command '\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00"
                        "\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00"
                        "\\x00\\x00\\x00\\x00\\x00\\x00\\x00...'"},
    };
    for (const Case& c : cases) {
        std::vector<Command> commands;
        std::string error;
        // EXPECT, not ASSERT, lets the loop go on to the removal of the files below.
        EXPECT_FALSE(host::loadScript(c.path, &commands, &error)) << c.path;
        EXPECT_EQ(error, c.message);
    }
    std::remove(fifo.c_str());
    std::remove(large.c_str());
    std::remove(exact.c_str());
}

}  // namespace
