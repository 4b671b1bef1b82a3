// The palette calls, the background colour as palette entry 0 on the EGA
// and the VGA, and the frame showing a change without anything redrawn.
#include "machine/palette.h"
#include "tests/bgi/bgi_fixture.h"

using namespace bgi_test;

namespace {

// Follows a pixel value through the palette to the colour on the screen. The tests change entries
// with the BGI calls, read them back with getpalette, and compare paletteColour or shownPixel with
// the expected RGB, while colourAt shows that the stored pixel value stays as drawn. On the VGA
// one more step lies between, the DAC entry that the palette value selects.
class PaletteCallsTest : public KernelTest {
protected:
    static std::vector<int> colours(const palettetype& p) { return {p.colors, p.colors + 16}; }
};

TEST_F(PaletteCallsTest, DefaultPaletteOfEachMode) {
    // Values are six bits rgbRGB, capitals adding AAh and small letters 55h. Brown is 20 = 010100,
    // red AAh plus green 55h, giving AA5500; 6 would give a dark yellow.
    const std::vector<int> rgb = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    // In the 200-line modes bit 4 is a single intensity bit, so the bright colours are 16 plus the
    // base colour.
    const std::vector<int> irgb = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23};
    struct Case {
        machine::Adapter adapter;
        int driver, mode;
        // Held by reference, so rgb and irgb have to outlive the cases.
        const std::vector<int>& expected;
    };
    const Case cases[] = {{machine::Adapter::VGA, VGA, VGAHI, rgb},  {machine::Adapter::VGA, VGA, VGAMED, rgb},
                          {machine::Adapter::VGA, VGA, VGALO, irgb}, {machine::Adapter::EGA, EGA, EGAHI, rgb},
                          {machine::Adapter::EGA, EGA, EGALO, irgb}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        start(c.adapter, c.driver, c.mode);
        EXPECT_EQ(getpalettesize(), 16);
        const palettetype* d = getdefaultpalette();
        EXPECT_EQ(d->size, 16);
        EXPECT_EQ(colours(*d), c.expected);
        palettetype p{};
        getpalette(&p);
        EXPECT_EQ(colours(p), c.expected);
        // Both encodings must end in the same sixteen RGB colours.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(machine::paletteColour(i), kStandardColours[i]) << i;
    }
}

TEST_F(PaletteCallsTest, SetpaletteRecoloursWhatIsAlreadyDrawn) {
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 9, 9);
    EXPECT_EQ(shownPixel(5, 5), 0x0000AAu);
    setpalette(BLUE, 0x3E);  // rgbRGB 111110: yellow
    EXPECT_EQ(colourAt(5, 5), BLUE);
    EXPECT_EQ(shownPixel(5, 5), 0xFFFF55u);
    palettetype p{};
    getpalette(&p);
    EXPECT_EQ(p.colors[BLUE], 0x3E);
    // The last entry is 15, so 16 is refused with an error.
    setpalette(16, 1);
    EXPECT_EQ(graphresult(), grError);
    // Restores the palette without touching pixels, so the bar turns blue again.
    graphdefaults();
    EXPECT_EQ(shownPixel(5, 5), 0x0000AAu);
}

TEST_F(PaletteCallsTest, SetallpaletteLeavesMinusOneEntries) {
    palettetype p{};
    p.size = 16;
    // -1 marks an entry to leave alone; only 2 and 15 are given values.
    for (int i = 0; i < 16; ++i) p.colors[i] = -1;
    p.colors[2] = 4;
    p.colors[15] = 0;
    setallpalette(&p);
    palettetype back{};
    getpalette(&back);
    EXPECT_EQ(back.colors[2], 4);
    EXPECT_EQ(back.colors[15], 0);
    EXPECT_EQ(back.colors[3], 3);
    EXPECT_EQ(machine::paletteColour(2), 0xAA0000u);
    EXPECT_EQ(machine::paletteColour(15), 0x000000u);
    EXPECT_EQ(machine::paletteColour(14), 0xFFFF55u);
}

TEST_F(PaletteCallsTest, SetrgbpaletteSetsTheDacEntryTheRegisterSelects) {
    // Colour 6 (brown) is DAC entry 20 with the default palette.
    setrgbpalette(20, 0xFF, 0x80, 0x03);
    const machine::DacColour d = machine::dacEntry(20);
    // The DAC holds six bits per component, so the two low bits drop: FFh becomes 3Fh, 80h becomes
    // 20h and 03h becomes 0.
    EXPECT_EQ(d.red, 0x3F);
    EXPECT_EQ(d.green, 0x20);
    EXPECT_EQ(d.blue, 0x00);
    // Widened back to eight bits, 20h reads as 82h: 80h with its top bits repeated at the bottom.
    EXPECT_EQ(machine::paletteColour(BROWN), 0xFF8200u);
    setrgbpalette(6, 0xFF, 0xFF, 0xFF);  // DAC 6 is no colour's now
    EXPECT_EQ(machine::paletteColour(BROWN), 0xFF8200u);
}

TEST_F(PaletteCallsTest, SetrgbpaletteDoesNothingOnAnEga) {
    start(machine::Adapter::EGA, EGA, EGAHI);
    setrgbpalette(20, 0xFF, 0xFF, 0xFF);
    // An EGA has no DAC to load, so brown keeps its default.
    EXPECT_EQ(machine::paletteColour(BROWN), 0xAA5500u);
}

TEST_F(PaletteCallsTest, BackgroundColourIsPaletteEntryZeroOnEgaAndVga) {
    for (machine::Adapter adapter : {machine::Adapter::VGA, machine::Adapter::EGA}) {
        SCOPED_TRACE(static_cast<int>(adapter));
        start(adapter, adapter == machine::Adapter::VGA ? VGA : EGA, adapter == machine::Adapter::VGA ? VGAHI : EGAHI);
        setfillstyle(SOLID_FILL, GREEN);
        bar(0, 0, 9, 9);
        setbkcolor(BLUE);
        EXPECT_EQ(getbkcolor(), BLUE);
        EXPECT_EQ(shownPixel(20, 20), 0x0000AAu);  // pixel value 0 shows blue at once
        EXPECT_EQ(shownPixel(5, 5), 0x00AA00u);
        palettetype p{};
        getpalette(&p);
        // Entry 0 receives the palette value of the chosen colour, here 1 for BLUE; no pixel is
        // rewritten.
        EXPECT_EQ(p.colors[0], 1);
        setbkcolor(BROWN);
        EXPECT_EQ(shownPixel(20, 20), 0xAA5500u);
        setbkcolor(BLACK);
        EXPECT_EQ(shownPixel(20, 20), 0x000000u);
        // Entry 0 set by setpalette is what setbkcolor(0) brings back.
        setpalette(0, 4);
        setbkcolor(WHITE);
        EXPECT_EQ(shownPixel(20, 20), 0xFFFFFFu);
        setbkcolor(BLACK);
        EXPECT_EQ(shownPixel(20, 20), 0xAA0000u);
    }
}

TEST_F(PaletteCallsTest, BackgroundFollowsTheColoursPaletteValue) {
    setpalette(3, 0x3C);  // colour 3 now light red
    setbkcolor(3);
    // 3Ch is 111100: red AAh + 55h, green and blue 55h each. The background takes the value colour
    // 3 has now, not its default.
    EXPECT_EQ(machine::paletteColour(0), 0xFF5555u);
}

}  // namespace
