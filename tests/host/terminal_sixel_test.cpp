// The sixel pictures the terminal host sends, drawn back as a terminal
// draws them: every pixel in its colour (to the format's percent steps),
// partial bands, repeats; scaling by the nearest pixel.
#include "host/terminal/sixel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "tests/host/sixel_decoder.h"

namespace {

using host::terminal::Picture;

bool near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 2) return false;
    }
    return (a >> 24) == (b >> 24);
}

TEST(TerminalSixel, TheImageDrawsEveryPixelInItsColour) {
    constexpr uint32_t kColours[] = {0x000000, 0x0000AA, 0x00AA00, 0xAA5500, 0xAAAAAA, 0x5555FF, 0xFFFF55, 0xFFFFFF};
    std::mt19937 rng(3);
    Picture p;
    p.width = 37;
    p.height = 29;  // bands of 6 and a last one of 5
    p.pixels.resize(size_t(p.width * p.height));
    for (size_t i = 0; i < p.pixels.size(); ++i) {
        // Runs, as screens have them, and single pixels.
        p.pixels[i] = (i > 0 && rng() % 3) ? p.pixels[i - 1] : kColours[rng() % 8];
    }
    for (const auto& [first, end] : {std::pair{0, 29}, std::pair{6, 18}, std::pair{13, 29}}) {
        std::string out;
        host::terminal::appendSixel(out, p, first, end);
        host_test::SixelImage image;
        ASSERT_TRUE(host_test::decodeSixel(out, 0, &image));
        ASSERT_EQ(image.width, 37);
        ASSERT_EQ(image.height, end - first);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                ASSERT_TRUE(near(image.at(x, y), p.pixels[size_t((first + y) * p.width + x)]))
                    << x << "," << y << " of rows " << first << "-" << end;
    }
}

TEST(TerminalSixel, MoreThan256ColoursAreReducedNotDropped) {
    Picture p;
    p.width = 64;
    p.height = 8;
    for (int i = 0; i < 512; ++i) p.pixels.push_back(uint32_t(i * 0x8041));
    std::string out;
    host::terminal::appendSixel(out, p, 0, 8);
    host_test::SixelImage image;
    ASSERT_TRUE(host_test::decodeSixel(out, 0, &image));
    for (const uint32_t c : image.pixels) EXPECT_NE(c, 0xFF000000u);  // every pixel drawn
}

TEST(TerminalSixel, ScalingTakesTheNearestPixel) {
    const uint32_t source[4] = {1, 2, 3, 4};  // 2 x 2
    Picture p;
    host::terminal::scalePicture(source, 2, 2, p, 4, 3);
    const std::vector<uint32_t> want = {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4};
    EXPECT_EQ(p.pixels, want);
}

}  // namespace
