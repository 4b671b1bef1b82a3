// getimage, putimage and imagesize: the format, every put operation, and
// clipping at each edge of the viewport.
#include <vector>

#include "tests/bgi/bgi_fixture.h"

using namespace bgi_test;

namespace {

class ImageTest : public KernelTest {
protected:
    // Every pixel of the screen gets a colour from its position, so a
    // misplaced pixel shows.
    static void paintBackground() {
        // One step right adds 7 and one step down adds 3, modulo 16, so an image that is off by a
        // single column or row never matches. Pixel (5, 2) gets 35 + 6 = 41, which is colour 9.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) setColourAt(x, y, (x * 7 + y * 3) % 16);
    }
    static std::vector<uint8_t> grab(int left, int top, int right, int bottom) {
        // getimage is given no buffer length, so the buffer must be sized by imagesize for the
        // same corners first. The coordinates are relative to the viewport in force at the call.
        std::vector<uint8_t> image(imagesize(left, top, right, bottom));
        getimage(left, top, right, bottom, image.data());
        return image;
    }
};

TEST_F(ImageTest, SizeIsTheHeaderAndFourPlanesOfWholeBytesARow) {
    struct Case {
        int left, top, right, bottom;
        unsigned size;
    };
    // The size is 4 header bytes plus rows times 4 planes times the width rounded up to whole
    // bytes. Corners (3, 5) and (12, 7) span 10 columns, so 2 bytes, and 3 rows: 4 + 3 * 4 * 2 =
    // 28. Swapping the corners gives the same size.
    const Case cases[] = {{0, 0, 0, 0, 4 + 4},          {0, 0, 7, 0, 4 + 4},       {0, 0, 8, 0, 4 + 8},
                          {3, 5, 12, 7, 4 + 3 * 4 * 2}, {12, 7, 3, 5, 4 + 3 * 4 * 2},
                          {0, 0, 639, 479, 4 + 480 * 4 * 80}};
    for (const Case& c : cases)
        EXPECT_EQ(imagesize(c.left, c.top, c.right, c.bottom), c.size) << c.left << "," << c.top << " " << c.right;
}

TEST_F(ImageTest, GetimageWritesWidthHeightThenRowsOfPlanes) {
    setColourAt(5, 10, 1);   // plane 0 only: first byte of row 0, bit 7
    setColourAt(14, 12, 12); // planes 2 and 3: second byte of row 2, bit 6
    for (int y = 10; y <= 12; ++y) setColourAt(15, y, 15);  // just outside the image
    const std::vector<uint8_t> image = grab(5, 10, 14, 12);
    ASSERT_EQ(image.size(), 28u);
    // The header holds the width and height less one, low byte first: 10 columns are stored as 9
    // and 3 rows as 2.
    EXPECT_EQ(image[0] | image[1] << 8, 9);
    EXPECT_EQ(image[2] | image[3] << 8, 2);
    // A row takes 8 bytes, 2 for each of the 4 planes in turn. Row 2, plane 2, byte 1 is therefore
    // at 4 + 16 + 4 + 1 = 25.
    const auto at = [&](int row, int plane, int byte) { return image[4 + row * 8 + plane * 2 + byte]; };
    EXPECT_EQ(at(0, 0, 0), 0x80);
    for (int p = 1; p < 4; ++p) EXPECT_EQ(at(0, p, 0), 0) << p;
    EXPECT_EQ(at(2, 0, 1), 0x00);
    EXPECT_EQ(at(2, 1, 1), 0x00);
    // Screen column 14 is image column 9, the second bit from the left in the second byte, hence
    // 0x40.
    EXPECT_EQ(at(2, 2, 1), 0x40);  // the colour-15 column beyond the width stays 0
    EXPECT_EQ(at(2, 3, 1), 0x40);
    EXPECT_TRUE(registersAtDefaults());
}

TEST_F(ImageTest, GetimageReadsOffScreenPixelsAsZeroAndIgnoresTheViewport) {
    paintBackground();
    setviewport(100, 100, 110, 110, 1);
    // The viewport starts at (100, 100), so -100 means screen column 0. The clip flag is on, yet
    // pixels outside the viewport must still be read.
    const std::vector<uint8_t> inside = grab(-100, -100, -93, -100);  // screen (0, 0)..(7, 0)
    setviewport(0, 0, 639, 479, 1);
    EXPECT_EQ(inside, grab(0, 0, 7, 0));
    const std::vector<uint8_t> off = grab(636, 478, 643, 481);  // 4 columns and 2 rows off the screen
    cleardevice();
    // Putting the image back on a cleared screen lets the test check it as colours instead of
    // decoding planes.
    putimage(0, 0, off.data(), COPY_PUT);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // Only screen columns 636 to 639 and rows 478 and 479 exist, so a 4 by 2 corner of the
            // 8 by 4 image has colour.
            const int expected = x < 4 && y < 2 ? ((636 + x) * 7 + (478 + y) * 3) % 16 : 0;
            EXPECT_EQ(colourAt(x, y), expected) << x << "," << y;
        }
}

TEST_F(ImageTest, CopyPutAtAnyAlignmentReproducesThePixels) {
    paintBackground();
    const std::vector<uint8_t> image = grab(13, 20, 49, 30);  // 37 x 11, unaligned
    int top = 100;
    // The targets start at columns 200, 203, 208 and 301, which lie 0, 3, 0 and 5 pixels into a
    // byte.
    for (int dx : {0, 3, 8, 101}) {
        SCOPED_TRACE(dx);
        // Steps of 20 rows keep the 11-row copies apart, so each one lands on untouched
        // background.
        top += 20;
        putimage(200 + dx, top, image.data(), COPY_PUT);
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(colourAt(200 + dx + x, top + y), ((13 + x) * 7 + (20 + y) * 3) % 16) << x << "," << y;
        // The pixels either side of the rows are untouched.
        EXPECT_EQ(colourAt(199 + dx, top + 5), ((199 + dx) * 7 + (top + 5) * 3) % 16);
        // This is the first column past the 37 of the image. Each row is stored in 5 bytes, or 40
        // pixels, and the 3 spare ones must not be drawn.
        EXPECT_EQ(colourAt(237 + dx, top + 5), ((237 + dx) * 7 + (top + 5) * 3) % 16);
    }
    EXPECT_TRUE(registersAtDefaults());
}

// Source pixel (x, y) is colour x, the destination under it colour y: every
// pair of colours meets once.
TEST_F(ImageTest, EveryOperationCombinesEveryPairOfColours) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) setColourAt(x, y, x);
    const std::vector<uint8_t> image = grab(0, 0, 15, 15);
    struct Op {
        int op;
        // The destination comes first and the source second, which matters for the two operations
        // that ignore the destination.
        int (*combine)(int d, int s);
    };
    const Op ops[] = {{COPY_PUT, [](int, int s) { return s; }},
                      {XOR_PUT, [](int d, int s) { return d ^ s; }},
                      {OR_PUT, [](int d, int s) { return d | s; }},
                      {AND_PUT, [](int d, int s) { return d & s; }},
                      {NOT_PUT, [](int, int s) { return ~s & 15; }}};
    for (const Op& op : ops) {
        SCOPED_TRACE(op.op);
        // The destination is painted afresh for each operation, because the previous one overwrote
        // it.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) setColourAt(101 + x, 50 + y, y);
        putimage(101, 50, image.data(), op.op);
        // For source 12 over destination 10 the results are 12 for copy, 6 for XOR, 14 for OR, 8
        // for AND and 3 for NOT.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(colourAt(101 + x, 50 + y), op.combine(y, x)) << x << "," << y;
        EXPECT_TRUE(registersAtDefaults());
    }
}

// NOT_PUT copies the inverse, whatever is under it: twice is the same.
TEST_F(ImageTest, NotPutCopiesTheInverseWhateverIsUnderIt) {
    // The inverse of 10 in four bits is 5. Had the 3 underneath been mixed in by XOR, the result
    // would be 6 and the count of colour 5 would be zero.
    setfillstyle(SOLID_FILL, 10);
    bar(0, 0, 9, 9);
    const std::vector<uint8_t> image = grab(0, 0, 9, 9);
    setfillstyle(SOLID_FILL, 3);
    bar(50, 50, 59, 59);
    putimage(50, 50, image.data(), NOT_PUT);
    EXPECT_EQ(pixelsOf(5).size(), 100u);
    putimage(50, 50, image.data(), NOT_PUT);
    EXPECT_EQ(pixelsOf(5).size(), 100u);
}

TEST_F(ImageTest, PutimageIsClippedPixelByPixelAtEachEdgeOfTheViewport) {
    // The colours run from 1 to 15 and leave out 0, so a 0 on the screen always means that no
    // image pixel was drawn there.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) setColourAt(x, y, 1 + (x + y) % 15);
    const std::vector<uint8_t> image = grab(0, 0, 19, 9);
    struct Case {
        const char* edge;
        int left, top;  // viewport-relative
    };
    // The viewport is 100 by 48 pixels and the image 20 by 10. At left -5 the first 5 columns are
    // cut off; at left 90 only 10 columns fit; at top 45 only 3 rows fit.
    const Case cases[] = {{"left", -5, 10}, {"right", 90, 10}, {"top", 10, -3}, {"bottom", 10, 45},
                          {"corner", 93, 44}, {"outside", 200, 10}};
    const bgi_test::Point vpTopLeft{101, 103}, vpBottomRight{200, 150};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        cleardevice();
        setviewport(vpTopLeft.first, vpTopLeft.second, vpBottomRight.first, vpBottomRight.second, 1);
        putimage(c.left, c.top, image.data(), COPY_PUT);
        for (int y = 90; y < 170; ++y)
            for (int x = 80; x < 230; ++x) {
                // The screen pixel is mapped back to an image pixel. For the left case, screen
                // (101, 113) gives ix = 5 and iy = 0, so colour 6: clipping must drop the hidden
                // columns, not shift the image.
                const int ix = x - vpTopLeft.first - c.left, iy = y - vpTopLeft.second - c.top;
                const bool inImage = ix >= 0 && ix < 20 && iy >= 0 && iy < 10;
                const bool inViewport = x >= vpTopLeft.first && x <= vpBottomRight.first && y >= vpTopLeft.second &&
                                        y <= vpBottomRight.second;
                const int expected = inImage && inViewport ? 1 + (ix + iy) % 15 : 0;
                ASSERT_EQ(colourAt(x, y), expected) << x << "," << y;
            }
    }
}

TEST_F(ImageTest, WithClippingOffTheScreenEdgeStillClipsAndNothingWraps) {
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) setColourAt(x, y, 7);
    const std::vector<uint8_t> image = grab(0, 0, 19, 9);
    cleardevice();
    setviewport(600, 400, 639, 479, 0);
    putimage(30, 75, image.data(), COPY_PUT);  // screen (630, 475): 10 columns and 5 rows fit
    // A pixel written past column 639 would carry on into the start of the next row, which would
    // add to this count of 10 times 5.
    EXPECT_EQ(pixelsOf(7).size(), 50u);
    EXPECT_EQ(colourAt(0, 476), 0);  // the next row's start
    EXPECT_EQ(colourAt(639, 479), 7);
}

TEST_F(ImageTest, UnknownOperationDrawsNothing) {
    setfillstyle(SOLID_FILL, 4);
    bar(0, 0, 7, 7);
    const std::vector<uint8_t> image = grab(0, 0, 7, 7);
    // 5 is the first number after NOT_PUT, the last valid operation.
    putimage(100, 100, image.data(), 5);
    EXPECT_EQ(graphresult(), grError);
    // The 64 pixels are the 8 by 8 source block alone.
    EXPECT_EQ(pixelsOf(4).size(), 64u);
}

}  // namespace
