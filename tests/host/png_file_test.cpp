/*
 * Checks the PNG writer by a round trip through a temporary file and readPng(), and checks that a
 * failed write returns false with the path in its error.
 */
#include "host/png_file.h"

#include <gtest/gtest.h>

#include "tests/host/png_read.h"
#include "tests/host/temp_path.h"

namespace {

TEST(PngFile, WritesEightBitRgbThatReadsBackPixelForPixel) {
    machine::Frame frame;
    frame.width = 640;
    frame.height = 200;
    frame.pixels.resize(640 * 200);
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        // Scatters the values so that swapped channels or shifted rows show up; the mask keeps the
        // top byte 0, as readPng() returns it.
        frame.pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    }
    const std::string path = host_test::tempPath("frame.png");
    std::string error;
    ASSERT_TRUE(host::writePng(path, frame, &error)) << error;
    host_test::Image image;
    ASSERT_TRUE(host_test::readPng(path, &image, &error)) << error;
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 200);
    EXPECT_EQ(image.pixels, frame.pixels);
    // Encoding the same frame twice must give identical bytes.
    EXPECT_EQ(host::encodePng(frame), host::encodePng(frame));
    std::remove(path.c_str());
}

TEST(PngFile, AnUnwritablePathIsReported) {
    machine::Frame frame;
    frame.width = 640;
    frame.height = 1;
    frame.pixels.assign(640, 0);
    std::string error;
    EXPECT_FALSE(host::writePng("/nonexistent-folder/x.png", frame, &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

}  // namespace
