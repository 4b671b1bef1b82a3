// Mode calls, pages, the graphics buffer and the loadable-driver calls.
#include <string>

#include "machine/bios.h"
#include "machine/registers.h"
#include "tests/bgi/bgi_fixture.h"

using namespace bgi_test;

namespace {

// Drives the mode, page, buffer and driver calls through the BGI interface and checks them against
// the machine underneath: the BIOS mode number, the plane memory, the palette, the shown pixels
// and the BIOS data area. Tests that begin without a start() rely on VGAHI already running; the
// others call start() to pick the adapter, driver and mode they need. Reading the planes directly
// lets a test look at a page that is neither drawn on nor shown.
int biosMode() {
    machine::REGS r{};
    r.h.ah = 0x0F;
    machine::int86(0x10, &r, &r);
    // Bit 7 of the mode byte only tells that the mode was set without clearing video memory, so it
    // is masked off.
    return r.h.al & 0x7F;
}

class ModesTest : public KernelTest {
protected:
    // Colour of a pixel of page `page` in mode 10h, straight from the planes.
    static int pageColourAt(int page, int x, int y) {
        // Pages are 0x8000 bytes apart in each plane, a row takes 80 bytes, and the leftmost pixel
        // of a byte is bit 7. Pixel (50, 50) of page 1 is at 0x8000 + 4000 + 6, bit 5.
        const int offset = page * 0x8000 + y * 80 + x / 8, bit = 7 - x % 8;
        int colour = 0;
        // Plane p holds bit p of the colour, so RED (4) is a set bit in plane 2 alone.
        for (int p = 0; p < 4; ++p) colour |= ((machine::vgaPlane(p)[offset] >> bit) & 1) << p;
        return colour;
    }
};

TEST_F(ModesTest, ModeRangeAndMaxModeOfEachDriver) {
    struct Case {
        int driver, lo, hi;
    };
    const Case cases[] = {{VGA, 0, 2}, {EGA, 0, 1}, {CGA, CGAHI, CGAHI}, {IBM8514, -1, -1}, {99, -1, -1},
                          {CURRENT_DRIVER, 0, 2}};
    for (const Case& c : cases) {
        // 7 is in no row's answer, so a call that leaves either variable unwritten fails; an
        // unknown driver must write -1 to both.
        int lo = 7, hi = 7;
        getmoderange(c.driver, &lo, &hi);
        EXPECT_EQ(lo, c.lo) << c.driver;
        EXPECT_EQ(hi, c.hi) << c.driver;
    }
    EXPECT_EQ(getmaxmode(), VGAHI);
    start(machine::Adapter::EGA, EGA, EGAHI);
    EXPECT_EQ(getmaxmode(), EGAHI);
}

TEST_F(ModesTest, ModeNames) {
    EXPECT_STREQ(getmodename(VGALO), "640 x 200 VGA");
    EXPECT_STREQ(getmodename(VGAMED), "640 x 350 VGA");
    EXPECT_STREQ(getmodename(VGAHI), "640 x 480 VGA");
    EXPECT_STREQ(getmodename(3), "Invalid graphics mode");
    start(machine::Adapter::EGA, EGA, EGALO);
    EXPECT_STREQ(getmodename(EGALO), "640 x 200 EGA");
    EXPECT_STREQ(getmodename(EGAHI), "640 x 350 EGA");
    // VGAHI is 2, one past EGA's last mode: a mode number has a name only under the running
    // driver.
    EXPECT_STREQ(getmodename(VGAHI), "Invalid graphics mode");
}

TEST_F(ModesTest, SetgraphmodeClearsAndRestoresTheDefaults) {
    setcolor(4);
    setviewport(10, 10, 50, 50, 1);
    setpalette(1, 4);
    // Coordinates count from the viewport's corner, so this paints screen pixel (10, 10), the one
    // tested for clearing after the mode change.
    putpixel(0, 0, 9);
    setgraphmode(VGAMED);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(biosMode(), 0x10);
    EXPECT_EQ(getgraphmode(), VGAMED);
    EXPECT_EQ(getmaxy(), 349);
    EXPECT_EQ(getcolor(), 15);
    viewporttype vp{};
    getviewsettings(&vp);
    EXPECT_EQ(vp.right, 639);
    EXPECT_EQ(vp.bottom, 349);
    EXPECT_EQ(colourAt(10, 10), 0);
    // Entry 1 is back to its default blue, not the red that setpalette gave it.
    EXPECT_EQ(machine::paletteColour(1), 0x0000AAu);
    int xasp, yasp;
    getaspectratio(&xasp, &yasp);
    EXPECT_EQ(xasp, 7750);
}

TEST_F(ModesTest, InvalidModeIsRefusedAndChangesNothing) {
    // One below the range, one above it, and a mode number that belongs to another driver.
    for (int mode : {-1, 3, static_cast<int>(CGAHI)}) {
        setgraphmode(mode);
        EXPECT_EQ(graphresult(), grInvalidMode) << mode;
        EXPECT_EQ(getgraphmode(), VGAHI);
        EXPECT_EQ(biosMode(), 0x12);
    }
    start(machine::Adapter::EGA, EGA, EGAHI);
    setgraphmode(VGAHI);
    EXPECT_EQ(graphresult(), grInvalidMode);
    closegraph();
    // VGAHI is also out of range for the EGA driver closed just before, yet the missing initgraph
    // is what gets reported.
    setgraphmode(VGAHI);
    EXPECT_EQ(graphresult(), grNoInitGraph);
}

TEST_F(ModesTest, RestorecrtmodeAndBack) {
    restorecrtmode();
    EXPECT_EQ(biosMode(), 3);
    // restorecrtmode leaves the graphics system open, so setgraphmode can return to graphics
    // without a second initgraph.
    setgraphmode(VGAHI);
    EXPECT_EQ(biosMode(), 0x12);
    setfillstyle(SOLID_FILL, 2);
    bar(0, 0, 3, 3);
    EXPECT_EQ(pixelsOf(2).size(), 16u);
    closegraph();
    EXPECT_EQ(biosMode(), 3);
}

TEST_F(ModesTest, TwoPagesInVgamedDrawOneShowTheOtherSwap) {
    start(machine::Adapter::VGA, VGA, VGAMED);
    setactivepage(1);
    setfillstyle(SOLID_FILL, RED);
    bar(0, 0, 99, 99);
    EXPECT_EQ(pageColourAt(1, 50, 50), RED);
    EXPECT_EQ(pageColourAt(0, 50, 50), 0);
    EXPECT_EQ(getpixel(50, 50), static_cast<unsigned>(RED));  // reads the page drawn on
    EXPECT_EQ(shownPixel(50, 50), 0x000000u);                  // page 0 is shown
    setvisualpage(1);
    EXPECT_EQ(shownPixel(50, 50), 0xAA0000u);
    // Swap: draw on page 0 while page 1 is shown, then show page 0.
    setactivepage(0);
    setfillstyle(SOLID_FILL, GREEN);
    bar(0, 0, 99, 99);
    // Green went to the hidden page 0, so the screen must still show page 1's red.
    EXPECT_EQ(shownPixel(50, 50), 0xAA0000u);
    setvisualpage(0);
    EXPECT_EQ(shownPixel(50, 50), 0x00AA00u);
    // A flood fill and a cleared viewport stay on their page too.
    setactivepage(1);
    clearviewport();
    EXPECT_EQ(pageColourAt(1, 50, 50), 0);
    EXPECT_EQ(pageColourAt(0, 50, 50), GREEN);
    setcolor(WHITE);
    rectangle(10, 10, 30, 30);
    line(40, 10, 60, 25);
    EXPECT_EQ(pageColourAt(1, 10, 20), WHITE);
    EXPECT_EQ(pageColourAt(1, 30, 10), WHITE);
    EXPECT_EQ(pageColourAt(1, 60, 25), WHITE);
    EXPECT_EQ(pageColourAt(0, 10, 20), GREEN);
    EXPECT_EQ(pageColourAt(0, 60, 25), GREEN);
    setfillstyle(SOLID_FILL, BLUE);
    // The white border exists on page 1 only. A fill that looked for it on page 0 would find none
    // and run past the rectangle.
    floodfill(20, 20, WHITE);
    EXPECT_EQ(pageColourAt(1, 20, 20), BLUE);
    EXPECT_EQ(pageColourAt(0, 20, 20), GREEN);
}

TEST_F(ModesTest, PagesTheModeLacksAreIgnored) {
    struct Case {
        int driver, mode, pages;
        machine::Adapter adapter;
    };
    const Case cases[] = {{VGA, VGAHI, 1, machine::Adapter::VGA}, {VGA, VGAMED, 2, machine::Adapter::VGA},
                          {VGA, VGALO, 4, machine::Adapter::VGA}, {EGA, EGALO, 4, machine::Adapter::EGA},
                          {EGA, EGAHI, 2, machine::Adapter::EGA}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        start(c.adapter, c.driver, c.mode);
        setactivepage(c.pages - 1);
        putpixel(0, 0, 15);
        // Four-page modes have 200 lines, and 200 x 80 = 16000 bytes fit in 0x4000; 350 lines take
        // 28000 bytes and need 0x8000.
        const int pageSize = c.pages == 4 ? 0x4000 : 0x8000;
        if (c.pages > 1) {
            EXPECT_EQ(machine::vgaPlane(0)[(c.pages - 1) * pageSize], 0x80);
        }
        setactivepage(c.pages);  // no such page: drawing stays where it was
        putpixel(1, 0, 15);
        // 0x80 from pixel 0 and 0x40 from pixel 1 share this byte, which proves that the second
        // pixel went to the same page as the first.
        EXPECT_EQ(machine::vgaPlane(0)[(c.pages - 1) * (c.pages > 1 ? pageSize : 0)], 0xC0);
        setvisualpage(c.pages - 1);
        // 0x40:0x62 is where the BIOS data area keeps the number of the displayed page.
        EXPECT_EQ(machine::peekb(0x40, 0x62), c.pages - 1);
        setvisualpage(c.pages);
        EXPECT_EQ(machine::peekb(0x40, 0x62), c.pages - 1);
    }
}

// A comb of teeth 2 pixels apart: the rows below it and above, waiting
// at the same time, want two waiting spans.
void drawComb() {
    setcolor(WHITE);
    rectangle(0, 0, 400, 50);
    // The teeth hang from the top edge and end at row 40. Rows 41 to 49 stay open, and each
    // one-pixel gap can be filled only from there.
    for (int x = 2; x < 400; x += 2) line(x, 1, x, 40);
}

TEST_F(ModesTest, GraphicsBufferSizeIsTheFloodFillsQueueFromTheNextInitgraph) {
    // The return value is the previous size, here the default; the new one counts from the next
    // initgraph.
    EXPECT_EQ(setgraphbufsize(6), 4096u);
    drawComb();
    setfillstyle(SOLID_FILL, BLUE);
    floodfill(1, 45, WHITE);
    EXPECT_EQ(graphresult(), grOk);  // still the 4096 bytes taken by this initgraph
    start(machine::Adapter::VGA, VGA, VGAHI);
    drawComb();
    setfillstyle(SOLID_FILL, BLUE);
    floodfill(1, 45, WHITE);
    EXPECT_EQ(graphresult(), grNoFloodMem);
    EXPECT_EQ(colourAt(1, 45), BLUE);  // what was found is painted
    // The last gap, at the far right, is among those the fill had no room to remember.
    EXPECT_EQ(colourAt(399, 5), BLACK);
    EXPECT_EQ(setgraphbufsize(12), 6u);
    start(machine::Adapter::VGA, VGA, VGAHI);
    drawComb();
    setfillstyle(SOLID_FILL, BLUE);
    floodfill(1, 45, WHITE);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(colourAt(399, 5), BLUE);
    // Puts the default back, so that 12 bytes do not carry over into a later initgraph.
    setgraphbufsize(4096);
}

TEST_F(ModesTest, NoDriverCanBeInstalledOrRegistered) {
    EXPECT_EQ(installuserdriver("SVGA", nullptr), grInvalidDriver);
    EXPECT_EQ(graphresult(), grInvalidDriver);
    EXPECT_EQ(registerbgidriver(nullptr), grInvalidDriver);
    EXPECT_EQ(registerfarbgidriver(nullptr), grInvalidDriver);
    EXPECT_EQ(graphresult(), grInvalidDriver);
}

}  // namespace
