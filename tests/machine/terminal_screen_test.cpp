// The child's terminal in text memory: bytes a program writes, as the PC
// would show them, and keys as a terminal sends them.
#include "machine/terminal_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/bios.h"
#include "machine/machine.h"
#include "machine/registers.h"
#include "machine/vga.h"

namespace {

using machine::TerminalScreen;

// Tests a terminal that draws into the PC's text memory. Bytes from a child program go in through
// feed and show up as cells and as the BIOS cursor; key codes go in through key and, like the
// replies to queries, come out of takeInput as bytes for the child. Text memory and cursor belong
// to the one global machine, so SetUp resets it before each test. A TerminalScreen takes its size
// from the text mode when it is built, so a test must choose the mode first.
class Terminal : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
    }

    // Holds for 80-column modes only. The low byte of a cell is the character code, the high byte
    // its attribute.
    static uint16_t cell(int column, int row) { return machine::textMemory()[row * 80 + column]; }
    static uint8_t code(int column, int row) { return cell(column, row) & 0xFF; }
    static uint8_t attribute(int column, int row) { return cell(column, row) >> 8; }
    static std::string rowText(int row) {
        std::string text;
        for (int c = 0; c < 80; ++c) text += char(code(c, row));
        // Cuts trailing spaces. In a blank row find_last_not_of returns npos, and npos + 1 wraps
        // to 0, which gives an empty string.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    static uint16_t cursor() {  // DH row, DL column
        // Zeroing the registers also makes BH 0, so the cursor of page 0 is read.
        machine::REGS r{};
        r.h.ah = 0x03;
        machine::int86(0x10, &r, &r);
        return r.x.dx;
    }
};

TEST_F(Terminal, TakesTheSizeOfTheTextMode) {
    TerminalScreen screen;
    EXPECT_EQ(screen.columns(), 80);
    EXPECT_EQ(screen.rows(), 25);

    machine::REGS r{};
    r.x.ax = 0x1112;  // 8x8 font: 50 rows
    machine::int86(0x10, &r, &r);
    // A second screen is built because the new row count is picked up at construction.
    TerminalScreen tall;
    EXPECT_EQ(tall.rows(), 50);
}

TEST_F(Terminal, ColoursBecomeTextAttributes) {
    struct Case {
        const char* sgr;
        uint8_t attribute;
    };
    // ANSI and PC number red and blue the other way round: 31 is ANSI colour 1 but PC colour 4.
    // The high digit of the attribute is the background. For "7;31;42" red on green would be 24h,
    // and the swap makes it 42h. Entry 196 is FF0000, which differs from AA0000 in one component
    // and from FF5555 in two, so dark red is nearer.
    const Case cases[] = {
        {"", 0x07},            // default: light grey on black
        {"31", 0x04},          // red
        {"32;44", 0x12},       // green on blue
        {"33", 0x06},          // yellow is the PC's brown
        {"36;41", 0x43},       // cyan on red
        {"1", 0x0F},           // bold default: white
        {"1;34", 0x09},        // bold blue: light blue
        {"94", 0x09},          // bright blue
        {"97;100", 0x8F},      // white on dark grey
        {"7", 0x70},           // reverse
        {"7;31;42", 0x42},     // reverse: green on red
        {"1;7;33", 0xE0},      // bold applies to the foreground before the swap
        {"38;5;196", 0x04},    // 256 colours: nearest of the sixteen
        {"38;5;226", 0x0E},
        {"38;2;0;0;170", 0x01},  // direct colour
        {"4;3", 0x07},         // underline and italic do not show
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sgr);
        TerminalScreen screen;
        // The Y after the reset sequence shows that nothing of the colours carries over. Each new
        // screen starts writing at the top left, so the cases need no machine reset between them.
        screen.feed(std::string("\x1b[") + c.sgr + "mX\x1b[0mY");
        EXPECT_EQ(code(0, 0), 'X');
        EXPECT_EQ(attribute(0, 0), c.attribute);
        EXPECT_EQ(attribute(1, 0), 0x07) << "reset";
    }
}

TEST_F(Terminal, MonochromeModeKnowsReverseAndBrightOnly) {
    machine::Settings mono;
    mono.adapter = machine::Adapter::Mono;
    ASSERT_TRUE(machine::reset(mono));
    TerminalScreen screen;
    // The leading 0 before 7 and 4 removes the bold left on by B; C and D would otherwise be
    // bright. Red has no counterpart here and shows as normal 07h, while underline has its own
    // attribute, 01h.
    screen.feed("\x1b[31mA\x1b[1mB\x1b[0;7mC\x1b[0;4mD");
    EXPECT_EQ(attribute(0, 0), 0x07);
    EXPECT_EQ(attribute(1, 0), 0x0F);
    EXPECT_EQ(attribute(2, 0), 0x70);
    EXPECT_EQ(attribute(3, 0), 0x01);
}

TEST_F(Terminal, CharactersGoThroughCodePage437) {
    struct Case {
        const char* utf8;
        uint8_t code;
    };
    // Several characters can share a code: sharp s and beta both become E1h. What the code page
    // lacks becomes a question mark.
    const Case cases[] = {
        {"\u250C", 0xDA}, {"\u2500", 0xC4}, {"\u2510", 0xBF}, {"\u2551", 0xBA},  // box drawing
        {"\u256C", 0xCE}, {"\u2591", 0xB0}, {"\u2593", 0xB2}, {"\u2588", 0xDB},  // shades, blocks
        {"\u2190", 0x1B}, {"\u25B2", 0x1E}, {"\u263A", 0x01},                     // arrows, face
        {"\u00E9", 0x82}, {"\u00C4", 0x8E}, {"\u00F1", 0xA4}, {"\u00DF", 0xE1},  // accented letters
        {"\u03B2", 0xE1}, {"\u00B5", 0xE6}, {"\u00A0", 0xFF},                     // look-alikes
        {"\u20AC", '?'}, {"\u201C", '?'}, {"\U0001F600", '?'}, {"\u0416", '?'},    // not in the code page
        {"~", '~'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        TerminalScreen screen;
        screen.feed(c.utf8);
        EXPECT_EQ(code(0, 0), c.code);
    }
}

TEST_F(Terminal, WideCharacterTakesTwoCells) {
    TerminalScreen screen;
    screen.feed("a\u4E2Db");
    // The wide character is not in the code page, so its first cell shows the question mark and
    // its second a blank. The cursor still moves by two: 1 + 2 + 1 = 4.
    EXPECT_EQ(rowText(0), "a? b");
    EXPECT_EQ(cursor(), 0x0004);
}

TEST_F(Terminal, ScrolledOffLinesAreLost) {
    TerminalScreen screen;
    for (int i = 0; i < 30; ++i) screen.feed("line " + std::to_string(i) + "\r\n");
    EXPECT_EQ(rowText(0), "line 6");
    EXPECT_EQ(rowText(23), "line 29");
    EXPECT_EQ(rowText(24), "");
    EXPECT_EQ(cursor(), 24 << 8);
    screen.feed("\x1b[2J\x1b[H");
    EXPECT_EQ(rowText(0), "") << "a cleared screen has nothing to scroll back to";
}

TEST_F(Terminal, BiosCursorFollowsTheTerminalsAndItsVisibility) {
    // The BIOS data area keeps the cursor shape at 40:60, in the form that int 10h function 01h
    // takes in CX; 2000h is the hidden bit.
    const uint16_t shape = machine::peek(0x40, 0x60);
    {
        TerminalScreen screen;
        screen.feed("\x1b[12;40Hx");
        // Escape sequences count from 1: 12;40 is row 11, column 39, and the x moves the cursor on
        // to column 40.
        EXPECT_EQ(cursor(), (11 << 8) | 40);
        screen.feed("\x1b[?25l");
        EXPECT_EQ(machine::peek(0x40, 0x60) & 0x2000, 0x2000) << "hidden";
        // The line end puts the cursor at column 0 of row 12, and moving three to the left must
        // stop there.
        screen.feed("\r\n\x1b[3D");
        EXPECT_EQ(cursor(), 12 << 8) << "stays inside the screen";
        screen.feed("\x1b[?25h");
        EXPECT_EQ(machine::peek(0x40, 0x60), shape);
        // Leaves the cursor hidden on purpose, so that the end of the scope shows the destructor
        // restoring the shape.
        screen.feed("\x1b[?25l");
    }
    EXPECT_EQ(machine::peek(0x40, 0x60), shape) << "the program gets its cursor back";
}

TEST_F(Terminal, FullScreenProgramsGetTheirScreenAndGiveItBack) {
    TerminalScreen screen;
    screen.feed("prompt$ ");
    screen.feed("\x1b[?1049h\x1b[2J\x1b[H\x1b[44mfull screen");
    EXPECT_EQ(rowText(0), "full screen");
    screen.feed("\x1b[0m\x1b[?1049l");
    // rowText drops the space after the prompt; the cursor at column 8 shows that it was counted.
    EXPECT_EQ(rowText(0), "prompt$");
    EXPECT_EQ(cursor(), 8);
}

TEST_F(Terminal, AdoptedScreenKeepsWhatTheProgramShowed) {
    uint16_t* cells = machine::textMemory();
    cells[0] = 0x1E41;             // yellow A on blue
    cells[1] = 0x07C9;             // box corner
    // A terminal that simply printed this cell could wrap and scroll the screen up by a line, so
    // the corner is the critical cell when adopting.
    cells[80 * 24 + 79] = 0x4F5A;  // white Z on red, last cell
    machine::REGS r{};
    // The BIOS cursor has to be placed before adoptScreen, which takes it as the position where
    // the child's output goes on.
    r.h.ah = 0x02;
    r.h.dh = 3;
    r.h.dl = 22;
    machine::int86(0x10, &r, &r);

    TerminalScreen screen;
    screen.adoptScreen();
    EXPECT_EQ(cell(0, 0), 0x1E41);
    EXPECT_EQ(cell(1, 0), 0x07C9);
    EXPECT_EQ(cell(79, 24), 0x4F5A);
    EXPECT_EQ(rowText(24), std::string(79, ' ') + "Z") << "no scroll after the last cell";
    EXPECT_EQ(cursor(), (3 << 8) | 22);
    screen.feed("ok");
    EXPECT_EQ(rowText(3), std::string(22, ' ') + "ok");
    // New text gets the default attribute, not one from the adopted cells.
    EXPECT_EQ(attribute(22, 3), 0x07);
}

TEST_F(Terminal, KeysAreSentAsATerminalSendsThem) {
    struct Case {
        uint16_t bios;
        const char* bytes;
    };
    // The high byte is the scan code, the low byte the character. With a low byte of 0, or E0h for
    // the grey keys, the scan code decides: 4800h and 48E0h are both cursor up. With a scan code
    // of 0 the character is a code page 437 code sent as UTF-8. In sequences such as 1;5D the
    // number after the semicolon is the modifier: 2 Shift, 3 Alt, 5 Ctrl. Alt with a character key
    // sends ESC before the character. The literal for 7800h is in two parts because the 1 would
    // otherwise belong to the hex escape.
    const Case cases[] = {
        {0x1E61, "a"},          {0x1E41, "A"},         {0x0231, "1"},          {0x3920, " "},
        {0x1C0D, "\r"},         {0xE00D, "\r"},        {0x1C0A, "\n"},         {0x0E08, "\x7f"},
        {0x0E7F, "\x08"},       {0x0F09, "\t"},        {0x0F00, "\x1b[Z"},     {0x011B, "\x1b"},
        {0x2E03, "\x03"},       {0x2004, "\x04"},      {0x2C1A, "\x1a"},       {0x1A1B, "\x1b"},
        {0x0300, ""},  // Ctrl+2: NUL, below
        {0x4800, "\x1b[A"},     {0x5000, "\x1b[B"},    {0x4D00, "\x1b[C"},     {0x4B00, "\x1b[D"},
        {0x48E0, "\x1b[A"},     {0x4700, "\x1b[H"},    {0x4F00, "\x1b[F"},     {0x4900, "\x1b[5~"},
        {0x5100, "\x1b[6~"},    {0x5200, "\x1b[2~"},   {0x5300, "\x1b[3~"},    {0x7300, "\x1b[1;5D"},
        {0x9D00, "\x1b[1;3C"},  {0x3B00, "\x1bOP"},    {0x3E00, "\x1bOS"},     {0x3F00, "\x1b[15~"},
        {0x4400, "\x1b[21~"},   {0x8500, "\x1b[23~"},  {0x8600, "\x1b[24~"},   {0x5400, "\x1b[1;2P"},
        {0x6700, "\x1b[21;5~"}, {0x8C00, "\x1b[24;3~"},
        {0x2D00, "\x1bx"},      {0x7800, "\x1b" "1"},  {0x3400, "\x1b."},      {0x0E00, "\x1b\x7f"},
        {0x0082, "\xc3\xa9"},   {0x00B0, "\xe2\x96\x91"}, {0x0001, "\xe2\x98\xba"},  // Alt+keypad: code page
        {0x4C00, ""},  // keypad 5 without Num Lock: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.bios);
        TerminalScreen screen;
        screen.key(c.bios);
        // A string built from a char pointer ends at the first NUL, so the single NUL byte has to
        // be made by count.
        const std::string expected = c.bios == 0x0300 ? std::string(1, '\0') : std::string(c.bytes);
        EXPECT_EQ(screen.takeInput(), expected);
    }
}

TEST_F(Terminal, CursorKeysFollowTheApplicationMode) {
    TerminalScreen screen;
    // Mode ?1 switches the cursor keys to application form, in which Up and Home start with ESC O
    // instead of ESC [.
    screen.feed("\x1b[?1h");
    screen.key(0x4800);
    screen.key(0x4700);
    EXPECT_EQ(screen.takeInput(), "\x1bOA\x1bOH");
    screen.feed("\x1b[?1l");
    screen.key(0x4800);
    EXPECT_EQ(screen.takeInput(), "\x1b[A");
}

TEST_F(Terminal, AnswersTheChildsQueries) {
    TerminalScreen screen;
    // ESC [6n asks for the cursor position. The reply counts from 1, as the request that set the
    // position did, and waits in the same place as typed keys.
    screen.feed("\x1b[5;9H\x1b[6n");
    EXPECT_EQ(screen.takeInput(), "\x1b[5;9R");
    EXPECT_EQ(screen.takeInput(), "") << "taken once";
}

}  // namespace
