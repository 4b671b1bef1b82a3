// Output that the terminal library mishandles, through the terminal screen:
// the screen shows what a terminal would and the answers are sound.
#include "machine/terminal_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/registers.h"
#include "machine/terminal_screen.h"
#include "machine/vga.h"

namespace {

using machine::TerminalScreen;

class TerminalOutput : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
    }
    static uint16_t cell(int column, int row) { return machine::textMemory()[row * 80 + column]; }
    static std::string rowText(int row) {
        std::string text;
        for (int c = 0; c < 80; ++c) text += char(cell(c, row) & 0xFF);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    static std::vector<uint16_t> screenCells() {
        const uint16_t* cells = machine::textMemory();
        return std::vector<uint16_t>(cells, cells + 80 * 25);
    }
};

// What the filter passes on, joined, with the replies marked.
struct Recorder : machine::TerminalFilter::Sink {
    std::string seen;
    void pass(std::string_view bytes) override { seen += bytes; }
    void reply(std::string_view bytes) override { seen += "<reply " + std::string(bytes) + ">"; }
};

std::string filtered(std::string_view in) {
    machine::TerminalFilter filter(80);
    Recorder r;
    filter.feed(in, r);
    return r.seen;
}

TEST(TerminalFilter, BoundsAndRepairsSequences) {
    std::string many = "\x1b[";
    for (int i = 1; i <= 20; ++i) many += std::to_string(i) + (i < 20 ? ";" : "h");
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain \x1b[1;31mtext\x1b[0m\r\n", "plain \x1b[1;31mtext\x1b[0m\r\n"},
        // More arguments than the library keeps: SGR and SM/RM split, at
        // whole colours; the others keep what fits.
        {"\x1b[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;38;5;196;4m",
         "\x1b[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1m\x1b[38;5;196;4m"},
        {"\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;38:2::1:2:3m", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14m\x1b[38:2::1:2:3m"},
        {"\x1b[?" + many.substr(2), "\x1b[?1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16h\x1b[?17;18;19;20h"},
        {"\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18H", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16H"},
        {"\x1b[4" + std::string(100, ':') + "m", ""},  // sub-parameters no SGR has
        {"\x1b[99999999999999999999;2H", "\x1b[9999;2H"},  // numbers beyond any screen
        {"\x1b[?1;?2h\x1b[1;2 !!m", ""},                  // malformed: ignored whole
        {"\x1b#[1m\x1b P$qm\x1b\\\x1b(B", "1m$qm\x1b\\\x1b(B"},  // intermediates make no CSI or string
        // REP: the characters themselves, at most a line of them.
        {"x\x1b[3b", "xxxx"},
        {"\xe4\xb8\xad\x1b[2b", "\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad"},
        {"e\xcc\x81\x1b[b", "e\xcc\x81" "e\xcc\x81"},
        {"\x1b[5b", ""},
        {"y\x1b[9999b", std::string(81, 'y')},
        // Control strings change nothing shown; unknown DECRQSS is answered here.
        {"\x1b]0;title\x07" "a\x1b]2;t\x1b\\b", "ab"},
        {"\x1bP$qm\x1b\\", "\x1bP$qm\x1b\\"},
        {"\x1bP$q\"p\x1b\\", "<reply \x1bP0$r\x1b\\>"},
        {"\x1bPq#0;2;0;0;0~~\x1b\\c", "c"},
        {"\x1b_app\x1b[1mZ", "\x1b[1mZ"},  // an escape ends the string and begins
        // Controls inside a sequence are executed where they come.
        {"\x1b[1\r;2H", "\r\x1b[1;2H"},
        {"\x1b[1\x18m", "m"},
        // C1 controls in UTF-8 are their 7-bit forms; bad UTF-8 is U+FFFD.
        {"\xc2\x9b" "7m", "\x1b[7m"},
        {"a\xff\xc3(\xed\xa0\x80\xc0\xaf", "a\xef\xbf\xbd\xef\xbf\xbd(\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.in));
        EXPECT_EQ(filtered(c.in), c.out);
    }
}

TEST(TerminalFilter, StreamCutAnywhereGivesTheSameResult) {
    const std::string stream =
        "\x1b[?1049h\x1b[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;31m\xe4\xb8\xad\x1b[3b\x1bP$q\"p\x1b\\"
        "\x1b]0;t\x07\xc3\xa9\xc2\x9b" "4m\x1b[12;40H\xf0\x9f\x98\x80!";
    const std::string whole = filtered(stream);
    for (size_t cut = 1; cut < stream.size(); ++cut) {
        machine::TerminalFilter filter(80);
        Recorder r;
        filter.feed(std::string_view(stream).substr(0, cut), r);
        filter.feed(std::string_view(stream).substr(cut), r);
        EXPECT_EQ(r.seen, whole) << "cut at " << cut;
    }
}

TEST_F(TerminalOutput, SequencesTheLibraryMishandlesAreShownSoundly) {
    TerminalScreen screen;
    // 17 arguments: the last still applies.
    screen.feed("\x1b[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;44mA\x1b[0m");
    EXPECT_EQ(cell(0, 0), 0x1F41) << "bold white on blue";
    // A wide character at the end of a line, then REP: it wraps as typed.
    screen.feed("\x1b[1;78H\xe4\xb8\xad\x1b[2b");
    EXPECT_EQ(rowText(0).substr(77), "?");
    EXPECT_EQ(rowText(1), "? ?");
    screen.feed("\x1b[5;1Hab\x1b[3b");
    EXPECT_EQ(rowText(4), "abbbb");
    // A wide character cannot start in the last column, autowrap or not.
    screen.feed("\x1b[?7l\x1b[6;80H\xe4\xb8\xad\x1b[9b\x1b[?7h");
    EXPECT_EQ(rowText(5), "");
    EXPECT_EQ(rowText(6), "? ? ? ? ? ? ? ? ? ?");
}

TEST_F(TerminalOutput, StatusRequestsAreAnsweredInOrder) {
    TerminalScreen screen;
    screen.feed("\x1b[3;4H\x1b[6n\x1bP$q\"p\x1b\\\x1b[1;31m\x1bP$qm\x1b\\\x1b[6n");
    EXPECT_EQ(screen.takeInput(), "\x1b[3;4R\x1bP0$r\x1b\\\x1bP1$r1;31m\x1b\\\x1b[3;4R");
}

TEST_F(TerminalOutput, ScreenIsTheSameHoweverTheOutputIsCut) {
    std::string stream = "\x1b[2J\x1b[H";
    for (int i = 0; i < 30; ++i)
        stream += "\x1b[" + std::to_string(31 + i % 7) + "mline " + std::to_string(i) + " \xe2\x94\x80\xe4\xb8\xad\x1b[2b\r\n";
    stream += "\x1b]0;title\x07\x1b[5;20r\x1b[5;1H\x1b[3L\x1b[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;7mend";
    TerminalScreen whole;
    whole.feed(stream);
    const std::vector<uint16_t> expected = screenCells();
    for (size_t piece : {1, 2, 3, 7, 64}) {
        ASSERT_TRUE(machine::reset(machine::Settings{}));
        TerminalScreen cut;
        for (size_t at = 0; at < stream.size(); at += piece) cut.feed(std::string_view(stream).substr(at, piece));
        EXPECT_EQ(screenCells(), expected) << "pieces of " << piece;
    }
}

}  // namespace
