// Lines that scroll off unseen are passed over, and the screen copied into
// text memory once at the end instead of after every read: the screen,
// the cursor and the answers to queries are the same as when every byte
// goes through the library and every read is shown.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "machine/bios.h"
#include "machine/machine.h"
#include "machine/registers.h"
#include "machine/terminal_filter.h"
#include "machine/terminal_screen.h"
#include "machine/vga.h"

namespace {

using machine::TerminalFilter;
using machine::TerminalScreen;

struct Recorder : TerminalFilter::Sink {
    bool onLastRow = true;
    int asked = 0;
    std::string seen;
    void pass(std::string_view bytes) override { seen += bytes; }
    void reply(std::string_view bytes) override { seen += "<reply " + std::string(bytes) + ">"; }
    bool cursorOnLastRow() override {
        ++asked;
        return onLastRow;
    }
};

std::string numberedLines(int first, int count) {
    std::string lines;
    for (int i = first; i < first + count; ++i) lines += std::to_string(i) + "\r\n";
    return lines;
}

TEST(TerminalJumpScroll, PassesOnlyTheLinesThatStayOnTheScreen) {
    const std::string lines = numberedLines(1, 100);
    struct Case {
        const char* name;
        std::string before;  // passed ahead of the lines
        bool onLastRow;
        std::string out;
    };
    const Case cases[] = {
        // 24 line feeds after the CR LF kept: the screen's other rows.
        {"on the last row", "", true, "\r\n" + numberedLines(77, 24)},
        {"elsewhere", "", false, lines},
        {"after colours", "\x1b[31m", true, "\x1b[31m\r\n" + numberedLines(77, 24)},
        // A scrolling region, or margins that may be, scroll less than the screen.
        {"in a region", "\x1b[5;20r", true, "\x1b[5;20r" + lines},
        {"region reset", "\x1b[5;20r\x1b[r", true, "\x1b[5;20r\x1b[r\r\n" + numberedLines(77, 24)},
        {"region the whole screen", "\x1b[1;25r", true, "\x1b[1;25r\r\n" + numberedLines(77, 24)},
        {"left and right margins", "\x1b[?69h\x1b[r", true, "\x1b[?69h\x1b[r" + lines},
        {"reset", "\x1b[?69h\x1b" "c", true, "\x1b[?69h\x1b" "c\r\n" + numberedLines(77, 24)},
        // A single shift waits for the first character.
        {"single shift", "\x1bN", true, "\x1bN" + lines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerminalFilter filter(80, 25);
        Recorder r;
        r.onLastRow = c.onLastRow;
        filter.feed(c.before + lines, r);
        EXPECT_EQ(r.seen, c.out);
    }
    // Without the screen's height, and for a sink that cannot tell, nothing is passed over.
    TerminalFilter plain(80);
    Recorder r;
    plain.feed(lines, r);
    EXPECT_EQ(r.seen, lines);
    EXPECT_EQ(r.asked, 0);
}

TEST(TerminalJumpScroll, RepeatIsOfTheLastCharacterEvenWhenPassedOver) {
    TerminalFilter filter(80, 25);
    Recorder r;
    std::string blankLines;
    for (int i = 0; i < 30; ++i) blankLines += "\r\n";
    filter.feed("x" + blankLines, r);
    EXPECT_EQ(r.seen.find('x'), std::string::npos) << "passed over";
    filter.feed("\x1b[2b", r);
    EXPECT_TRUE(r.seen.ends_with("\r\nxx"));
}

// Output of the kinds a command writes, with the controls that change what
// the jump relies on: the region, margins, modes, shifts, the alternate
// screen, queries.
std::vector<std::string> randomStream(std::mt19937& random, int rows) {
    std::vector<std::string> stream;
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const char* controls[] = {
        "\x1b[31m", "\x1b[42;1m", "\x1b[0m", "\x1b[7m", "\x1b[2J", "\x1b[K", "\x1b[r", "\x1b[3;12r",
        "\x1b[1;25r", "\x1b[?69h", "\x1b[?69l", "\x1b[5;30s", "\x1b" "c", "\x1bN", "\x1bO", "\x1b(0",
        "\x1b(B", "\x0e", "\x0f", "\x1b[?7l", "\x1b[?7h", "\x1b[4h", "\x1b[4l", "\x1b[20h", "\x1b[20l",
        "\x1b[?6h", "\x1b[?6l", "\x1b[?1049h", "\x1b[?1049l", "\x1b[6n", "\x1b[2b", "\x1b" "7", "\x1b" "8",
        "\xcc\x81", "\xe4\xb8\xad", "\t", "\b", "\x1b[S", "\x1b[2T", "\x1b[L", "\x1bM", "\x1b" "D", "\x1b" "E",
        "\x1b[?25l", "\x1b[?25h", "\x1b[3\"q", "\x1b[1\"q", "\x1b[?J", "\x1b[?K", "\x1b*0", "\x1b+0", "\x1b*B",
    };
    const int pieces = 20 + pick(30);
    for (int p = 0; p < pieces; ++p) {
        std::string out;
        switch (pick(6)) {
            case 0:
            case 1:
                out += controls[pick(int(std::size(controls)))];
                break;
            case 2: {
                // Often to the last row, where the jump may apply.
                const int row = pick(2) ? rows : 1 + pick(rows + 2);
                out += "\x1b[" + std::to_string(row) + ";" + std::to_string(1 + pick(82)) + "H";
                break;
            }
            default: {
                // Lines of 0 to 100 characters: some wrap, some fill the line exactly.
                const int lines = pick(4) == 0 ? 1 + pick(3) : rows + pick(rows);
                for (int l = 0; l < lines; ++l) {
                    const int length = pick(5) == 0 ? 80 : pick(101);
                    for (int i = 0; i < length; ++i) out += char('!' + pick(94));
                    const int end = pick(10);
                    out += end == 0 ? "\n" : end == 1 ? "\r" : end == 2 ? "\n\r" : "\r\n";
                }
            }
        }
        stream.push_back(out);
    }
    return stream;
}

struct Seen {
    std::vector<uint16_t> cells;
    uint16_t cursor = 0, shape = 0;
    std::string answers;
    bool operator==(const Seen&) const = default;
};

Seen seen(TerminalScreen& screen, std::string answers) {
    Seen s;
    const uint16_t* cells = machine::textMemory();
    s.cells.assign(cells, cells + screen.columns() * screen.rows());
    machine::REGS r{};
    r.h.ah = 0x03;
    machine::int86(0x10, &r, &r);
    s.cursor = r.x.dx;
    s.shape = machine::peek(0x40, 0x60);
    s.answers = answers + screen.takeInput();
    return s;
}

// A fresh machine in a text size: the video BIOS calls (AX) that make it.
using Size = std::vector<uint16_t>;

void enter(const Size& calls) {
    ASSERT_TRUE(machine::reset(machine::Settings{}));
    for (const uint16_t ax : calls) {
        machine::REGS r{};  // BL 0: the font into block 0
        r.x.ax = ax;
        machine::int86(0x10, &r, &r);
    }
}

// What the jump must not pass over, on the screen: a long line first, then
// short ones, so that what the first leaves behind shows where it is kept.
TEST(TerminalJumpScroll, KeepsWhatAScrollingRegionOrAShiftLeavesVisible) {
    std::string lines = std::string(70, 'q') + "\r\n";
    for (int i = 0; i < 60; ++i) lines += "q" + std::to_string(i % 10) + "\r\n";
    const char* cases[] = {
        "\x1b[3;12r\x1b[25;1H",                    // the last row below the region: it does not scroll
        "\x1b[?69h\x1b[10;30s\x1b[25;1H",          // margins: only their columns scroll
        "\x1b*0\x1b[25;1H\x1bN",                   // the first character in line drawing
        "\x1b[25;1H",                              // none of these: the jump applies
    };
    for (const char* before : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(before)));
        ASSERT_TRUE(machine::reset(machine::Settings{}));
        TerminalScreen full, jumping;
        full.passEveryLine();
        full.feed(before + lines);
        const Seen expected = seen(full, "");
        jumping.feed(before + lines);
        EXPECT_EQ(seen(jumping, ""), expected);
    }
}

// Compared after each piece of the stream, where a piece's last lines are
// on the screen: a fault the jump made would soon scroll off unseen.
TEST(TerminalJumpScroll, ScreenIsTheSameAsWithEveryLineInterpreted) {
    // 80x25, 40x25, 80x50 (the 8x8 font)
    for (const Size& size : {Size{0x0003}, Size{0x0001}, Size{0x0003, 0x1112}}) {
        for (unsigned seed = 1; seed <= 25; ++seed) {
            SCOPED_TRACE(testing::Message() << "video calls " << testing::PrintToString(size) << ", seed " << seed);
            enter(size);
            std::mt19937 random(seed);
            // Every line through the library, every piece shown; the same
            // with the jump; and the jump with each piece cut at random,
            // interpreted only and shown at its end.
            TerminalScreen full, jumping, cut;
            full.passEveryLine();
            const std::vector<std::string> stream = randomStream(random, full.rows());
            std::string whole;
            for (size_t p = 0; p < stream.size(); ++p) {
                SCOPED_TRACE("piece " + std::to_string(p));
                const std::string& piece = stream[p];
                whole += piece;
                full.feed(piece);
                const Seen expected = seen(full, "");
                jumping.feed(piece);
                EXPECT_EQ(seen(jumping, ""), expected) << "fed whole";
                std::string answers;
                for (size_t at = 0; at < piece.size();) {
                    const size_t part = 1 + random() % 1024;
                    cut.interpret(std::string_view(piece).substr(at, part));
                    at += part;
                    if (random() % 4 == 0) answers += cut.takeInput();
                }
                cut.show();
                EXPECT_EQ(seen(cut, answers), expected) << "cut";
                if (testing::Test::HasFailure()) return;
            }
            // And the whole stream at once.
            const Seen expected = seen(full, "");
            enter(size);
            TerminalScreen once;
            once.feed(whole);
            Seen got = seen(once, "");
            got.answers = expected.answers;  // asked for all at once: the same, not in the same pieces
            EXPECT_EQ(got, expected) << "fed at once";
        }
    }
}

}  // namespace
