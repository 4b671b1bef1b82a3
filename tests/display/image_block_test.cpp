// Image blocks on the planar screen: the block layout, capture and put
// back at any x, pieces and raster functions, registers left at their
// defaults, and the capture taken with the pointer out of the way.
#include <algorithm>
#include <vector>

#include "display/image_block.h"
#include "graphics_screen.h"
#include "machine/ports.h"

using namespace display_test;

namespace {

class ImageBlockTest : public GraphicsScreenTest {
protected:
    void SetUp() override {
        GraphicsScreenTest::SetUp();
        THWMouse::hide();  // the raw routines leave the pointer to their callers
        paintPattern(120);
    }
    void TearDown() override {
        THWMouse::show();
        GraphicsScreenTest::TearDown();
    }

    static std::vector<uint8_t> capture(int x1, int y1, int x2, int y2) {
        std::vector<uint8_t> block(imageSize(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2)));
        captureBlock(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), block.data());
        return block;
    }

    // A pattern unlike paintPattern's on the first 120 rows.
    static void paintOtherPattern() {
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < screenWidthPixels; ++x) setPixel(x, y, uint8_t((x * 7 + y * 11 + 3) % 16));
    }
};

struct SizeCase {
    int x1, y1, x2, y2;
    uint32_t size;
};

TEST(ImageSize, WholeBytesOfTheRectangleTimesFourPlanesPlusHeader) {
    const SizeCase cases[] = {
        {3, 0, 10, 0, 11},           // columns 0..15: B = 2
        {0, 0, 639, 479, 153603},    // the whole screen, past 64 KB
        {8, 4, 15, 4, 7},            // one byte, one row
        {7, 0, 8, 1, 19},            // two pixels straddling a byte edge: B = 2, H = 2
        {16, 10, 103, 99, 3963},     // 11 x 90: the largest frame of the "images" file
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(imageSize(int16_t(c.x1), int16_t(c.y1), int16_t(c.x2), int16_t(c.y2)), c.size)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST(ImageExtent, WidthIsEightPixelsPerByte) {
    const uint8_t block[3] = {10, 50, 0};
    uint16_t width = 0, height = 0;
    imageExtent(block, width, height);
    EXPECT_EQ(width, 80);
    EXPECT_EQ(height, 50);
    const uint8_t tall[3] = {80, 0xE0, 0x01};
    imageExtent(tall, width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

// Header, then per plane 3, 2, 1, 0 the rows top to bottom, each byte as
// video memory holds it; not a byte written past the size.
TEST_F(ImageBlockTest, CaptureStoresTheRoundedRectanglePlaneByPlane) {
    const int x1 = 19, y1 = 7, x2 = 43, y2 = 9;  // columns 16..47: B = 4, H = 3
    const uint32_t size = imageSize(x1, y1, x2, y2);
    ASSERT_EQ(size, 3u + 4 * 4 * 3);
    std::vector<uint8_t> block(size + 16, 0xA5);
    captureBlock(x1, y1, x2, y2, block.data());

    EXPECT_EQ(block[0], 4);
    EXPECT_EQ(block[1], 3);
    EXPECT_EQ(block[2], 0);
    size_t at = 3;
    for (int plane = 3; plane >= 0; --plane)
        for (int y = y1; y <= y2; ++y)
            for (int column = 2; column < 6; ++column, ++at)
                ASSERT_EQ(block[at], machine::vgaPlane(plane)[y * 80 + column]) << "plane " << plane << " row " << y;
    for (size_t i = size; i < block.size(); ++i) EXPECT_EQ(block[i], 0xA5) << "byte " << i << " past the block";
    expectDefaultRegisters();
    EXPECT_EQ(machine::graphicsControllerRegister(4), 0) << "read map select";
}

TEST_F(ImageBlockTest, CaptureOfTwoPixelsTakesTheirWholeBytes) {
    const std::vector<uint8_t> block = capture(3, 0, 10, 0);
    ASSERT_EQ(block.size(), 11u);
    EXPECT_EQ(block[0], 2);
    EXPECT_EQ(block[1] | block[2] << 8, 1);
    for (int plane = 0; plane < 4; ++plane)
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(block[3 + (3 - plane) * 2 + column], machine::vgaPlane(plane)[column]);
}

struct Span {
    int x1, x2;
};

// Put back over other pixels, the block restores its whole bytes exactly;
// the pixels next to them, in the bytes left and right, keep the new
// picture.
TEST_F(ImageBlockTest, PutBackRestoresTheCapturedBytesAtAnyX) {
    const Span spans[] = {{0, 7}, {16, 63}, {13, 50}, {5, 6}, {7, 8}, {601, 639}, {0, 639}};
    for (const Span& s : spans) {
        paintPattern(120);
        const Picture original = snapshot(120);
        const std::vector<uint8_t> block = capture(s.x1, 20, s.x2, 59);
        paintOtherPattern();
        const Picture other = snapshot(120);
        blitBlock(int16_t(s.x1), 20, block.data(), blitReplace, 0, 0, block[0], 40);
        expectDefaultRegisters();

        const int left = s.x1 & ~7, right = s.x2 | 7;
        const Picture now = snapshot(120);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < screenWidthPixels; ++x) {
                const bool inside = y >= 20 && y < 60 && x >= left && x <= right;
                const size_t i = size_t(y) * screenWidthPixels + x;
                ASSERT_EQ(now[i], inside ? original[i] : other[i]) << "span " << s.x1 << ".." << s.x2 << " pixel " << x << "," << y;
            }
    }
}

// A piece of the block goes where it lies in the block when put at the
// block's own place; the bytes of the block around it stay as they are.
TEST_F(ImageBlockTest, PieceTouchesOnlyItsOwnBytes) {
    const Picture original = snapshot(120);
    const std::vector<uint8_t> block = capture(40, 30, 119, 69);  // B = 10, H = 40
    paintOtherPattern();
    const Picture other = snapshot(120);
    const int c1 = 2, r1 = 5, c2 = 7, r2 = 31;
    blitBlock(int16_t(40 + 8 * c1), int16_t(30 + r1), block.data(), blitReplace, c1, r1, c2, r2);
    const Picture now = snapshot(120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < screenWidthPixels; ++x) {
            const bool inside = y >= 30 + r1 && y < 30 + r2 && x >= 40 + 8 * c1 && x < 40 + 8 * c2;
            const size_t i = size_t(y) * screenWidthPixels + x;
            ASSERT_EQ(now[i], inside ? original[i] : other[i]) << "pixel " << x << "," << y;
        }
}

struct Function {
    uint8_t value;
    uint8_t (*combine)(uint8_t screen, uint8_t block);
};

// Each plane is combined with the screen's plane, so the colour indices
// combine bitwise.  The registers the put does not program itself are set
// off their defaults first: it must set them, and leave them at defaults.
TEST_F(ImageBlockTest, FunctionsCombineEveryPixelWithTheScreen) {
    const Function functions[] = {
        {blitReplace, [](uint8_t, uint8_t b) { return b; }},
        {blitAnd, [](uint8_t s, uint8_t b) { return uint8_t(s & b); }},
        {blitOr, [](uint8_t s, uint8_t b) { return uint8_t(s | b); }},
        {blitXor, [](uint8_t s, uint8_t b) { return uint8_t(s ^ b); }},
    };
    for (const Function& f : functions) {
        paintPattern(120);
        const Picture blockPicture = snapshot(120);
        const std::vector<uint8_t> block = capture(24, 8, 87, 23);
        paintOtherPattern();
        const Picture screen = snapshot(120);
        machine::outpw(0x3CE, 0x0F08);  // bit mask
        machine::outpw(0x3CE, 0x0207);  // colour don't care
        machine::outpw(0x3CE, 0x0205);  // write mode 2
        machine::outpw(0x3C4, 0x0302);  // map mask
        blitBlock(24, 8, block.data(), f.value, 0, 0, block[0], 16);
        expectDefaultRegisters();
        const Picture now = snapshot(120);
        for (int y = 8; y < 24; ++y)
            for (int x = 24; x < 88; ++x) {
                const size_t i = size_t(y) * screenWidthPixels + x;
                ASSERT_EQ(now[i], f.combine(screen[i], blockPicture[i])) << "function " << int(f.value) << " pixel " << x << "," << y;
            }
    }
}

TEST_F(ImageBlockTest, XorTwiceLeavesTheScreenAsItWas) {
    const std::vector<uint8_t> block = capture(0, 0, 159, 39);
    paintOtherPattern();
    const Picture before = snapshot(120);
    for (int i = 0; i < 2; ++i) blitBlock(32, 50, block.data(), blitXor, 0, 0, block[0], 40);
    EXPECT_EQ(differences(before, snapshot(120)), "");
}

// A block of the whole screen is one run of more than 64 KB: its last
// plane ends 153603 bytes in and puts back the bottom right corner too.
TEST_F(ImageBlockTest, WholeScreenBlockRoundTrips) {
    paintPattern(480);
    const Picture original = snapshot(480);
    const std::vector<uint8_t> block = capture(0, 0, 639, 479);
    ASSERT_EQ(block.size(), 153603u);
    EXPECT_EQ(block[153602], machine::vgaPlane(0)[479 * 80 + 79]);
    for (int plane = 0; plane < 4; ++plane) std::fill_n(machine::vgaPlane(plane), 480 * 80, uint8_t(0));
    blitBlock(0, 0, block.data(), blitReplace, 0, 0, 80, 480);
    EXPECT_EQ(differences(original, snapshot(480)), "");
}

// getImage hides the pointer for the capture: the block holds the screen
// under the pointer, not its picture, and hide and show are balanced.
TEST_F(GraphicsScreenTest, GetImageKeepsThePointerOutOfTheBlock) {
    THWMouse::hide();
    paintPattern(120);
    const std::vector<uint8_t> hidden = [] {
        std::vector<uint8_t> b(imageSize(0, 0, 127, 63));
        captureBlock(0, 0, 127, 63, b.data());
        return b;
    }();
    THWMouse::show();
    movePointerToCell(5, 1);
    ASSERT_EQ(machine::mouseDriverState().hideCounter, 0);

    std::vector<uint8_t> shown(hidden.size());
    captureBlock(0, 0, 127, 63, shown.data());
    ASSERT_NE(shown, hidden) << "the pointer should show in a plain capture";

    std::vector<uint8_t> block(hidden.size());
    getImage(0, 0, 127, 63, block.data());
    EXPECT_EQ(block, hidden);
    EXPECT_EQ(machine::mouseDriverState().hideCounter, 0);
    expectDefaultRegisters();
}

}  // namespace
