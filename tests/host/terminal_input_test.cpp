// The terminal's bytes as keys, characters and mouse reports: the forms of
// xterm, the Linux console and the fuller keyboard protocol, split across
// reads, the Esc timeout, bracketed paste.
#include "host/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/bios_keys.h"

namespace {

using host::terminal::InputDecoder;
using host::terminal::InputEvent;
using Kind = InputEvent::Kind;

// The BIOS codes the events give (characters as their code page 437
// code with scan code 0, as a summary), the Esc timeout applied at the end.
std::vector<uint16_t> codes(const std::string& bytes, bool expire = true) {
    InputDecoder d;
    std::vector<InputEvent> events;
    d.feed(bytes, events);
    if (expire) d.expire(events);
    std::vector<uint16_t> out;
    for (const InputEvent& e : events) {
        if (e.kind == Kind::Key) out.push_back(host::biosKeyCode(e.key, e.mods));
        else if (e.kind == Kind::Character) out.push_back(uint16_t(0xF000 | (e.character & 0xFFF)));
    }
    return out;
}

struct KeyCase {
    const char* bytes;
    uint16_t code;
};

TEST(TerminalInput, KeySequencesGiveTheBiosCodesOfTheKeys) {
    const KeyCase cases[] = {
        // Controls: Ctrl+letters, Enter, Tab, Backspace in both forms.
        {"\r", 0x1C0D}, {"\t", 0x0F09}, {"\x7f", 0x0E08}, {"\x08", 0x0E08},
        {"\x03", 0x2E03}, {"\x1a", 0x2C1A}, {"\x1c", 0x2B1C}, {"\x11", 0x1011}, {"\x13", 0x1F13},
        // Alt+key as Esc and the key.
        {"\x1bx", 0x2D00}, {"\x1b" "f", 0x2100}, {"\x1bX", 0x2D00}, {"\x1b" "1", 0x7800},
        {"\x1b\r", 0x1C00}, {"\x1b\x1b", 0x0100},
        // Cursor and editing keys, normal and application mode, xterm's
        // modifier parameter (2 shift, 3 alt, 5 ctrl).
        {"\x1b[A", 0x4800}, {"\x1bOB", 0x5000}, {"\x1b[C", 0x4D00}, {"\x1b[D", 0x4B00},
        {"\x1b[1;5C", 0x7400}, {"\x1b[1;3A", 0x9800}, {"\x1b[1;5D", 0x7300},
        {"\x1b[H", 0x4700}, {"\x1b[F", 0x4F00}, {"\x1b[1~", 0x4700}, {"\x1b[4~", 0x4F00},
        {"\x1b[2~", 0x5200}, {"\x1b[3~", 0x5300}, {"\x1b[3;5~", 0x9300}, {"\x1b[5~", 0x4900},
        {"\x1b[6~", 0x5100}, {"\x1b[5;5~", 0x8400}, {"\x1b[1;5H", 0x7700},
        {"\x1b[Z", 0x0F00},
        // Function keys: SS3 and CSI forms, with modifiers, the Linux console's.
        {"\x1bOP", 0x3B00}, {"\x1bOS", 0x3E00}, {"\x1b[15~", 0x3F00}, {"\x1b[21~", 0x4400},
        {"\x1b[24~", 0x8600}, {"\x1b[1;2P", 0x5400}, {"\x1b[15;5~", 0x6200}, {"\x1b[21;3~", 0x7100},
        {"\x1b[[A", 0x3B00}, {"\x1b[[E", 0x3F00},
        // Alt with a sequence (rxvt's Esc Esc [ A).
        {"\x1b\x1b[A", 0x9800},
        // The fuller keyboard protocol: Esc, Alt/Ctrl letters, Enter.
        {"\x1b[27u", 0x011B}, {"\x1b[120;3u", 0x2D00}, {"\x1b[99;5u", 0x2E03}, {"\x1b[13;3u", 0x1C00},
        {"\x1b[9;2u", 0x0F00}, {"\x1b[57417u", 0x4B00},
        // xterm's modifyOtherKeys.
        {"\x1b[27;5;99~", 0x2E03},
    };
    for (const KeyCase& c : cases) {
        const auto got = codes(c.bytes);
        ASSERT_EQ(got.size(), 1u) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(got[0], c.code) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(TerminalInput, TypedCharactersOfAnyLayoutAndReleasesGiveNoKeys) {
    EXPECT_EQ(codes("aZ "), (std::vector<uint16_t>{0xF061, 0xF05A, 0xF020}));
    // UTF-8 of other layouts, split across reads.
    InputDecoder d;
    std::vector<InputEvent> events;
    d.feed("\xc3", events);
    EXPECT_TRUE(events.empty());
    d.feed("\xa9\xe2\x94", events);
    d.feed("\x80", events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].character, U'é');
    EXPECT_EQ(events[1].character, U'─');
    // A key release of the fuller protocol, focus reports, answers: nothing.
    EXPECT_TRUE(codes("\x1b[97;1:3u\x1b[I\x1b[O\x1b[?1;2c").empty());
    // Bytes that are no UTF-8 are skipped; the text around them stays.
    EXPECT_EQ(codes("a\xff\x80" "b"), (std::vector<uint16_t>{0xF061, 0xF062}));
}

TEST(TerminalInput, EscAloneIsTheEscKeyOnlyAfterTheTimeout) {
    InputDecoder d;
    std::vector<InputEvent> events;
    d.feed("\x1b", events);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(d.pending());
    // More bytes within the timeout: one sequence.
    d.feed("[A", events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, SDLK_UP);
    EXPECT_FALSE(d.pending());
    events.clear();
    d.feed("\x1b", events);
    d.expire(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(host::biosKeyCode(events[0].key, events[0].mods), 0x011B);
    // Esc then a key typed after the timeout: Esc, then the key.
    EXPECT_EQ(codes("\x1b", true), (std::vector<uint16_t>{0x011B}));
    // A cut-off string start is Alt and its key, the rest typed.
    EXPECT_EQ(codes("\x1bPa"), (std::vector<uint16_t>{0x1900, 0xF061}));
}

TEST(TerminalInput, PastedTextIsTypedAndItsControlsAreNoKeys) {
    const auto got = codes("\x1b[200~ab\r\nc\td\x1b[A\x03\x1b[201~\x1b[A");
    // a, b, one Enter for CR LF, c, Tab, d; the arrow and Ctrl+C inside are
    // text that happened to be pasted, not keys; the arrow after is a key.
    EXPECT_EQ(got, (std::vector<uint16_t>{0xF061, 0xF062, 0x1C0D, 0xF063, 0x0F09, 0xF064, 0x4800}));
}

struct MouseCase {
    const char* bytes;
    int column, row;
    uint8_t buttons;
    int wheel;
};

TEST(TerminalInput, SgrMouseReportsGiveCellsButtonsAndTheWheel) {
    InputDecoder d;
    const MouseCase cases[] = {
        {"\x1b[<0;10;5M", 9, 4, 1, 0},    // left down
        {"\x1b[<32;12;5M", 11, 4, 1, 0},  // dragged
        {"\x1b[<2;12;5M", 11, 4, 3, 0},   // right down too
        {"\x1b[<0;12;5m", 11, 4, 2, 0},   // left up
        {"\x1b[<2;12;5m", 11, 4, 0, 0},   // right up
        {"\x1b[<35;1;1M", 0, 0, 0, 0},    // moved, nothing held
        {"\x1b[<1;3;3M", 2, 2, 4, 0},     // middle down
        {"\x1b[<1;3;3m", 2, 2, 0, 0},
        {"\x1b[<64;7;8M", 6, 7, 0, -1},   // wheel away
        {"\x1b[<65;7;8M", 6, 7, 0, 1},    // wheel towards
        {"\x1b[<16;4;4M", 3, 3, 1, 0},    // Ctrl+left down
        {"\x1b[<16;4;4m", 3, 3, 0, 0},
        {"\x1b[<0;0;99999999M", 0, 999999, 1, 0},  // out of range: clamped
    };
    for (const MouseCase& c : cases) {
        std::vector<InputEvent> events;
        d.feed(c.bytes, events);
        ASSERT_EQ(events.size(), 1u) << c.bytes + 1;
        EXPECT_EQ(events[0].kind, Kind::Mouse);
        EXPECT_EQ(events[0].column, c.column) << c.bytes + 1;
        EXPECT_EQ(events[0].row, c.row) << c.bytes + 1;
        EXPECT_EQ(events[0].buttons, c.buttons) << c.bytes + 1;
        EXPECT_EQ(events[0].wheel, c.wheel) << c.bytes + 1;
    }
}

TEST(TerminalInput, AnswersToTheStartUpQuestions) {
    InputDecoder d;
    std::vector<InputEvent> events;
    d.feed("\x1b[?0u\x1b[?62;4;22c\x1b[6;17;9t\x1b_Gi=31;OK\x1b\\", events);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].reply, InputEvent::Reply::KeyboardFlags);
    EXPECT_EQ(events[1].reply, InputEvent::Reply::DeviceAttributes);
    EXPECT_TRUE(events[1].sixel);
    EXPECT_EQ(events[2].reply, InputEvent::Reply::CellPixels);
    EXPECT_EQ(events[2].width, 9);
    EXPECT_EQ(events[2].height, 17);
    EXPECT_EQ(events[3].reply, InputEvent::Reply::KittyGraphics);
    EXPECT_TRUE(events[3].ok);
    events.clear();
    d.feed("\x1b[?1;2c", events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].sixel);
}

TEST(TerminalInput, AnEndlessSequenceIsDroppedNotKept) {
    InputDecoder d;
    std::vector<InputEvent> events;
    std::string endless = "\x1b[";
    for (int i = 0; i < 200; ++i) endless += "1;1;1;1;";
    d.feed(endless, events);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(d.pending());  // given up on past kMaxSequence
    d.feed("a", events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].character, U'a');
}

}  // namespace
