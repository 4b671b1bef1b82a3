// Display pages: int 10h function 05h moves the CRT controller's start
// address, and the frame shows the page there.
#include "machine/display_pages.h"
#include "tests/machine/video_fixture.h"

using namespace machine;

namespace {

class DisplayPagesTest : public VideoTest {
protected:
    static int crtcStart() {
        outp(0x3D4, 0x0C);
        int high = inp(0x3D5);
        outp(0x3D4, 0x0D);
        return high << 8 | inp(0x3D5);
    }
};

TEST_F(DisplayPagesTest, PagesPerModeAndAdapter) {
    struct Case {
        Adapter adapter;
        uint8_t mode;
        int pages, size;
    };
    const Case cases[] = {{Adapter::VGA, 0x0E, 4, 0x4000}, {Adapter::VGA, 0x10, 2, 0x8000},
                          {Adapter::VGA, 0x12, 1, 0xA000}, {Adapter::EGA, 0x0E, 4, 0x4000},
                          {Adapter::EGA, 0x10, 2, 0x8000}, {Adapter::VGA, 0x03, 8, 0x1000},
                          {Adapter::CGA, 0x03, 4, 0x1000}, {Adapter::Mono, 0x07, 1, 0x1000}};
    for (const Case& c : cases) {
        resetWith(c.adapter);
        setMode(c.mode);
        EXPECT_EQ(displayPageCount(), c.pages) << int(c.mode);
        EXPECT_EQ(displayPageSize(), c.size) << int(c.mode);
        // The last page can be shown; one past it is refused.
        int10(static_cast<uint16_t>(0x0500 | (c.pages - 1)));
        EXPECT_EQ(int10(0x0F00).h.bh, c.pages - 1);
        int10(static_cast<uint16_t>(0x0500 | c.pages));
        EXPECT_EQ(int10(0x0F00).h.bh, c.pages - 1);
    }
}

TEST_F(DisplayPagesTest, SecondPageOfMode10hIsShownFromItsStart) {
    setMode(0x10);
    setPlanes(0x8000, 0xFF, 0xFF, 0xFF, 0xFF);  // page 1, row 0: white
    setPlanes(0, 0xFF, 0, 0, 0);                // page 0, row 0: blue
    EXPECT_EQ(shownPixel(0, 0), 0x0000AAu);
    (void)takeFrameChanged();
    int10(0x0501);
    EXPECT_TRUE(takeFrameChanged());
    EXPECT_EQ(crtcStart(), 0x8000);
    EXPECT_EQ(peek(0x40, 0x4E), 0x8000);
    EXPECT_EQ(shownPixel(0, 0), 0xFFFFFFu);
    int10(0x0500);
    EXPECT_EQ(shownPixel(0, 0), 0x0000AAu);
}

// The mouse driver draws its pointer on the page the monitor shows.
TEST_F(DisplayPagesTest, GraphicsPointerIsDrawnOnTheShownPage) {
    setMode(0x10);
    int10(0x0501);
    REGS r{};
    r.x.ax = 0;  // reset: pointer hidden, at the centre
    int86(0x33, &r, &r);
    r.x.ax = 1;  // show
    int86(0x33, &r, &r);
    auto changedBytes = [](uint32_t from, uint32_t to) {
        int n = 0;
        for (uint32_t o = from; o < to; ++o)
            for (int p = 0; p < 4; ++p) n += vgaPlane(p)[o] != 0;
        return n;
    };
    EXPECT_GT(changedBytes(0x8000, 0x10000), 0);
    EXPECT_EQ(changedBytes(0, 0x8000), 0);
    int lit = 0;  // white pixels of the arrow on the shown frame
    for (int y = 175; y < 191; ++y)
        for (int x = 320; x < 336; ++x) lit += shownPixel(x, y) == 0xFFFFFFu;
    EXPECT_GT(lit, 10);
    r.x.ax = 2;  // hide: page 1 as it was
    int86(0x33, &r, &r);
    EXPECT_EQ(changedBytes(0, 0x10000), 0);
}

TEST_F(DisplayPagesTest, TextPageShowsItsCellsAndCursor) {
    int10(0x0200, 0x0100, 0, 0x0203);  // page 1 cursor at row 2, column 3
    int10(0x0501);
    EXPECT_EQ(crtcStart(), 0x0800);  // 4096 bytes: 2048 cells
    outp(0x3D4, 0x0E);
    int high = inp(0x3D5);
    outp(0x3D4, 0x0F);
    EXPECT_EQ(high << 8 | inp(0x3D5), 0x0800 + 2 * 80 + 3);
    int10(0x0100, 0, 0x2000);
    textMemory()[0x0800] = 0x4020;  // red background at page 1's first cell
    EXPECT_EQ(shownPixel(0, 0), 0xAA0000u);
}

}  // namespace
