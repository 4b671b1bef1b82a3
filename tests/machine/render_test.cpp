// Turning text memory and the planes into the shown frame.
#include "machine/detail.h"
#include "tests/machine/video_fixture.h"

using namespace machine;

namespace {

// Tests the conversion of text memory and the graphics planes into a frame of 32-bit colours. A
// test sets the machine up through int 10h, text memory or plane writes, calls renderFrame and
// compares pixels of the result. The frame member is a snapshot: a later change to the machine
// appears in it only after another renderFrame. The cursor is drawn into the frame too, so tests
// that look at plain cells hide it first.
class RenderTest : public VideoTest {
protected:
    Frame frame;
    // Pixels are stored row by row. There is no bounds check, so a frame must have been rendered
    // and x and y must lie inside it.
    uint32_t pixel(int x, int y) const { return frame.pixels[static_cast<size_t>(y) * frame.width + x]; }
    // CX = 2000h sets bit 5 of the start line in CH, which turns the cursor off.
    void hideCursor() { int10(0x0100, 0, 0x2000); }
};

TEST_F(RenderTest, PaletteIsTheStandardSixteenColours) {
    // Colour 6 breaks the regular pattern: it is brown, AA5500, with half the green that a dark
    // yellow AAAA00 would have.
    const uint32_t want[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                               0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(paletteColour(i), want[i]) << i;
}

TEST_F(RenderTest, FrameSizePerMode) {
    struct Case {
        Adapter adapter;
        uint16_t ax;  // mode set, or 1112h after the reset
        int height;
    };
    // Text heights are whole rows times the font height: 25 * 16 = 400 on the VGA. With the 8x8
    // font the EGA's 350 lines hold 43 whole rows, so the frame is 43 * 8 = 344 lines. The
    // 200-line modes are not doubled.
    const Case cases[] = {{Adapter::VGA, 0x0003, 400}, {Adapter::VGA, 0x1112, 400}, {Adapter::VGA, 0x0012, 480},
                          {Adapter::VGA, 0x0010, 350}, {Adapter::VGA, 0x000E, 200}, {Adapter::EGA, 0x0003, 350},
                          {Adapter::EGA, 0x1112, 344}, {Adapter::CGA, 0x0003, 200}, {Adapter::Mono, 0x0007, 350}};
    for (const Case& c : cases) {
        resetWith(c.adapter);
        int10(c.ax);
        renderFrame(frame);
        EXPECT_EQ(frame.width, 640);
        EXPECT_EQ(frame.height, c.height) << "AX " << std::hex << c.ax;
        // The same frame serves all cases, so the pixel buffer must also shrink, as from 480 lines
        // to 350.
        EXPECT_EQ(frame.pixels.size(), 640u * c.height);
    }
}

TEST_F(RenderTest, TextCellShowsTheGlyphInItsColours) {
    hideCursor();
    // The high byte is the attribute: 1 is the background, Eh the foreground. Row 1, column 2
    // begins at pixel (16, 16).
    textMemory()[1 * 80 + 2] = 0x1E00 | 'A';  // yellow on blue
    textMemory()[1 * 80 + 3] = 0xC000 | 0xDB;  // bit 7: bright red background, not blinking
    renderFrame(frame);
    const uint8_t* glyph = romFont(16) + 'A' * 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            // Bit 7 of a glyph byte is the leftmost pixel.
            bool on = glyph[y] & (0x80 >> x);
            ASSERT_EQ(pixel(16 + x, 16 + y), on ? 0xFFFF55u : 0x0000AAu) << x << "," << y;
        }
    EXPECT_EQ(pixel(24, 16), 0x000000u) << "full block in black";
    // Where the block has no pixel there are none in it; the background is bright.
    textMemory()[1 * 80 + 3] = 0xC000 | ' ';
    renderFrame(frame);
    EXPECT_EQ(pixel(24, 16), 0xFF5555u);
    EXPECT_EQ(pixel(0, 0), 0x000000u) << "cleared cell: space in grey on black";
}

TEST_F(RenderTest, EightByEightFontRowsUseTheSmallGlyphs) {
    hideCursor();
    int10(0x1112);
    // The last cell of 80x50 begins at x = 79 * 8 = 632 and y = 49 * 8 = 392.
    textMemory()[49 * 80 + 79] = 0x0F00 | 'W';
    renderFrame(frame);
    const uint8_t* glyph = romFont(8) + 'W' * 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(pixel(632 + x, 392 + y), (glyph[y] & (0x80 >> x)) ? 0xFFFFFFu : 0u) << x << "," << y;
}

TEST_F(RenderTest, CursorIsASteadyBlockOfItsScanLinesInTheForegroundColour) {
    textMemory()[3 * 80 + 10] = 0x1A20;  // space, light green on blue
    // DH = 3 and DL = 0Ah put the cursor in the cell whose top left pixel is (80, 48).
    int10(0x0200, 0, 0, 0x030A);
    int10(0x0100, 0, 0x0C0F);  // lines 12..15
    renderFrame(frame);
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(pixel(80 + 3, 48 + y), y >= 12 ? 0x55FF55u : 0x0000AAu) << "line " << y;
    Frame again;
    renderFrame(again);
    EXPECT_EQ(again.pixels, frame.pixels) << "no blinking";

    for (uint16_t hidden : {0x2000, 0x2C0F, 0x0F0C}) {  // bit 5, or start after end on a VGA
        int10(0x0100, 0, hidden);
        renderFrame(frame);
        for (int y = 0; y < 16; ++y) EXPECT_EQ(pixel(83, 48 + y), 0x0000AAu) << std::hex << hidden;
    }
}

TEST_F(RenderTest, MonochromeAttributes) {
    resetWith(Adapter::Mono);
    hideCursor();
    struct Case {
        uint8_t attribute;
        uint32_t fg, bg;
        bool underline;
    };
    const Case cases[] = {
        {0x07, 0xAAAAAA, 0x000000, false}, {0x0F, 0xFFFFFF, 0x000000, false}, {0x70, 0x000000, 0xAAAAAA, false},
        {0x01, 0xAAAAAA, 0x000000, true},  {0x09, 0xFFFFFF, 0x000000, true},  {0x00, 0x000000, 0x000000, false},
        {0xF0, 0x000000, 0xFFFFFF, false},
    };
    for (const Case& c : cases) {
        textMemory()[0] = static_cast<uint16_t>(c.attribute << 8 | 0xDB);  // full block: foreground
        textMemory()[1] = static_cast<uint16_t>(c.attribute << 8 | ' ');   // space: background
        renderFrame(frame);
        EXPECT_EQ(pixel(3, 3), c.fg) << std::hex << int(c.attribute);
        EXPECT_EQ(pixel(11, 3), c.bg) << std::hex << int(c.attribute);
        EXPECT_EQ(pixel(11, 13), c.underline ? c.fg : c.bg) << std::hex << int(c.attribute);
    }
}

TEST_F(RenderTest, GraphicsFrameComesFromThePlanes) {
    setMode(0x12);
    gc(5, 0x02);  // write mode 2: one colour per pixel through the bit mask
    for (int colour = 0; colour < 16; ++colour) {
        // A row is 80 bytes of eight pixels: colours 0-7 go to byte 38320, colours 8-15 to 38321.
        uint32_t offset = 479 * 80 + colour / 8;
        gc(8, static_cast<uint8_t>(0x80 >> (colour % 8)));
        // The read loads the latches, from which the write takes the seven pixels outside the bit
        // mask. Without it, pixels already drawn in this byte would be overwritten with old latch
        // contents.
        vgaRead(offset);
        vgaWrite(offset, static_cast<uint8_t>(colour));
    }
    renderFrame(frame);
    ASSERT_EQ(frame.height, 480);
    for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(pixel(colour, 479), paletteColour(colour)) << colour;
    EXPECT_EQ(pixel(16, 479), 0u);
    EXPECT_EQ(pixel(0, 0), 0u);
}

}  // namespace
