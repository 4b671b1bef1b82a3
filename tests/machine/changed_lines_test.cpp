// Converting only the changed scan lines: which lines come back, and that
// the frame kept between calls always equals a whole conversion.
#include <random>

#include "machine/mouse_driver.h"
#include "machine/video_state.h"
#include "tests/machine/video_fixture.h"

using namespace machine;

namespace {

class ChangedLinesTest : public VideoTest {
protected:
    // Kept from one conversion to the next within a test. It starts out new, so the first
    // conversion into it covers every line.
    Frame frame;

    // The kept frame must show exactly what a fresh whole conversion shows.
    void expectWholeFrame(const char* what) {
        Frame whole;
        renderFrame(whole);
        // A failed ASSERT leaves this helper but not the test that called it, so a caller that
        // loops has to ask HasFatalFailure itself.
        ASSERT_EQ(frame.height, whole.height) << what;
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x) {
                const size_t i = static_cast<size_t>(y) * whole.width + x;
                ASSERT_EQ(frame.pixels[i], whole.pixels[i]) << what << " at " << x << "," << y;
            }
    }
    // Both ends are inclusive: a single changed line has first equal to last.
    static void expectLines(LineSpan s, int first, int last, const char* what) {
        EXPECT_EQ(s.first, first) << what;
        EXPECT_EQ(s.last, last) << what;
    }
    // Calls the mouse driver through int 33h with the function in AX: 0 resets, 1 shows, 2 hides,
    // and 4 moves the pointer to CX, DX.
    static void mouse(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0) {
        REGS r{};
        r.x.ax = ax;
        r.x.cx = cx;
        r.x.dx = dx;
        int86(0x33, &r, &r);
    }
};

TEST_F(ChangedLinesTest, GraphicsLinesFollowPlaneWrites) {
    setMode(0x12);
    expectLines(renderChangedLines(frame), 0, 479, "first conversion is whole");
    EXPECT_TRUE(renderChangedLines(frame).empty());

    vgaRead(100 * 80 + 5);
    vgaWrite(100 * 80 + 5, 0x3C);
    expectLines(renderChangedLines(frame), 100, 100, "one byte");
    expectWholeFrame("one byte");

    vgaWrite(20 * 80 + 79, 0xFF);
    vgaWrite(300 * 80, 0xFF);
    expectLines(renderChangedLines(frame), 20, 300, "two bytes: the lines between them too");
    expectWholeFrame("two bytes");

    vgaWrite(480 * 80 + 3, 0xFF);  // past the shown lines
    EXPECT_TRUE(renderChangedLines(frame).empty());

    markAllLinesChanged();
    expectLines(renderChangedLines(frame), 0, 479, "marked whole");
    // No line has changed since the last call, yet this frame has never been filled, so it must
    // get all of them.
    Frame other;
    expectLines(renderChangedLines(other), 0, 479, "another frame is converted whole");
}

TEST_F(ChangedLinesTest, EveryLineAfterModeDisplayStartOrUnplacedChange) {
    setMode(0x10);
    expectLines(renderChangedLines(frame), 0, 349, "mode 10h");
    setMode(0x12);
    expectLines(renderChangedLines(frame), 0, 479, "mode 12h");
    // The low byte selects register 0Ch and the high byte is its value, so the display now starts
    // at 5000h.
    outpw(0x3D4, 0x500C);  // display start high byte
    expectLines(renderChangedLines(frame), 0, 479, "display start");
    expectWholeFrame("display start");
    vgaWrite(0x5000 + 10 * 80, 0xFF);  // line 10 of the shown screen
    expectLines(renderChangedLines(frame), 10, 10, "relative to the display start");
    expectWholeFrame("relative to the display start");
    outpw(0x3D4, 0x000C);
    // Uses up the change of the display start, so that the next result comes from the teletype
    // call alone.
    renderChangedLines(frame);
    REGS r{};
    r.x.ax = 0x0E41;  // teletype in graphics draws straight into the planes
    int86(0x10, &r, &r);
    expectLines(renderChangedLines(frame), 0, 479, "teletype");
    expectWholeFrame("teletype");
}

TEST_F(ChangedLinesTest, PointerMovesChangeOnlyItsLines) {
    setMode(0x12);
    mouse(0);
    // The pointer is placed while still hidden, and the conversion after it is shown takes in its
    // first drawing.
    mouse(4, 320, 200);
    mouse(1);
    renderChangedLines(frame);
    mouse(4, 320, 300);
    const LineSpan s = renderChangedLines(frame);
    // The pointer covers 16 lines: 200 to 215 before the move and 300 to 315 after it. One span
    // has to hold both.
    expectLines(s, 200, 315, "old and new place");
    expectWholeFrame("pointer moved");
    mouse(2);
    expectLines(renderChangedLines(frame), 300, 315, "hidden");
    expectWholeFrame("pointer hidden");
}

TEST_F(ChangedLinesTest, TextRowsFollowCellsAndCursor) {
    expectLines(renderChangedLines(frame), 0, 399, "first conversion");
    EXPECT_TRUE(renderChangedLines(frame).empty());
    textMemory()[5 * 80 + 7] = 0x1F41;
    expectLines(renderChangedLines(frame), 80, 95, "row 5");
    expectWholeFrame("row 5");
    int10(0x0200, 0, 0, 0x0A00);  // cursor from row 0 to row 10
    expectLines(renderChangedLines(frame), 0, 175, "cursor rows");
    expectWholeFrame("cursor moved");
    // Bit 5 of the cursor's start line, 20h in CH, turns the cursor off.
    int10(0x0100, 0, 0x2000);
    expectLines(renderChangedLines(frame), 160, 175, "cursor hidden");
    expectWholeFrame("cursor hidden");
    int10(0x1112);  // 8x8 font: 50 rows
    expectLines(renderChangedLines(frame), 0, 399, "font load");
    expectWholeFrame("font load");
}

// Writes of every kind at random, each followed by a changed-lines
// conversion that must leave the same frame as a whole one.
TEST_F(ChangedLinesTest, RandomChangesKeepTheFrameWhole) {
    // A fixed seed gives the same steps on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (uint8_t mode : {uint8_t{0x12}, uint8_t{0x03}, uint8_t{0x0E}}) {
        setMode(mode);
        mouse(0);
        mouse(1);
        renderChangedLines(frame);
        for (int step = 0; step < 60; ++step) {
            switch (random() % 5) {
            case 0: vgaWrite(random() % 65536, static_cast<uint8_t>(random())); break;
            case 1: textMemory()[random() % 4000] = static_cast<uint16_t>(random()); break;
            case 2: mouse(4, static_cast<uint16_t>(random() % 640), static_cast<uint16_t>(random() % 480)); break;
            case 3: int10(0x0200, 0, 0, static_cast<uint16_t>((random() % 25) << 8 | random() % 80)); break;
            // Changes the plane memory directly, past vgaWrite, so the lines have to be marked by
            // hand.
            default: vgaPlane(random() % 4)[random() % 38400] ^= 0xFF, markAllLinesChanged(); break;
            }
            renderChangedLines(frame);
            expectWholeFrame("random change");
            // Stops at the first wrong frame; later steps would build on it.
            if (HasFatalFailure()) return;
        }
    }
}

bool processorHasAvx2() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // This builtin exists in GCC and Clang on x86, hence the condition around it; other builds
    // report no AVX2.
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// Pixel (x, y) from its four plane bits through the palette, display
// start `start`: what either conversion must give.
uint32_t definedPixel(uint16_t start, int x, int y) {
    const uint32_t o = (start + static_cast<uint32_t>(y * 80 + x / 8)) & 0xFFFF;
    int colour = 0;
    for (int p = 0; p < 4; ++p) colour |= ((vgaPlane(p)[o] >> (7 - x % 8)) & 1) << p;
    return paletteColour(colour);
}

TEST_F(ChangedLinesTest, BothConversionsGiveEachPixelItsPlaneBits) {
    setMode(0x12);
    std::mt19937 random(11);
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 65536; ++i) vgaPlane(p)[i] = static_cast<uint8_t>(random());
    // DAC entries of the default palette with every component different,
    // so that no byte of a colour can stand in for another.
    for (int entry : {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}) {
        outp(0x3C8, static_cast<uint8_t>(entry));
        for (int c = 0; c < 3; ++c) outp(0x3C9, static_cast<uint8_t>(random() % 64));
    }
    markAllLinesChanged();
    for (uint16_t start : {0x0000, 0x1234, 0xFFF0, 0xFFFE}) {  // the last two wrap round the planes
        outpw(0x3D4, static_cast<uint16_t>(0x0C | (start >> 8) << 8));
        outpw(0x3D4, static_cast<uint16_t>(0x0D | (start & 0xFF) << 8));
        const bool wide = detail::wideFrameConversion;
        Frame portable, fast;
        detail::wideFrameConversion = false;
        renderFrame(portable);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                ASSERT_EQ(portable.pixels[static_cast<size_t>(y) * 640 + x], definedPixel(start, x, y))
                    << "portable, display start " << start << " at " << x << "," << y;
        if (!processorHasAvx2()) continue;
        detail::wideFrameConversion = true;
        renderFrame(fast);
        detail::wideFrameConversion = wide;
        EXPECT_TRUE(fast.pixels == portable.pixels) << "display start " << start;
    }
}

}  // namespace
