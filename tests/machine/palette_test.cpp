// The attribute controller and DAC: default colours of every mode, the
// ports, int 10h function 10h, and the frame showing a change at once.
#include <array>

#include "machine/palette.h"
#include "tests/machine/video_fixture.h"

using namespace machine;

namespace {

constexpr uint32_t kStandard[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

class PaletteTest : public VideoTest {
protected:
    static void attribute(uint8_t index, uint8_t value) {
        (void)inp(0x3DA);  // flip-flop to index
        outp(0x3C0, index);
        outp(0x3C0, value);
        outp(0x3C0, 0x20);  // palette back to the display
    }
};

TEST_F(PaletteTest, EveryModeStartsWithTheSixteenStandardColours) {
    for (Adapter adapter : {Adapter::VGA, Adapter::EGA}) {
        for (uint8_t mode : {0x03, 0x0E, 0x10, 0x12}) {
            if (adapter == Adapter::EGA && mode == 0x12) continue;
            resetWith(adapter);
            setMode(mode);
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(paletteColour(i), kStandard[i]) << "adapter " << int(adapter) << " mode " << int(mode) << " colour " << i;
        }
    }
}

TEST_F(PaletteTest, DefaultRegistersAndDacOfTheModes) {
    setMode(0x12);
    EXPECT_EQ(attributeRegister(6), 0x14);
    EXPECT_EQ(attributeRegister(8), 0x38);
    EXPECT_EQ(attributeRegister(0x12), 0x0F);
    const DacColour brown = dacEntry(0x14);
    EXPECT_EQ(brown.red, 0x2A);
    EXPECT_EQ(brown.green, 0x15);
    EXPECT_EQ(brown.blue, 0);
    setMode(0x0E);  // the 200-line mode keeps the CGA's colour numbers
    EXPECT_EQ(attributeRegister(6), 0x06);
    EXPECT_EQ(attributeRegister(8), 0x10);
}

TEST_F(PaletteTest, RegisterChangeShowsWithoutRedrawing) {
    setMode(0x12);
    setPlanes(0, 0xFF, 0, 0, 0);  // pixels 0-7 of row 0 are colour 1
    EXPECT_EQ(shownPixel(0, 0), 0x0000AAu);
    (void)takeFrameChanged();
    int10(0x1000, 0x0401);  // register 1 := 4, DAC 4 (red)
    EXPECT_TRUE(takeFrameChanged());
    EXPECT_EQ(shownPixel(0, 0), 0xAA0000u);
    EXPECT_EQ(int10(0x1007, 0x0001).h.bh, 4);
    setMode(0x12);  // a mode set loads the default again
    EXPECT_EQ(paletteColour(1), 0x0000AAu);
}

// The window converts only changed lines: a palette change is a change of
// every line, and its colours come from the new palette.
TEST_F(PaletteTest, ChangedLineConversionTakesTheNewColours) {
    setMode(0x12);
    setPlanes(80 * 479, 0, 0, 0xFF, 0);  // last row, pixels 0-7: colour 4
    Frame shown;
    renderChangedLines(shown);
    EXPECT_TRUE(renderChangedLines(shown).empty());
    int10(0x1010, 0x0004, 0x0000, 0x3F00);  // DAC 4: red 3Fh, green 0, blue 0
    const LineSpan lines = renderChangedLines(shown);
    EXPECT_EQ(lines.first, 0);
    EXPECT_EQ(lines.last, 479);
    EXPECT_EQ(shown.pixels[479 * 640], 0xFF0000u);
    int10(0x1010, 0x0004, 0x0000, 0x3F00);  // the same again: nothing to convert
    EXPECT_TRUE(renderChangedLines(shown).empty());
}

TEST_F(PaletteTest, DacEntriesAreSixBitsShownAsEight) {
    setMode(0x10);
    struct Case {
        uint8_t six;
        uint32_t eight;
    };
    for (Case c : {Case{0x00, 0x00}, Case{0x15, 0x55}, Case{0x2A, 0xAA}, Case{0x3F, 0xFF}, Case{0x20, 0x82},
                   Case{0x01, 0x04}}) {
        int10(0x1010, 0x0014, static_cast<uint16_t>(c.six << 8 | c.six), static_cast<uint16_t>(c.six << 8));
        EXPECT_EQ(paletteColour(6), c.eight << 16 | c.eight << 8 | c.eight) << int(c.six);
    }
    const REGS r = int10(0x1015, 0x0014);
    EXPECT_EQ(r.h.dh, 0x01);
    EXPECT_EQ(r.h.ch, 0x01);
    EXPECT_EQ(r.h.cl, 0x01);
}

TEST_F(PaletteTest, AttributePortsBehindTheFlipFlop) {
    setMode(0x12);
    attribute(0x02, 0x3F);  // colour 2 shows DAC 3Fh, white
    EXPECT_EQ(paletteColour(2), 0xFFFFFFu);
    (void)inp(0x3DA);
    outp(0x3C0, 0x02);
    EXPECT_EQ(inp(0x3C1), 0x3F);
    // Without the status read in between, the write after the data is an index again.
    attribute(0x11, 0x05);
    EXPECT_EQ(attributeRegister(0x11), 0x05);
    EXPECT_EQ(int10(0x1008).h.bh, 0x05);
    // Colour plane enable masks the pixel value before the registers.
    attribute(0x12, 0x07);
    EXPECT_EQ(paletteColour(9), paletteColour(1));
}

TEST_F(PaletteTest, DacPortsIncrementThroughTheComponents) {
    setMode(0x12);
    outp(0x3C8, 0x38);
    const uint8_t values[6] = {0x3F, 0x00, 0x00, 0x00, 0x3F, 0x00};
    for (uint8_t v : values) outp(0x3C9, v);  // DAC 38h red, 39h green
    EXPECT_EQ(paletteColour(8), 0xFF0000u);
    EXPECT_EQ(paletteColour(9), 0x00FF00u);
    EXPECT_EQ(inp(0x3C8), 0x3A);
    outp(0x3C7, 0x38);
    EXPECT_EQ(inp(0x3C7), 0x03);
    for (uint8_t v : values) EXPECT_EQ(inp(0x3C9), v);
    outp(0x3C6, 0x0F);  // pel mask: DAC 38h is read as 08h (rgbRGB 001000)
    EXPECT_EQ(paletteColour(8), 0x000055u);
}

TEST_F(PaletteTest, BlockCallsSetAndReadTables) {
    setMode(0x12);
    std::array<uint8_t, 17> table{};
    for (int i = 0; i < 16; ++i) table[i] = static_cast<uint8_t>(15 - i);
    table[16] = 0x01;
    SREGS s;
    s.es = table.data();
    int10(0x1002, 0, 0, 0, &s);
    EXPECT_EQ(attributeRegister(0), 15);
    EXPECT_EQ(attributeRegister(0x11), 1);
    std::array<uint8_t, 17> back{};
    s.es = back.data();
    int10(0x1009, 0, 0, 0, &s);
    EXPECT_EQ(back, table);

    const uint8_t rgb[6] = {1, 2, 3, 4, 5, 6};
    s.es = rgb;
    int10(0x1012, 0x00FF, 2, 0, &s);  // entries FFh and 00h: the index wraps
    uint8_t read[6] = {};
    s.es = read;
    int10(0x1017, 0x00FF, 2, 0, &s);
    EXPECT_EQ(std::vector<uint8_t>(read, read + 6), std::vector<uint8_t>(rgb, rgb + 6));
    EXPECT_EQ(dacEntry(0).blue, 6);
}

TEST_F(PaletteTest, EgaHasRegistersButNoDacAndNoReads) {
    resetWith(Adapter::EGA);
    setMode(0x10);
    int10(0x1000, 0x3F01);
    EXPECT_EQ(paletteColour(1), 0xFFFFFFu);
    int10(0x1000, 0x1401);  // 010100: brown
    EXPECT_EQ(paletteColour(1), 0xAA5500u);
    EXPECT_EQ(int10(0x1007, 0x0001).h.bh, 0x00);  // write-only: BH unchanged
    EXPECT_EQ(inp(0x3C1), 0xFF);
    int10(0x1010, 0x0014, 0x3F3F, 0x3F00);
    EXPECT_EQ(paletteColour(6), 0xAA5500u);
    // In the 200-line mode the monitor reads the values as IRGB.
    setMode(0x0E);
    int10(0x1000, 0x1401);  // intensity + red
    EXPECT_EQ(paletteColour(1), 0xFF5555u);
}

TEST_F(PaletteTest, CardsWithoutPaletteKeepTheirColours) {
    for (Adapter adapter : {Adapter::CGA, Adapter::Mono}) {
        resetWith(adapter);
        int10(0x1000, 0x0401);
        outp(0x3C0, 0x01);
        outp(0x3C0, 0x3F);
        EXPECT_EQ(paletteColour(1), 0x0000AAu);
    }
}

TEST_F(PaletteTest, BlinkBitTakesTheBrightBackground) {
    int10(0x0100, 0, 0x2000);  // cursor off
    textMemory()[0] = 0x9F20;  // bright blue background, space
    EXPECT_EQ(shownPixel(0, 0), 0x5555FFu);
    int10(0x1003, 0x0001);
    EXPECT_EQ(shownPixel(0, 0), 0x0000AAu);
    int10(0x1003, 0x0000);
    EXPECT_EQ(shownPixel(0, 0), 0x5555FFu);
}

}  // namespace
