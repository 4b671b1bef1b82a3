// The standard streams on the console: what reaches the screen, what the
// host's messages do, and DOS's line input read by scanf, getchar and cin.
#define LUMORA_NO_CLASSIC_MAIN
#include <conio.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <iostream>
#include <string>

#include "bgi/classic/classic_console.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/vga.h"

namespace {

// Shows the screen (no copy to the process's streams); a key per idle poll.
class KeyHost : public machine::Host {
public:
    std::deque<uint16_t> keys;
    bool quit = false;
    // A busy poll hands over nothing. An idle one pushes a single key, so a waiting reader gets
    // one key per wait. When the deque is already empty, quit turns true and stays so, which lets
    // a read with no keys left end instead of hanging.
    void poll(bool idle) override {
        if (!idle) return;
        if (keys.empty()) quit = true;
        else {
            machine::pushKey(keys.front());
            keys.pop_front();
        }
    }
    void keepAlive() override {}
    bool quitRequested() const override { return quit; }
    void type(const std::string& text) {
        // Going through unsigned char keeps a byte above 0x7F from sign-extending into the high
        // byte, which is the scan code's place.
        for (char c : text) keys.push_back(static_cast<uint16_t>(static_cast<unsigned char>(c)));
    }
};

class Console : public ::testing::Test {
protected:
    KeyHost host;
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
        machine::setHost(&host);
        classic::beginConsole();
    }
    void TearDown() override {
        classic::endConsole();
        // The host is a member of the fixture, so the machine must let go of it before it is
        // destroyed.
        machine::setHost(nullptr);
    }
    static std::string row(int r) {
        std::string s;
        // A cell holds the character in its low byte and the attribute in its high byte. On a
        // blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is "".
        for (int c = 0; c < 80; ++c) s += static_cast<char>(machine::textMemory()[r * 80 + c] & 0xFF);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
};

TEST_F(Console, CAndCxxOutputReachTheScreenInTheirOrder) {
    printf("a\tb\n");
    std::cout << "cout ";
    fputs("then C", stdout);
    std::cout << " then cout" << std::endl;
    fprintf(stderr, "err%c", '\n');
    std::cerr << "cerr";
    // Row 3 holds "cerr": \r returns to column 0, X covers the c, \b steps back and Y covers the
    // X, leaving "Yerr".
    printf("\rX\bY\a\n");
    EXPECT_EQ(row(0), "a       b");
    EXPECT_EQ(row(1), "cout then C then cout");
    EXPECT_EQ(row(2), "err");
    EXPECT_EQ(row(3), "Yerr");
}

TEST_F(Console, TheHostsOwnMessagesGoToTheProcesssStandardError) {
    testing::internal::CaptureStderr();
    fprintf(stderr, "lumora: a message of the host's\n");
    fprintf(stderr, "not lumora: the program's\n");
    const std::string processErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(processErr, "lumora: a message of the host's\n");
    EXPECT_EQ(row(0), "not lumora: the program's");
}

TEST_F(Console, ScanfReadsEditedLinesWithEcho) {
    // The literal is split because \x would take the digits 12 into the escape. Backspace removes
    // the 4, so %d sees 12.
    host.type("4\x08" "12 ab\r");
    int n = 0;
    char word[8] = "";
    ASSERT_EQ(scanf("%d %7s", &n, word), 2);
    EXPECT_EQ(n, 12);
    EXPECT_STREQ(word, "ab");
    EXPECT_EQ(row(0), "12 ab");
    EXPECT_EQ(getchar(), '\n');
    // Esc starts the line again; extended keys type nothing.
    host.type("xy\x1b" "z\r");
    // The key goes between x and y; its low byte is 0, so it carries no character.
    host.keys.insert(host.keys.begin() + 1, 0x4800);
    std::string line;
    std::getline(std::cin, line);
    EXPECT_EQ(line, "z");
    EXPECT_EQ(row(1), "xy\\");
    EXPECT_EQ(row(2), "z");
}

TEST_F(Console, CtrlZThenEnterIsTheEndOfFile) {
    host.type("last\x1a\r");
    char buffer[16];
    ASSERT_NE(fgets(buffer, sizeof buffer, stdin), nullptr);
    EXPECT_STREQ(buffer, "last");
    EXPECT_EQ(getchar(), EOF);
    // End of file is sticky on a stdio stream, so it must be cleared before the next line can be
    // read.
    clearerr(stdin);
    host.type("\x1a\r" "again\r");
    EXPECT_EQ(getchar(), EOF);
    clearerr(stdin);
    ASSERT_NE(fgets(buffer, sizeof buffer, stdin), nullptr);
    EXPECT_STREQ(buffer, "again\n");
    EXPECT_EQ(row(0), "last^Z");
    // A quitting host ends the input too.
    clearerr(stdin);
    EXPECT_EQ(getchar(), EOF);
    EXPECT_TRUE(host.quit);
}

}  // namespace
