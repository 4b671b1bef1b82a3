// Lumora in a terminal: the demonstration, the test card and a framework
// example run on a pseudo-terminal, their screens read by a terminal
// emulator, driven by the bytes a terminal sends for keys and the mouse.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/host/png_read.h"
#include "tests/host/sixel_decoder.h"
#include "tests/terminal/pty_session.h"

namespace {

using terminal_test::PtySession;

constexpr tcflag_t kCooked = ICANON | ECHO | ISIG;

// The terminal is as the program found it: main screen, no mouse
// reporting, the cursor shown, line editing and echo back.
void expectGivenBack(PtySession& s) {
    EXPECT_FALSE(s.screen().altScreen);
    EXPECT_EQ(s.screen().mouseMode, 0);
    EXPECT_TRUE(s.screen().cursorVisible);
    EXPECT_EQ(s.modes().c_lflag & kCooked, s.startModes().c_lflag & kCooked);
    EXPECT_EQ(s.modes().c_iflag & (ICRNL | IXON), s.startModes().c_iflag & (ICRNL | IXON));
    // The last thing written leaves the alternate screen.
    const std::string& out = s.output();
    EXPECT_NE(out.rfind("\x1b[?1049l"), std::string::npos);
}

TEST(TerminalHost, TheDemonstrationsMenusOpenByKeyAndByMouseAndAltXEndsIt) {
    PtySession s(80, 25);
    ASSERT_TRUE(s.start({LUMORA_DEMO, "T"}));
    ASSERT_TRUE(s.waitForText("Alt-X Exit")) << s.screen().dump();
    EXPECT_TRUE(s.screen().altScreen);
    EXPECT_EQ(s.screen().mouseMode, 3);  // every motion, so the pointer follows
    EXPECT_EQ(s.screen().text(0, 0, 14), "  File  Help  ");
    // The menu bar: black on light grey, as ANSI colours 0 on 7; the
    // desktop's pattern.
    EXPECT_EQ(s.screen().cell(3, 0).fg, 0);
    EXPECT_EQ(s.screen().cell(3, 0).bg, 7);
    EXPECT_EQ(s.screen().cell(40, 10).ch, U'░');
    EXPECT_FALSE(s.screen().cursorVisible);  // the desktop hides it

    s.send("\x1b" "f");  // Alt+F
    ASSERT_TRUE(s.waitForText("Pop up graphics")) << s.screen().dump();
    EXPECT_EQ(s.screen().text(1, 1, 3), "┌──");
    s.send("\x1b");  // Esc alone, after the timeout
    ASSERT_TRUE(s.waitFor([&] { return !s.screen().contains("Pop up graphics"); })) << s.screen().dump();

    s.click(3, 0);  // on "File"
    ASSERT_TRUE(s.waitForText("Pop up graphics")) << s.screen().dump();
    s.click(60, 15);  // outside: closes it
    ASSERT_TRUE(s.waitFor([&] { return !s.screen().contains("Pop up graphics"); })) << s.screen().dump();

    // A fast drag, all in one read: pressed on "File", dragged down the
    // menu, released on "Pop up text test", which opens its window.
    s.send("\x1b[<0;4;1M\x1b[<32;6;4M\x1b[<32;6;7M\x1b[<0;6;7m");
    ASSERT_TRUE(s.waitForText("Text Test")) << s.screen().dump();

    s.send("\x1bx");  // Alt+X
    EXPECT_EQ(s.wait(), 0);
    expectGivenBack(s);
}

TEST(TerminalHost, AFrameworkProgramsDialogIsTypedInto) {
    PtySession s(80, 25);
    ASSERT_TRUE(s.start({LUMORA_TEXT_APP}));
    ASSERT_TRUE(s.waitForText("F2 New")) << s.screen().dump();
    s.send("\x1bOQ");  // F2
    ASSERT_TRUE(s.waitForText("New greeting")) << s.screen().dump();
    ASSERT_TRUE(s.waitForText("world"));
    // The input line's cursor is the terminal's, at the end of the text.
    s.settle();
    EXPECT_TRUE(s.screen().cursorVisible);
    EXPECT_EQ(s.screen().text(s.screen().cursorRow(), s.screen().cursorColumn() - 5, 5), "world");
    s.send("\x19");  // Ctrl+Y clears the line
    // A paste longer than the BIOS buffer's 16 keys: all of it arrives.
    s.send("\x1b[200~abcdefghijklmnopqrstuvwxyz0123\x1b[201~");
    ASSERT_TRUE(s.waitForText("abcdefghijklmnopqrstuvwxyz0123")) << s.screen().dump();
    s.send("\x19");
    s.send("Lumora\r");
    ASSERT_TRUE(s.waitForText("Hello, Lumora!")) << s.screen().dump();
    s.send("\x1bx");
    EXPECT_EQ(s.wait(), 0);
    expectGivenBack(s);
}

TEST(TerminalHost, AConioProgramRunsAndItsLastScreenStaysUntilAKey) {
    PtySession s(80, 25);
    ASSERT_TRUE(s.start({LUMORA_CONIO_MENU}));
    ASSERT_TRUE(s.waitForText("Main menu")) << s.screen().dump();
    s.send("\x1b[B\r");  // Down, Enter
    ASSERT_TRUE(s.waitForText("You picked \"High scores\".")) << s.screen().dump();
    s.send("x");
    s.settle();
    s.send("\x1b");  // Esc leaves, after the timeout
    ASSERT_TRUE(s.waitForText("The program ended: press a key")) << s.screen().dump();
    EXPECT_TRUE(s.screen().contains("Goodbye."));
    EXPECT_TRUE(s.screen().altScreen);
    s.send("x");
    EXPECT_EQ(s.wait(), 0);
    expectGivenBack(s);
}

// A terminal sends no key-up; its auto-repeat sends the key again and
// again.  A game's keyboard handler sees the key down all along: the ship
// moves a cell a tick for the second the arrow repeats, from column 40.
TEST(TerminalHost, ARepeatingKeyIsHeldForAKeyboardHandler) {
    PtySession s(80, 25);
    ASSERT_TRUE(s.start({LUMORA_HELD_KEYS}));
    ASSERT_TRUE(s.waitForText("X=40 Y=12")) << s.screen().dump();
    for (int i = 0; i < 33; ++i) {
        s.send("\x1b[C");
        usleep(30000);
    }
    s.send("\x1b");
    ASSERT_TRUE(s.waitForText("The program ended: press a key")) << s.screen().dump();
    int x = 0;
    const std::string dump = s.screen().dump();
    const size_t at = dump.find("ship at ");
    ASSERT_NE(at, std::string::npos) << dump;
    x = std::atoi(dump.c_str() + at + 8);
    EXPECT_GE(x, 52) << "the arrow was not seen held\n" << dump;
    EXPECT_LE(x, 66) << dump;
    s.send("x");
    EXPECT_EQ(s.wait(), 0);
}

struct KeyCase {
    const char* bytes;
    const char* shown;  // the test card's line for the key it read
};

TEST(TerminalHost, KeysReachTheProgramAsTheBiosGivesThem) {
    PtySession s(80, 25);
    ASSERT_TRUE(s.start({LUMORA_TESTCARD}));
    ASSERT_TRUE(s.waitForText("key ----")) << s.screen().dump();
    const KeyCase cases[] = {
        {"\x03", "key 2E03"},          // Ctrl+C is a key, not a signal
        {"\x1a", "key 2C1A"},          // Ctrl+Z
        {"\x1c", "key 2B1C"},          // Ctrl+Backslash
        {"\x1b[15;5~", "key 6200  shift 04"},  // Ctrl+F5
        {"\x1b[1;2A", "key 4800  shift 02"},   // Shift+Up
        {"\x1b[Z", "key 0F00"},        // Shift+Tab
        {"\x1b[6~", "key 5100"},       // PgDn
        {"\xc3\xa9", "key 0082"},      // é, typed on another layout
        {"\x1b[200~q\x1b[201~", "key 1071"},  // pasted: typed
        {"\x1b" "a", "key 1E00  shift 08"},    // Alt+A
    };
    for (const KeyCase& c : cases) {
        s.send(c.bytes);
        EXPECT_TRUE(s.waitForText(c.shown, 5000)) << c.shown << "\n" << s.screen().dump();
    }
    // The mouse: cell 10, 5 is the centre of its cell, 84, 44, as the
    // runner's `cell 10 5` gives it.
    s.send("\x1b[<0;11;6M");
    EXPECT_TRUE(s.waitForText("mouse  84, 44  buttons 1")) << s.screen().dump();
    s.send("\x1b[<2;11;6M");
    EXPECT_TRUE(s.waitForText("mouse  84, 44  buttons 3")) << s.screen().dump();
    s.send("\x1b[<0;11;6m\x1b[<2;11;6m");
    EXPECT_TRUE(s.waitForText("mouse  84, 44  buttons 0")) << s.screen().dump();
    s.send("\x1b");
    EXPECT_EQ(s.wait(), 0);
    expectGivenBack(s);
}

TEST(TerminalHost, TheFullerKeyboardProtocolIsUsedWhereTheTerminalHasIt) {
    PtySession s(80, 25);
    s.filterAnswers([](const std::string& a) {
        const size_t da = a.find("\x1b[?1;2c");
        return da == std::string::npos ? a : "\x1b[?0u" + a;
    });
    ASSERT_TRUE(s.start({LUMORA_TESTCARD}));
    ASSERT_TRUE(s.waitForText("key ----")) << s.screen().dump();
    EXPECT_NE(s.output().find("\x1b[>1u"), std::string::npos);  // pushed
    s.send("\x1b[99;5u");  // Ctrl+C in its form
    EXPECT_TRUE(s.waitForText("key 2E03")) << s.screen().dump();
    s.send("\x1b[27u");  // Esc, no timeout to wait out: the card ends
    EXPECT_EQ(s.wait(), 0);
    expectGivenBack(s);
    const size_t pop = s.output().rfind("\x1b[<u");
    ASSERT_NE(pop, std::string::npos);
    EXPECT_LT(pop, s.output().rfind("\x1b[?1049l"));  // popped before leaving the screen
}

TEST(TerminalHost, ShellToDosRunsInsideTheScreenWithTheTerminalKept) {
    PtySession s(80, 25);
    ASSERT_TRUE(s.start({LUMORA_DEMO, "T"}, {"COMSPEC=/bin/sh"}));
    ASSERT_TRUE(s.waitForText("Alt-X Exit")) << s.screen().dump();
    s.send("\x1b" "f");
    ASSERT_TRUE(s.waitForText("Shell to DOS")) << s.screen().dump();
    s.send("d");
    ASSERT_TRUE(s.waitForText("Type EXIT to return...")) << s.screen().dump();
    EXPECT_TRUE(s.screen().altScreen);  // the command's screen is the emulated one
    s.send("echo $((6*7))\r");
    ASSERT_TRUE(s.waitFor([&] { return s.screen().text(2, 0, 3) == "42 "; })) << s.screen().dump();
    s.send("EXIT\r");
    ASSERT_TRUE(s.waitForText("Alt-X Exit")) << s.screen().dump();
    s.send("\x1bx");
    EXPECT_EQ(s.wait(), 0);
    expectGivenBack(s);
}

TEST(TerminalHost, TheSessionIsRecordedAsInTheWindow) {
    const std::string file = testing::TempDir() + "terminal_session.script";
    std::remove(file.c_str());
    {
        PtySession s(80, 25);
        ASSERT_TRUE(s.start({LUMORA_DEMO, "T"}, {"LUMORA_RECORD=" + file}));
        ASSERT_TRUE(s.waitForText("Alt-X Exit")) << s.screen().dump();
        s.send("\x1b" "f");
        ASSERT_TRUE(s.waitForText("Pop up graphics")) << s.screen().dump();
        s.send("\x1b");
        ASSERT_TRUE(s.waitFor([&] { return !s.screen().contains("Pop up graphics"); }));
        s.click(3, 0);
        ASSERT_TRUE(s.waitForText("Pop up graphics")) << s.screen().dump();
        s.send("\x1b");
        ASSERT_TRUE(s.waitFor([&] { return !s.screen().contains("Pop up graphics"); }));
        s.send("\x1b[<65;20;10M");  // a wheel notch towards the user
        s.send("\x1bx");
        EXPECT_EQ(s.wait(), 0);
    }
    std::ifstream in(file);
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(script.find("key alt+f\n"), std::string::npos) << script;
    EXPECT_NE(script.find("key esc\n"), std::string::npos) << script;
    EXPECT_NE(script.find("move 28 8\n"), std::string::npos) << script;  // cell 3, 0's centre
    EXPECT_NE(script.find("down left\n"), std::string::npos) << script;
    EXPECT_NE(script.find("up left\n"), std::string::npos) << script;
    EXPECT_NE(script.find("wheel 1\n"), std::string::npos) << script;
    EXPECT_NE(script.find("key alt+x\n"), std::string::npos) << script;
    std::remove(file.c_str());
}

TEST(TerminalHost, ATooSmallTerminalSaysTheSizeNeededUntilResized) {
    PtySession s(60, 20);
    ASSERT_TRUE(s.start({LUMORA_DEMO, "T"}));
    ASSERT_TRUE(s.waitForText("Lumora needs 80x25 characters;")) << s.screen().dump();
    EXPECT_TRUE(s.screen().contains("this terminal has 60x20."));
    // Keys still work meanwhile, and larger it is drawn, centred.
    s.resize(100, 31);
    ASSERT_TRUE(s.waitForText("Alt-X Exit")) << s.screen().dump();
    EXPECT_EQ(s.screen().text(3, 10, 14), "  File  Help  ");
    EXPECT_EQ(s.screen().cell(5, 10).bg, -1);  // outside the picture: the terminal's own
    s.send("\x1bx");
    EXPECT_EQ(s.wait(), 0);
    expectGivenBack(s);
}

TEST(TerminalHost, TheGraphicsScreenShowsAsHalfBlocksAndTakesTheMouse) {
    PtySession s(80, 25);
    ASSERT_TRUE(s.start({LUMORA_DEMO}));
    auto halfBlocks = [&] {
        int n = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x) n += s.screen().cell(x, y).ch == U'▀';
        return n;
    };
    ASSERT_TRUE(s.waitFor([&] { return halfBlocks() > 20; })) << s.screen().dump();
    s.settle();
    // 4:3 at 80x25: 66 columns, centred; the rest is the terminal's.
    EXPECT_EQ(s.screen().cell(3, 12).bg, -1);
    EXPECT_NE(s.screen().cell(7, 12).bg, -1);
    EXPECT_NE(s.screen().cell(72, 12).bg, -1);
    EXPECT_EQ(s.screen().cell(73, 12).bg, -1);
    // A click on "File" (x 16-48 of 640 is columns 9-11) opens its menu:
    // rows below the bar change.
    const std::string before = s.screen().dump();
    s.click(9, 0);
    ASSERT_TRUE(s.waitFor([&] { return s.screen().dump() != before; })) << s.screen().dump();
    s.send("\x1b");
    s.settle();
    s.send("\x1bx");
    EXPECT_EQ(s.wait(), 0);
    expectGivenBack(s);
}

TEST(TerminalHost, ASixelTerminalGetsTheFrameAsAPictureScaledToItsPixels) {
    PtySession s(80, 25);
    // A terminal of 8x16-pixel cells that draws sixel graphics.
    s.filterAnswers([](const std::string& a) {
        std::string out = a;
        const size_t da = out.find("\x1b[?1;2c");
        if (da != std::string::npos) out.replace(da, 8, "\x1b[6;16;8t\x1b[?62;4c");
        return out;
    });
    ASSERT_TRUE(s.start({LUMORA_DEMO}));
    host_test::SixelImage image;
    ASSERT_TRUE(s.waitFor([&] { return host_test::decodeSixel(s.output(), 0, &image); })) << s.output().size();
    // 640 x 480 into 640 x 384 pixels (the last row free): 512 x 384,
    // centred: from column 8.
    EXPECT_EQ(image.width, 512);
    EXPECT_EQ(image.height, 384);
    EXPECT_NE(s.output().find("\x1b[1;9H\x1bP"), std::string::npos);
    // The menu bar is light grey (67 % in the format's steps).
    EXPECT_EQ(image.at(300, 3), 0xABABABu);
    EXPECT_EQ(s.screen().text(0).find("▀"), std::string::npos);  // no half blocks
    // A click on "File" opens its menu: a picture of the rows it changed
    // follows, starting at a row of cells, not the whole frame again.
    s.settle();
    const size_t before = s.output().size();
    s.click(8 + 24 * 512 / 640 / 8, 0);
    ASSERT_TRUE(s.waitFor([&] { return s.output().find("\x1bP", before) != std::string::npos; }));
    s.settle();
    size_t end = 0;
    ASSERT_TRUE(host_test::decodeSixel(s.output(), before, &image, &end));
    EXPECT_EQ(image.width, 512);
    EXPECT_LT(image.height, 384);
    EXPECT_EQ(image.height % 16, 0);
    s.send("\x1b");
    s.settle();
    s.send("\x1bx");
    EXPECT_EQ(s.wait(), 0);
    expectGivenBack(s);
}

// The base64 of every image chunk after `from` up to the last (m=0),
// decoded.
std::vector<uint8_t> kittyImage(const std::string& out, size_t from, size_t* end) {
    std::string data;
    for (size_t at = out.find("\x1b_G", from); at != std::string::npos; at = out.find("\x1b_G", at + 1)) {
        const size_t semi = out.find(';', at), stop = out.find("\x1b\\", at);
        if (semi == std::string::npos || stop == std::string::npos || semi > stop) continue;
        const std::string keys = out.substr(at + 3, semi - at - 3);
        if (keys.find("m=") == std::string::npos) continue;
        data += out.substr(semi + 1, stop - semi - 1);
        if (keys.find("m=0") != std::string::npos) {
            *end = stop;
            break;
        }
    }
    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    int count = 0;
    for (const char c : data) {
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* p = std::strchr(digits, c);
        if (c == '=' || !p || !c) continue;
        bits = bits << 6 | uint32_t(p - digits);
        if ((count += 6) >= 8) bytes.push_back(uint8_t(bits >> (count -= 8)));
    }
    return bytes;
}

TEST(TerminalHost, AKittyTerminalGetsTheFrameAsAPngScaledToItsCells) {
    PtySession s(80, 25);
    // Answers the image query as such a terminal does, with 8x16 cells.
    s.filterAnswers([](const std::string& a) {
        const size_t da = a.find("\x1b[?1;2c");
        return da == std::string::npos ? a : "\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t" + a;
    });
    ASSERT_TRUE(s.start({LUMORA_DEMO}));
    ASSERT_TRUE(s.waitFor([&] { return s.output().find("a=T,f=100") != std::string::npos; }));
    s.settle();
    // 640 x 480 in 640 x 400 pixels: 66 x 25 cells, centred.
    const size_t start = s.output().find("a=T,f=100");
    EXPECT_NE(s.output().find("\x1b[1;8H\x1b_Ga=T,f=100,i=1,p=1,q=2,C=1,c=66,r=25,"), std::string::npos);
    size_t end = 0;
    const std::vector<uint8_t> png = kittyImage(s.output(), start - 3, &end);
    const std::string file = testing::TempDir() + "terminal_kitty.png";
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
    host_test::Image image;
    std::string error;
    ASSERT_TRUE(host_test::readPng(file, &image, &error)) << error;
    std::remove(file.c_str());
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
    EXPECT_EQ(image.at(300, 5), 0xAAAAAAu);  // the menu bar, exactly
    EXPECT_FALSE(s.screen().contains("Gi=")) << "the protocol's strings shown as text";
    s.send("\x1bx");
    EXPECT_EQ(s.wait(), 0);
    expectGivenBack(s);
    // The picture is deleted on leaving.
    EXPECT_NE(s.output().rfind("\x1b_Ga=d,d=I,i=1"), std::string::npos);
}

TEST(TerminalHost, SignalsFromOutsideQuitOrSuspendWithTheTerminalGivenBack) {
    // Under a shell with job control, as a user runs it: `kill -TSTP`
    // from outside, then `fg` at the shell's prompt.
    PtySession s(80, 25);
    // The program as the script's $0: its path may hold spaces.
    ASSERT_TRUE(s.start({"/bin/bash", "--norc", "-m", "-c", "\"$0\" T; read; fg", LUMORA_DEMO}));
    ASSERT_TRUE(s.waitForText("Alt-X Exit")) << s.screen().dump();
    s.settle();
    const pid_t lumora = s.childOfLeader();
    ASSERT_GT(lumora, 0);
    kill(lumora, SIGTSTP);
    ASSERT_TRUE(s.waitFor([&] { return terminal_test::stopped(lumora); }));
    s.settle();
    expectGivenBack(s);
    s.send("\r");  // the shell's read, then fg
    ASSERT_TRUE(s.waitFor([&] { return s.screen().altScreen && s.screen().contains("Alt-X Exit"); }))
        << s.screen().dump();
    EXPECT_EQ(s.modes().c_lflag & kCooked, 0u);  // raw again
    // A quit signal: the program quits as on Alt+X, the terminal given back.
    kill(lumora, SIGTERM);
    EXPECT_EQ(s.wait(), 0);
    expectGivenBack(s);
}

TEST(TerminalHost, ACrashGivesTheTerminalBackBeforeItsReport) {
    for (const char* how : {"abort", "segv", "fault"}) {
        PtySession s(80, 25);
        ASSERT_TRUE(s.start({LUMORA_UNRULY, how}));
        ASSERT_TRUE(s.waitForText("unruly program ready")) << s.screen().dump();
        s.send("x");
        const int status = s.wait();
        EXPECT_NE(status, 0) << how;
        EXPECT_NE(status, -1) << how;
        expectGivenBack(s);
        // Whatever reports the crash (the sanitizer) writes after that, on
        // the main screen.
        if (s.output().find("Sanitizer") != std::string::npos) {
            EXPECT_GT(s.output().find("Sanitizer"), s.output().rfind("\x1b[?1049l")) << how;
        }
    }
}

TEST(TerminalHost, ASecondQuitSignalEndsAProgramThatIgnoresTheFirstWithTheTerminalBack) {
    PtySession s(80, 25);
    ASSERT_TRUE(s.start({LUMORA_UNRULY, "ignore"}));
    ASSERT_TRUE(s.waitForText("unruly program ready")) << s.screen().dump();
    s.send("x");
    s.settle();
    s.signal(SIGTERM);
    s.settle();
    EXPECT_TRUE(s.screen().altScreen);  // still running, still ours
    s.signal(SIGTERM);
    EXPECT_EQ(s.wait(), 128 + SIGTERM);
    expectGivenBack(s);
}

TEST(TerminalHost, WithoutADisplayTheTerminalIsTakenAndThatIsSaid) {
    PtySession s(80, 25);
    ASSERT_TRUE(s.start({LUMORA_DEMO, "T"}, {"LUMORA_HOST="}));
    ASSERT_TRUE(s.waitForText("Alt-X Exit")) << s.screen().dump();
    s.send("\x1bx");
    EXPECT_EQ(s.wait(), 0);
    // Said on the main screen, before the terminal was taken.
    EXPECT_TRUE(s.screen().contains("lumora: no window can be opened; running in this terminal")) << s.screen().dump();
}

TEST(TerminalHost, ABadHostChoiceNamesTheChoices) {
    PtySession s(100, 25);
    ASSERT_TRUE(s.start({LUMORA_DEMO, "T"}, {"LUMORA_HOST=tv"}));
    EXPECT_EQ(s.wait(), 1);
    EXPECT_TRUE(s.screen().contains("LUMORA_HOST=tv is not one of window, terminal")) << s.screen().dump();
}

TEST(TerminalHost, WithoutUtf8TheBoxLinesComeFromTheLineDrawingSet) {
    PtySession s(80, 25);
    ASSERT_TRUE(s.start({LUMORA_DEMO, "T"}, {"TERM=linux", "LANG=C"}));
    ASSERT_TRUE(s.waitForText("Alt-X Exit")) << s.screen().dump();
    s.send("\x1b" "f");
    ASSERT_TRUE(s.waitForText("Pop up graphics")) << s.screen().dump();
    // The emulator shows the line-drawing set's characters as Unicode.
    EXPECT_EQ(s.screen().text(1, 1, 3), "┌──");
    EXPECT_EQ(s.screen().cell(40, 10).ch, U'▒');
    s.send("\x1bx");
    EXPECT_EQ(s.wait(), 0);
    expectGivenBack(s);
    // Only ASCII was written, and no cursor shape or image query the
    // console lacks.
    EXPECT_EQ(s.output().find("\x1b_G"), std::string::npos);
    for (const char c : s.output()) ASSERT_LT(uint8_t(c), 0x80);
    EXPECT_EQ(s.output().find("\x1b[1 q"), std::string::npos);
    EXPECT_EQ(s.output().find("\x1b[3 q"), std::string::npos);
}

TEST(TerminalHost, DirectColourTerminalsGetThePalettesExactColours) {
    PtySession s(80, 25);
    ASSERT_TRUE(s.start({LUMORA_DEMO, "T"}, {"COLORTERM=truecolor"}));
    ASSERT_TRUE(s.waitForText("Alt-X Exit")) << s.screen().dump();
    EXPECT_EQ(s.screen().cell(3, 0).bg, 0x1000000 | 0xAAAAAA);
    EXPECT_EQ(s.screen().cell(3, 0).fg, 0x1000000 | 0x000000);
    s.send("\x1bx");
    EXPECT_EQ(s.wait(), 0);
}

}  // namespace
