// Video BIOS: mode table per adapter kind, data area after each mode set,
// cursor, fonts, adapter information, text output.
#include <cstring>

#include "machine/detail.h"
#include "machine/mouse_driver.h"
#include "tests/machine/video_fixture.h"

using namespace machine;

namespace {

// Calls the video BIOS mainly through int10 and checks its effects in the returned registers, in
// the BIOS data area at segment 40h and in the machine's own state and memory. Tests that compare
// adapters reset the machine for each one, because mode, font and cursor would otherwise carry
// over to the next case. Calls an adapter does not support are tested too, mostly by passing
// marker values that must come back unchanged. The adapter's name is added to messages so that a
// failure in a loop shows its case.
const char* name(Adapter a) {
    switch (a) {
    case Adapter::VGA: return "VGA";
    case Adapter::EGA: return "EGA";
    case Adapter::CGA: return "CGA";
    case Adapter::Mono: return "Mono";
    }
    return "?";
}

// For supported modes frameHeight is rows times cellHeight, as in 30 * 16 = 480. For the others
// the three numbers are 0 and are not compared.
struct ModeCase {
    Adapter adapter;
    int mode;
    bool supported;
    int rows, cellHeight, frameHeight;
};

// The same mode differs by adapter: mode 3 has cells of 16 lines on VGA, 14 on EGA and 8 on CGA,
// giving frames of 400, 350 and 200 lines.
const ModeCase kModeTable[] = {
    {Adapter::VGA, 0x02, true, 25, 16, 400},  {Adapter::VGA, 0x03, true, 25, 16, 400},
    {Adapter::VGA, 0x07, true, 25, 16, 400},  {Adapter::VGA, 0x0E, true, 25, 8, 200},
    {Adapter::VGA, 0x10, true, 25, 14, 350},  {Adapter::VGA, 0x12, true, 30, 16, 480},
    {Adapter::EGA, 0x02, true, 25, 14, 350},  {Adapter::EGA, 0x03, true, 25, 14, 350},
    {Adapter::EGA, 0x07, false, 0, 0, 0},     {Adapter::EGA, 0x0E, true, 25, 8, 200},
    {Adapter::EGA, 0x10, true, 25, 14, 350},  {Adapter::EGA, 0x12, false, 0, 0, 0},
    {Adapter::CGA, 0x02, true, 25, 8, 200},   {Adapter::CGA, 0x03, true, 25, 8, 200},
    {Adapter::CGA, 0x07, false, 0, 0, 0},     {Adapter::CGA, 0x0E, false, 0, 0, 0},
    {Adapter::CGA, 0x10, false, 0, 0, 0},     {Adapter::CGA, 0x12, false, 0, 0, 0},
    {Adapter::Mono, 0x02, false, 0, 0, 0},    {Adapter::Mono, 0x03, false, 0, 0, 0},
    {Adapter::Mono, 0x07, true, 25, 14, 350}, {Adapter::Mono, 0x0E, false, 0, 0, 0},
    {Adapter::Mono, 0x10, false, 0, 0, 0},    {Adapter::Mono, 0x12, false, 0, 0, 0},
};

using VideoBiosTest = VideoTest;

TEST_F(VideoBiosTest, ResetStartsInTheAdaptersTextMode) {
    for (Adapter a : {Adapter::VGA, Adapter::EGA, Adapter::CGA, Adapter::Mono}) {
        resetWith(a);
        EXPECT_EQ(adapterKind(), a);
        EXPECT_EQ(currentMode(), a == Adapter::Mono ? 7 : 3) << name(a);
        // Bits 4 and 5 give the initial display: 30h for monochrome, 20h for 80-column colour.
        EXPECT_EQ(peek(0x40, 0x10) & 0x30, a == Adapter::Mono ? 0x30 : 0x20) << name(a);  // equipment word
    }
}

TEST_F(VideoBiosTest, ModeTablePerAdapterAndDataAreaAfterEachModeSet) {
    for (const ModeCase& c : kModeTable) {
        SCOPED_TRACE(testing::Message() << name(c.adapter) << " mode " << std::hex << c.mode);
        resetWith(c.adapter);
        // The text mode chosen by the reset, which an unsupported mode number must leave in force.
        const int before = currentMode();
        // Dirty the state the mode set must put right.
        int10(0x0200, 0, 0, 0x0510);
        // Shape 0 is what the check of 0040:0060 below rules out, so that check passes only if the
        // mode set writes a shape of its own.
        int10(0x0100, 0, 0x0000);
        textMemory()[0] = 0x1F41;
        setMode(static_cast<uint8_t>(c.mode));
        if (!c.supported) {
            EXPECT_EQ(currentMode(), before);
            EXPECT_EQ(textMemory()[0], 0x1F41);  // nothing was cleared
            continue;
        }
        EXPECT_EQ(currentMode(), c.mode);
        EXPECT_EQ(detail::videoMode(), c.mode);
        // In the table, 0Eh, 10h and 12h are the graphics modes, and 02h, 03h and 07h the text
        // modes.
        EXPECT_EQ(detail::graphicsModeSet(), c.mode >= 0x0D);
        EXPECT_EQ(peekb(0x40, 0x49), c.mode);
        EXPECT_EQ(peek(0x40, 0x4A), 80);
        // The byte holds the number of the last row, so 24 for 25 rows.
        EXPECT_EQ(peekb(0x40, 0x84), c.rows - 1);
        EXPECT_EQ(peek(0x40, 0x85), c.cellHeight);
        EXPECT_EQ(peekb(0x40, 0x62), 0);          // page 0
        EXPECT_EQ(peek(0x40, 0x50), 0);           // cursor at the top left
        EXPECT_NE(peek(0x40, 0x60), 0x0000);      // a visible cursor shape
        // The CRT controller's port follows the mode, not the adapter: a VGA in mode 7 also
        // reports 3B4h.
        EXPECT_EQ(peek(0x40, 0x63), c.mode == 7 ? 0x3B4 : 0x3D4);
        EXPECT_EQ(detail::textRows(), c.rows);
        EXPECT_EQ(detail::cellHeight(), c.cellHeight);
        EXPECT_EQ(detail::frameHeight(), c.frameHeight);
        machine::REGS r = int10(0x0F00);
        EXPECT_EQ(r.h.ah, 80);
        EXPECT_EQ(r.h.bh, 0);
    }
}

TEST_F(VideoBiosTest, ModeSetClearsVideoMemoryUnlessBit7IsSet) {
    textMemory()[100] = 0x4E41;
    vgaPlane(2)[100] = 0x55;
    // Clearing covers both memories: text cells become spaces with attribute 07h, and the planes
    // become 0 even though the new mode is a text mode.
    setMode(0x03);
    EXPECT_EQ(textMemory()[100], 0x0720);
    EXPECT_EQ(vgaPlane(2)[100], 0x00);
    EXPECT_EQ(int10(0x0F00).h.al, 0x03);

    // Marks both memories again, since the mode set above cleared them.
    textMemory()[100] = 0x4E41;
    vgaPlane(2)[100] = 0x55;
    setMode(0x83);
    EXPECT_EQ(textMemory()[100], 0x4E41);
    EXPECT_EQ(vgaPlane(2)[100], 0x55);
    EXPECT_EQ(int10(0x0F00).h.al, 0x83);  // the BIOS reports the no-clear bit
    // The data area keeps the plain mode number, so bit 7 can be seen only through function 0Fh.
    EXPECT_EQ(peekb(0x40, 0x49), 0x03);
}

TEST_F(VideoBiosTest, CursorShapeAndPositionRoundTripThroughTheDataArea) {
    // CH is the start line and CL the end line. The word is stored low byte first, which is why
    // the end line is found at 60h and the start line at 61h.
    int10(0x0100, 0, 0x0507);
    int10(0x0200, 0, 0, 0x0C22);  // row 12, column 34
    machine::REGS r = int10(0x0300);
    EXPECT_EQ(r.x.cx, 0x0507);
    EXPECT_EQ(r.h.dh, 12);
    EXPECT_EQ(r.h.dl, 34);
    EXPECT_EQ(peekb(0x40, 0x60), 0x07);  // end line
    EXPECT_EQ(peekb(0x40, 0x61), 0x05);  // start line
    EXPECT_EQ(peek(0x40, 0x50), 0x0C22);
    // Another page keeps its own position.
    int10(0x0200, 0x0100, 0, 0x0102);
    // BH selects the page, so BX 0100h means page 1. Page 0 must still give the position set
    // before it.
    EXPECT_EQ(int10(0x0300, 0x0100).x.dx, 0x0102);
    EXPECT_EQ(int10(0x0300, 0x0000).x.dx, 0x0C22);
}

TEST_F(VideoBiosTest, ModeSetGivesTheUnderlineCursorOfTheCell) {
    struct Case {
        Adapter adapter;
        uint16_t shape;
    };
    // Start line in the high byte, end line in the low byte. Cells of 16 and 14 lines leave one
    // line free below the cursor (13 to 14, 11 to 12), while the 8-line cell uses its last two, 6
    // and 7.
    for (Case c : {Case{Adapter::VGA, 0x0D0E}, Case{Adapter::EGA, 0x0B0C}, Case{Adapter::CGA, 0x0607},
                   Case{Adapter::Mono, 0x0B0C}}) {
        resetWith(c.adapter);
        EXPECT_EQ(int10(0x0300).x.cx, c.shape) << name(c.adapter);
    }
}

// Rows are the whole cells that fit into the mode's lines, and frameHeight counts only those: 400
// / 14 gives 28 rows and 392 lines, 350 / 8 gives 43 rows and 344 lines.
struct FontLoadCase {
    Adapter adapter;
    uint16_t ax;
    int rows, cellHeight, frameHeight;  // rows 0: the call does nothing
};

TEST_F(VideoBiosTest, TextFontLoadsChangeRowsAndCharacterHeight) {
    const FontLoadCase cases[] = {
        {Adapter::VGA, 0x1112, 50, 8, 400},  {Adapter::VGA, 0x1111, 28, 14, 392},
        {Adapter::VGA, 0x1114, 25, 16, 400}, {Adapter::EGA, 0x1112, 43, 8, 344},
        {Adapter::EGA, 0x1111, 25, 14, 350}, {Adapter::EGA, 0x1114, 0, 0, 0},
        {Adapter::CGA, 0x1112, 0, 0, 0},     {Adapter::Mono, 0x1112, 0, 0, 0},
    };
    for (const FontLoadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << name(c.adapter) << " AX " << std::hex << c.ax);
        resetWith(c.adapter);
        // Needed for the calls that do nothing, such as the 16-line font on EGA, where the values
        // from the reset must survive.
        const int rowsBefore = detail::textRows(), heightBefore = detail::cellHeight();
        int10(c.ax);
        if (c.rows == 0) {
            EXPECT_EQ(detail::textRows(), rowsBefore);
            EXPECT_EQ(detail::cellHeight(), heightBefore);
            continue;
        }
        EXPECT_EQ(detail::textRows(), c.rows);
        EXPECT_EQ(peekb(0x40, 0x84), c.rows - 1);
        EXPECT_EQ(peek(0x40, 0x85), c.cellHeight);
        EXPECT_EQ(detail::frameHeight(), c.frameHeight);
        // A font load is not a mode set, so the mode number stays 3 whatever the row count.
        EXPECT_EQ(currentMode(), 3);
    }
}

TEST_F(VideoBiosTest, EightByEightFontThenModeSetGoesBackTo25Rows) {
    int10(0x1112);
    // Makes sure the 50 rows were in force; otherwise finding 25 afterwards would say nothing
    // about the mode set.
    ASSERT_EQ(detail::textRows(), 50);
    setMode(0x03);
    EXPECT_EQ(detail::textRows(), 25);
    EXPECT_EQ(peek(0x40, 0x85), 16);
}

TEST_F(VideoBiosTest, TextFontLoadIsIgnoredInGraphicsModes) {
    setMode(0x12);
    // 1112h loads a text font. In mode 12h the 30 rows of 16 lines must stay; the 8-line font for
    // graphics is chosen with 1123h.
    int10(0x1112);
    EXPECT_EQ(detail::textRows(), 30);
    EXPECT_EQ(peek(0x40, 0x85), 16);
}

TEST_F(VideoBiosTest, FontInformationPointsAtTheRomFonts) {
    struct Case {
        uint8_t bh;
        const uint8_t* font;
    };
    setMode(0x10);
    // BH 4 asks for the upper half of the 8-line font, which starts after 128 characters of 8
    // bytes, at 1024.
    for (Case c : {Case{2, romFont(14)}, Case{3, romFont(8)}, Case{6, romFont(16)}, Case{1, romFont(14)},
                   Case{4, romFont(8) + 1024}}) {
        SREGS s;
        machine::REGS r = int10(0x1130, static_cast<uint16_t>(c.bh << 8), 0, 0, &s);
        EXPECT_EQ(s.es, c.font) << "BH " << int(c.bh);
        // CX and DL describe the current mode, not the font asked for: mode 10h gives 14 lines and
        // last row 24 for each BH.
        EXPECT_EQ(r.x.cx, 14) << "CX is the height of the mode's font";
        EXPECT_EQ(r.h.dl, 24);
    }
    setMode(0x03);
    // After this load in text mode the current cell is 8 lines high and the last of 50 rows is 49,
    // and both must show in the answer.
    int10(0x1112);
    SREGS s;
    machine::REGS r = int10(0x1130, 0x0300, 0, 0, &s);
    EXPECT_EQ(r.x.cx, 8);
    EXPECT_EQ(r.h.dl, 49);
}

TEST_F(VideoBiosTest, FontInformationExistsOnlyOnEgaAndVga) {
    struct Case {
        Adapter adapter;
        bool has16, hasService;
    };
    for (Case c : {Case{Adapter::VGA, true, true}, Case{Adapter::EGA, false, true}, Case{Adapter::CGA, false, false},
                   Case{Adapter::Mono, false, false}}) {
        resetWith(c.adapter);
        SREGS s;
        // CX goes in as a marker: 1234h coming back means that the service did not answer. EGA
        // does answer, but gives no pointer because it has no 16-line font.
        machine::REGS r = int10(0x1130, 0x0600, 0x1234, 0, &s);
        EXPECT_EQ(s.es != nullptr, c.has16) << name(c.adapter);
        EXPECT_EQ(r.x.cx != 0x1234, c.hasService) << name(c.adapter);
    }
}

TEST_F(VideoBiosTest, EgaInformationChangesBlOnlyOnEgaAndVga) {
    for (Adapter a : {Adapter::VGA, Adapter::EGA, Adapter::CGA, Adapter::Mono}) {
        resetWith(a);
        // BL carries the subfunction 10h and BH a marker. A program detects EGA or VGA by BL no
        // longer being 10h, so the other adapters must return BX untouched.
        machine::REGS r = int10(0x1200, 0xFF10);
        bool ega = a == Adapter::VGA || a == Adapter::EGA;
        EXPECT_EQ(r.h.bl != 0x10, ega) << name(a);
        if (ega) {
            EXPECT_EQ(r.h.bh, 0) << "colour display";
            EXPECT_EQ(r.h.bl, 3) << "256 KiB";
        } else {
            EXPECT_EQ(r.x.bx, 0xFF10);
        }
    }
}

TEST_F(VideoBiosTest, DisplayCombinationCodeOnlyOnVga) {
    // AL goes in as 0 and comes back as 1Ah only where the function exists. EGA leaves the 0,
    // which is how programs tell it from VGA. BL 08h stands for a VGA with a colour display.
    EXPECT_EQ(int10(0x1A00).h.al, 0x1A);
    EXPECT_EQ(int10(0x1A00).h.bl, 0x08);
    resetWith(Adapter::EGA);
    EXPECT_EQ(int10(0x1A00).h.al, 0x00);
}

TEST_F(VideoBiosTest, GraphicsFontVectorFollowsTheMode) {
    struct Case {
        Adapter adapter;
        int mode, height;
    };
    const Case cases[] = {{Adapter::VGA, 0x03, 8},  {Adapter::VGA, 0x0E, 8},  {Adapter::VGA, 0x10, 14},
                          {Adapter::VGA, 0x12, 16}, {Adapter::EGA, 0x0E, 8},  {Adapter::EGA, 0x10, 14},
                          {Adapter::CGA, 0x03, 8},  {Adapter::Mono, 0x07, 8}};
    for (const Case& c : cases) {
        resetWith(c.adapter);
        setMode(static_cast<uint8_t>(c.mode));
        // In graphics modes the vector points at the font with the height of the mode's cell. In
        // text modes it is the 8-line font, even in VGA mode 3, whose own cells have 16 lines.
        EXPECT_EQ(getvect(0x43), romFont(c.height)) << name(c.adapter) << " mode " << c.mode;
    }
}

TEST_F(VideoBiosTest, GraphicsFontServicesSetVector43h) {
    setMode(0x12);
    // The font height sets the rows of the 480-line screen: 480 / 8 = 60, and with the 16-line
    // font below 480 / 16 = 30.
    int10(0x1123);
    EXPECT_EQ(getvect(0x43), romFont(8));
    EXPECT_EQ(peek(0x40, 0x85), 8);
    EXPECT_EQ(detail::textRows(), 60);
    int10(0x1124);
    EXPECT_EQ(getvect(0x43), romFont(16));
    EXPECT_EQ(detail::textRows(), 30);
}

TEST_F(VideoBiosTest, MouseVectorAndDispatchFollowTheDriversPresence) {
    EXPECT_TRUE(mouseInstalled());
    EXPECT_NE(getvect(0x33), nullptr);
    // Resets without a mouse driver, so both the installed flag and the vector must go.
    resetWith(Adapter::VGA, false);
    EXPECT_FALSE(mouseInstalled());
    EXPECT_EQ(getvect(0x33), nullptr);
    machine::REGS in{}, out{};
    in.x.ax = 0;
    // A marker that shows whether anything answered the call, as AX is 0 both before and after it.
    in.x.bx = 0x1234;
    int86(0x33, &in, &out);
    EXPECT_EQ(out.x.ax, 0);  // no driver: the reset is not answered
    EXPECT_EQ(out.x.bx, 0x1234);
}

TEST_F(VideoBiosTest, UnknownInterruptsAndFunctionsLeaveRegistersAlone) {
    machine::REGS in{}, out{};
    in.x.ax = 0x7F12;
    in.x.bx = 1;
    in.x.cx = 2;
    in.x.dx = 3;
    in.x.si = 4;
    in.x.di = 5;
    for (int intno : {0x10, 0x21, 0x99}) {
        // The fill differs from the input, so the comparison passes only if int86 writes the whole
        // register block and not just AX. The numbers cover an unknown function of a known
        // interrupt as well as an interrupt nobody serves.
        std::memset(&out, 0xAA, sizeof out);
        EXPECT_EQ(int86(intno, &in, &out), 0x7F12);
        EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0) << "int " << intno;
    }
}

TEST_F(VideoBiosTest, TeletypeWritesAtTheCursorAndScrollsAtTheBottom) {
    // Gives one cell its own attribute: 'H' must keep 1Eh, while 'i' next to it takes the 07h
    // already in its cell.
    textMemory()[0] = 0x1E00 | 'x';  // teletype keeps the attribute there
    for (char c : std::string("Hi\r\nA")) int10(static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(c)));
    EXPECT_EQ(textMemory()[0], 0x1E00 | 'H');
    EXPECT_EQ(textMemory()[1], 0x0700 | 'i');
    EXPECT_EQ(textMemory()[80], 0x0700 | 'A');
    // The carriage return went to column 0 and the line feed to row 1, so 'A' landed in cell 80
    // and left the cursor at row 1, column 1.
    EXPECT_EQ(int10(0x0300).x.dx, 0x0101);

    int10(0x0200, 0, 0, 0x1800);  // last row
    textMemory()[24 * 80] = 0x0700 | 'z';
    // Each row moves up by one: 'A' from row 1 to row 0, 'z' from row 24 to row 23. The last row
    // is blanked and the cursor stays on it.
    int10(0x0E0A);  // line feed on the last row scrolls
    EXPECT_EQ(textMemory()[0], 0x0700 | 'A') << "row 1 moved up";
    EXPECT_EQ(textMemory()[23 * 80], 0x0700 | 'z');
    EXPECT_EQ(textMemory()[24 * 80], 0x0720);
    EXPECT_EQ(int10(0x0300).h.dh, 24);
}

TEST_F(VideoBiosTest, TeletypeWrapsAtTheRightEdgeAndBacksUp) {
    int10(0x0200, 0, 0, 0x034F);  // row 3, last column
    // Writing in column 79 moves the cursor on at once, to row 4, column 0, without waiting for
    // the next character.
    int10(0x0E41);
    EXPECT_EQ(textMemory()[3 * 80 + 79] & 0xFF, 'A');
    EXPECT_EQ(int10(0x0300).x.dx, 0x0400);
    // The cursor is already in column 0, and a backspace there does not go back to the end of row
    // 3.
    int10(0x0E08);  // backspace stops at the left edge
    EXPECT_EQ(int10(0x0300).x.dx, 0x0400);
    int10(0x0E42);
    int10(0x0E08);
    EXPECT_EQ(int10(0x0300).x.dx, 0x0400);
    EXPECT_EQ(textMemory()[4 * 80] & 0xFF, 'B') << "backspace moves, does not erase";
    int10(0x0E07);  // bell: nothing on the screen
    EXPECT_EQ(int10(0x0300).x.dx, 0x0400);
}

TEST_F(VideoBiosTest, TeletypeDrawsGlyphsInGraphicsModes) {
    setMode(0x12);
    // BL gives the colour here, since graphics modes have no attribute byte to keep. The loops
    // check the whole 8 by 16 cell, and the pixel at x = 8 shows that drawing stops at its edge.
    int10(0x0EDB, 0x000C);  // full block in colour 12
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(colourAt(x, y), 12) << x << "," << y;
    EXPECT_EQ(colourAt(8, 0), 0);
    // The cursor position advances in graphics modes too, so the next character would follow in
    // column 1.
    EXPECT_EQ(int10(0x0300).h.dl, 1);
}

TEST_F(VideoBiosTest, WriteCharacterAndScrollWindow) {
    int10(0x0200, 0, 0, 0x0203);
    int10(0x0941, 0x004F, 3);  // three 'A' on white-on-red
    for (int i = 0; i < 3; ++i) EXPECT_EQ(textMemory()[2 * 80 + 3 + i], 0x4F41);
    // Function 09h wrote three cells but left the cursor at row 2, column 3. So this reads the
    // first 'A', and the next call replaces that same one and keeps its attribute 4Fh.
    EXPECT_EQ(int10(0x0800).x.ax, 0x4F41);
    int10(0x0A42, 0, 1);  // character only
    EXPECT_EQ(textMemory()[2 * 80 + 3], 0x4F42);
    // AL is the number of lines, BH the attribute for the freed row, CX the top left and DX the
    // bottom right corner. The 'B' moves from row 2 to row 1, and row 2 fills with spaces of
    // attribute 17h.
    int10(0x0601, 0x1700, 0x0000, 0x024F);  // scroll rows 0..2 up by one
    EXPECT_EQ(textMemory()[1 * 80 + 3], 0x4F42);
    EXPECT_EQ(textMemory()[2 * 80 + 3], 0x1720);
    // A count of 0 blanks the whole window, here rows 0 to 24 and columns 0 to 79.
    int10(0x0600, 0x7000, 0x0000, 0x184F);  // clear the screen
    EXPECT_EQ(textMemory()[1 * 80 + 3], 0x7020);
}

TEST_F(VideoBiosTest, TeletypeHelperFeedsStandardOutput) {
    // Each call carries on at the cursor the one before left, so 'k' lands in the second cell.
    for (char c : std::string("ok")) detail::teletype(c);
    EXPECT_EQ(textMemory()[0] & 0xFF, 'o');
    EXPECT_EQ(textMemory()[1] & 0xFF, 'k');
}

}  // namespace
