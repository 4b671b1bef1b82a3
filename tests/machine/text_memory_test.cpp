// Text memory, low memory and noticing changes of what the monitor shows.
#include "machine/detail.h"
#include "tests/machine/video_fixture.h"

using namespace machine;

namespace {

using TextMemoryTest = VideoTest;

TEST_F(TextMemoryTest, TextMemoryIsTheB800WindowOfCells) {
    textMemory()[81] = 0x1F00 | 'Q';
    EXPECT_EQ(peek(0xB800, 162), 0x1F00 | 'Q');
    EXPECT_EQ(peekb(0xB800, 162), 'Q');
    EXPECT_EQ(peekb(0xB800, 163), 0x1F);
    pokeb(0xB800, 0, 'Z');
    EXPECT_EQ(textMemory()[0], 0x0700 | 'Z');
    poke(0xB000, 2, 0x7041);  // the monochrome window
    EXPECT_EQ(textMemory()[1], 0x7041);
}

TEST_F(TextMemoryTest, LowMemoryWordsAreLittleEndianAndTheRomAreaReadsZero) {
    poke(0x40, 0xF0, 0xBEEF);
    EXPECT_EQ(peekb(0x40, 0xF0), 0xEF);
    EXPECT_EQ(peekb(0x40, 0xF1), 0xBE);
    EXPECT_EQ(peekb(0x0000, 0x04F1), 0xBE) << "same linear address";
    poke(0x2000, 0, 0x1234);
    EXPECT_EQ(peek(0x2000, 0), 0x1234) << "conventional memory keeps what is poked";
    poke(0xC800, 0, 0x1234);
    EXPECT_EQ(peek(0xC800, 0), 0) << "the ROM area ignores writes";
}

TEST_F(TextMemoryTest, ResetClearsTheDataArea) {
    poke(0x40, 0xF0, 0xBEEF);
    resetWith(Adapter::VGA);
    EXPECT_EQ(peek(0x40, 0xF0), 0);
    EXPECT_EQ(peek(0x40, 0x13), 640);
}

TEST_F(TextMemoryTest, FrameChangesAreNoticedWhateverWroteThem) {
    takeFrameChanged();
    EXPECT_FALSE(takeFrameChanged());

    textMemory()[5] = 0x4E41;  // direct write, as the framework does
    EXPECT_TRUE(takeFrameChanged());
    EXPECT_FALSE(takeFrameChanged());

    textMemory()[30 * 80] = 0x4E41;  // off the 25-row screen
    EXPECT_FALSE(takeFrameChanged());

    int10(0x0200, 0, 0, 0x0101);
    EXPECT_TRUE(takeFrameChanged()) << "cursor moved";
    int10(0x0100, 0, 0x2000);
    EXPECT_TRUE(takeFrameChanged()) << "cursor hidden";

    setMode(0x12);
    EXPECT_TRUE(takeFrameChanged()) << "mode set";
    EXPECT_FALSE(takeFrameChanged());
    vgaRead(0);
    vgaWrite(0, 0xFF);
    EXPECT_TRUE(takeFrameChanged()) << "graphics memory written";
    detail::markFrameChanged();
    EXPECT_TRUE(takeFrameChanged());
}

TEST_F(TextMemoryTest, CursorThroughTheCrtController) {
    // Programs may set the cursor through the CRT controller directly.
    outpw(0x3D4, static_cast<uint16_t>(0x0E | (0x00 << 8)));
    outpw(0x3D4, static_cast<uint16_t>(0x0F | (85 << 8)));
    EXPECT_TRUE(takeFrameChanged());
    outp(0x3D4, 0x0F);
    EXPECT_EQ(inp(0x3D5), 85);
    // The monochrome adapter answers at 3B4h/3B5h instead.
    resetWith(Adapter::Mono);
    EXPECT_EQ(inp(0x3D5), 0xFF);
    outp(0x3B4, 0x0A);
    EXPECT_EQ(inp(0x3B5), 0x0B);  // start line of the 14-line cursor
}

}  // namespace
