// conio's text window: coordinates from 1 relative to it, clipping,
// wrapping and scrolling inside it, attributes, the block calls and the
// text modes, read back from text memory.
#define LUMORA_NO_CLASSIC_MAIN
#include <conio.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/bios.h"
#include "machine/machine.h"
#include "machine/vga.h"

namespace {

// Drives the conio calls and checks their effect in text memory, in the BIOS data area and through
// gettextinfo. SetUp resets the machine and selects C80 for each test, so the window starts as the
// full screen. The helpers row and attributeAt take screen coordinates and ignore the window,
// which lets a test look just outside it for stray output.
class ConioWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
        textmode(C80);
    }
    // Row `row` (from 1) of the screen, columns `from` to `to` (from 1).
    static std::string row(int r, int from = 1, int to = 80) {
        std::string s;
        // A cell is 16 bits, the character in the low byte and the attribute in the high one. The
        // fixed 80 cells a row hold for the modes used here.
        for (int c = from; c <= to; ++c) s += static_cast<char>(machine::textMemory()[(r - 1) * 80 + c - 1] & 0xFF);
        return s;
    }
    static int attributeAt(int column, int r) { return machine::textMemory()[(r - 1) * 80 + column - 1] >> 8; }
};

TEST_F(ConioWindow, CoordinatesAreRelativeToTheWindowAndOutsideIsIgnored) {
    window(11, 6, 20, 8);
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 1);
    gotoxy(3, 2);
    // Window cell (3, 2) is screen column 11 + 2 = 13, row 6 + 1 = 7.
    putch('A');
    EXPECT_EQ(row(7, 11, 14), "  A ");
    EXPECT_EQ(wherex(), 4);
    gotoxy(11, 1);  // past the right edge: the cursor stays
    gotoxy(0, 1);
    EXPECT_EQ(wherex(), 4);
    EXPECT_EQ(wherey(), 2);
    window(30, 1, 20, 5);  // a bad window changes nothing
    EXPECT_EQ(wherex(), 4);
}

TEST_F(ConioWindow, OutputWrapsAtTheRightEdgeAndScrollsTheWindowOnly) {
    gotoxy(1, 9);
    cputs("outside");
    window(11, 6, 15, 7);
    cputs("abcdefghijklm");  // 5 a row: "abcde" "fghij" then a scroll, "klm"
    // Columns 10 and 16 lie just outside the window and must stay blank.
    EXPECT_EQ(row(6, 10, 16), " fghij ");
    EXPECT_EQ(row(7, 10, 16), " klm   ");
    EXPECT_EQ(row(9, 1, 7), "outside");
    EXPECT_EQ(wherex(), 4);
    EXPECT_EQ(wherey(), 2);
    // \n moves down only, \r to the left edge, \b back one.
    clrscr();
    // After "ab" the line feed keeps column 3, so "cd" lands in columns 3 and 4. X goes to column
    // 1, and the backspace lets Y overwrite it.
    cputs("ab\ncd\rX\bY");
    EXPECT_EQ(row(6, 11, 15), "ab   ");
    EXPECT_EQ(row(7, 11, 15), "Y cd ");
}

TEST_F(ConioWindow, AttributesFollowTextcolorAndItsKin) {
    struct Case {
        const char* name;
        void (*set)();
        int attribute;
    };
    // The starting attribute shows which bits survive a call. RED + BLINK is 0x84, which replaces
    // the low four bits and the blink bit of 0x17 but keeps background 1: 0x94. LIGHTRED is 12,
    // cut to three bits it is 4: 0x4E.
    const Case cases[] = {
        {"textcolor", [] { textattr(0x17); textcolor(YELLOW); }, 0x1E},
        {"blinking", [] { textattr(0x17); textcolor(RED + BLINK); }, 0x94},
        {"textbackground", [] { textattr(0x1E); textbackground(GREEN); }, 0x2E},
        {"background keeps three bits", [] { textattr(0x1E); textbackground(LIGHTRED); }, 0x4E},
        {"highvideo", [] { textattr(0x17); highvideo(); }, 0x1F},
        {"lowvideo", [] { textattr(0x1F); lowvideo(); }, 0x17},
        {"normvideo", [] { textattr(0x4F); normvideo(); }, 0x07},
    };
    for (const Case& c : cases) {
        c.set();
        gotoxy(1, 1);
        // An attribute applies to characters written after it is set, so one is written before the
        // cell is read.
        putch('x');
        EXPECT_EQ(attributeAt(1, 1), c.attribute) << c.name;
    }
}

TEST_F(ConioWindow, ClearingAndLinesStayInsideTheWindow) {
    for (int r = 1; r <= 25; ++r) {
        gotoxy(1, r);
        // Row r is filled with the letter 'a' + r, so row 2 holds c, row 3 d, row 4 e and row 5 f.
        // Any row that moves can be told by its letter.
        cprintf("%c%c%c%c%c%c", 'a' + r, 'a' + r, 'a' + r, 'a' + r, 'a' + r, 'a' + r);
    }
    window(2, 2, 4, 4);
    textattr(0x1F);
    gotoxy(2, 1);
    // The cursor is at screen column 3, so only columns 3 and 4 are cleared; column 5 is past the
    // window.
    clreol();
    EXPECT_EQ(row(2, 1, 6), "cc  cc");
    EXPECT_EQ(attributeAt(4, 2), 0x1F);
    gotoxy(1, 2);
    delline();  // row 3 goes, row 4 moves up, the window's last row is blank
    EXPECT_EQ(row(3, 1, 6), "deeedd");
    EXPECT_EQ(row(4, 1, 6), "e   ee");
    // The cursor is still on screen row 3: its "eee" moves down into the blank row 4, and row 3
    // turns blank.
    insline();
    EXPECT_EQ(row(3, 1, 6), "d   dd");
    EXPECT_EQ(row(4, 1, 6), "eeeeee");
    clrscr();
    EXPECT_EQ(row(2, 1, 6), "c   cc");
    EXPECT_EQ(row(5, 1, 6), "ffffff");
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 1);
}

TEST_F(ConioWindow, BlocksCopyCellsInScreenCoordinates) {
    gotoxy(1, 1);
    cputs("0123456789");
    gotoxy(1, 2);
    cputs("abcdefghij");
    // Two rows of three cells, two bytes a cell: character, then attribute. The second row starts
    // at byte 3 * 2 = 6.
    std::vector<unsigned char> cells(2 * 3 * 2);
    window(5, 5, 10, 10);  // the window does not matter to these
    ASSERT_EQ(lumora_gettext(2, 1, 4, 2, cells.data()), 1);
    EXPECT_EQ(cells[0], '1');
    EXPECT_EQ(cells[1], 0x07);
    EXPECT_EQ(cells[6], 'b');
    ASSERT_EQ(puttext(71, 20, 73, 21, cells.data()), 1);
    EXPECT_EQ(row(20, 71, 73), "123");
    EXPECT_EQ(row(21, 71, 73), "bcd");
    // Overlapping: the rectangle moves whole.
    ASSERT_EQ(movetext(1, 1, 8, 1, 3, 1), 1);
    // A plain left-to-right copy would read cells it had already overwritten and give
    // "0101010101".
    EXPECT_EQ(row(1, 1, 10), "0101234567");
    // Off the screen: refused, nothing copied.
    EXPECT_EQ(lumora_gettext(0, 1, 3, 1, cells.data()), 0);
    // Three columns from 79 end at 81, one past the edge; the movetext target below fails in the
    // same way.
    EXPECT_EQ(puttext(79, 1, 81, 1, cells.data()), 0);
    EXPECT_EQ(movetext(1, 1, 3, 1, 79, 1), 0);
    EXPECT_EQ(lumora_gettext(5, 3, 4, 3, cells.data()), 0);
}

TEST_F(ConioWindow, TextModesAndTheirInfo) {
    struct Case {
        int mode;
        int biosMode, rows, currmode;
    };
    // The C40 case expects an 80-column screen reported as C80.
    for (Case c : {Case{C4350, 3, 50, C4350}, Case{BW80, 2, 25, BW80}, Case{C80, 3, 25, C80},
                   Case{C40, 3, 25, C80}}) {
        textmode(c.mode);
        text_info info{};
        gettextinfo(&info);
        // The byte at 40:49 is the BIOS's current video mode.
        EXPECT_EQ(machine::peekb(0x40, 0x49), c.biosMode) << c.mode;
        EXPECT_EQ(info.screenheight, c.rows) << c.mode;
        EXPECT_EQ(info.screenwidth, 80);
        EXPECT_EQ(info.currmode, c.currmode) << c.mode;
        EXPECT_EQ(info.winbottom, c.rows);
        EXPECT_EQ(info.attribute, 0x07);
    }
    textmode(C4350);
    // LASTMODE goes back to the mode before the current one, so calling it twice swaps: 25 rows
    // from the loop's last mode, then 50 again.
    textmode(LASTMODE);
    text_info info{};
    gettextinfo(&info);
    EXPECT_EQ(info.screenheight, 25);
    textmode(LASTMODE);
    gettextinfo(&info);
    EXPECT_EQ(info.screenheight, 50);
    window(3, 4, 30, 10);
    gotoxy(5, 6);
    textcolor(LIGHTCYAN);
    gettextinfo(&info);
    EXPECT_EQ(info.winleft, 3);
    EXPECT_EQ(info.wintop, 4);
    EXPECT_EQ(info.winright, 30);
    // The window's edges are reported in screen coordinates but the cursor relative to the window:
    // 5, not screen column 7.
    EXPECT_EQ(info.curx, 5);
    EXPECT_EQ(info.cury, 6);
    EXPECT_EQ(info.attribute, 0x0B);
}

TEST_F(ConioWindow, CursorTypes) {
    _setcursortype(_NOCURSOR);
    EXPECT_EQ(machine::peek(0x40, 0x60) & 0x2000, 0x2000);
    _setcursortype(_SOLIDCURSOR);
    EXPECT_EQ(machine::peek(0x40, 0x60), 0x000F);
    _setcursortype(_NORMALCURSOR);
    EXPECT_EQ(machine::peek(0x40, 0x60), 0x0D0E);
}

TEST_F(ConioWindow, CprintfFormatsAndCountsAndPrintfSharesTheCursor) {
    gotoxy(5, 3);
    EXPECT_EQ(cprintf("%d-%s", 42, "x"), 4);
    EXPECT_EQ(row(3, 5, 8), "42-x");
    EXPECT_EQ(cputs("yz"), 'z');
    // Four characters from column 5 and then two more leave the cursor at 5 + 4 + 2 = 11.
    EXPECT_EQ(wherex(), 11);
}

}  // namespace
