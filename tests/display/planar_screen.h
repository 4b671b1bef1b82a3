// Test helpers for the planar graphics screen: pixels read straight from the
// machine's planes, a known background pattern, and whole-screen snapshots.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "machine/bios.h"
#include "machine/machine.h"
#include "machine/registers.h"
#include "machine/vga.h"

namespace display_test {

constexpr int screenWidthPixels = 640;
constexpr int bytesPerRow = 80;

inline uint8_t pixel(int x, int y) {
    const int offset = y * bytesPerRow + x / 8;
    const int bit = 7 - x % 8;
    uint8_t colour = 0;
    for (int plane = 0; plane < 4; ++plane)
        colour |= static_cast<uint8_t>(((machine::vgaPlane(plane)[offset] >> bit) & 1) << plane);
    return colour;
}

inline void setPixel(int x, int y, uint8_t colour) {
    const int offset = y * bytesPerRow + x / 8;
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
    for (int plane = 0; plane < 4; ++plane) {
        uint8_t& byte = machine::vgaPlane(plane)[offset];
        byte = static_cast<uint8_t>((colour >> plane) & 1 ? byte | bit : byte & ~bit);
    }
}

// Colours of every pixel of the first `rows` pixel rows.
using Picture = std::vector<uint8_t>;

inline Picture snapshot(int rows) {
    Picture picture(static_cast<size_t>(rows) * screenWidthPixels);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < screenWidthPixels; ++x) picture[y * screenWidthPixels + x] = pixel(x, y);
    return picture;
}

// Every pixel a different neighbour colour, so a pixel that is drawn over
// by mistake shows.
inline void paintPattern(int rows) {
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < screenWidthPixels; ++x) setPixel(x, y, static_cast<uint8_t>((x * 3 + y * 5) % 16));
}

// Pixels at which two pictures differ, as "(x,y) a->b" for the first few.
inline std::string differences(const Picture& expected, const Picture& actual) {
    std::string out;
    int count = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == actual[i]) continue;
        if (++count <= 8)
            out += "(" + std::to_string(i % screenWidthPixels) + "," + std::to_string(i / screenWidthPixels) +
                   ") " + std::to_string(expected[i]) + "->" + std::to_string(actual[i]) + " ";
    }
    if (count > 8) out += "... " + std::to_string(count) + " pixels in all";
    return out;
}

inline void resetMachine(machine::Adapter adapter = machine::Adapter::VGA) {
    machine::Settings settings;
    settings.adapter = adapter;
    std::string error;
    ASSERT_TRUE(machine::reset(settings, &error)) << error;
}

inline void setBiosMode(uint8_t mode) {
    machine::REGS regs{};
    regs.x.ax = mode;
    machine::int86(0x10, &regs, &regs);
}

// The VGA registers that every routine must leave as the BIOS set them.
inline void expectDefaultRegisters() {
    EXPECT_EQ(machine::graphicsControllerRegister(8), 0xFF) << "bit mask";
    EXPECT_EQ(machine::graphicsControllerRegister(5), 0x00) << "mode";
    EXPECT_EQ(machine::graphicsControllerRegister(3), 0x00) << "function select";
    EXPECT_EQ(machine::graphicsControllerRegister(7), 0x0F) << "colour don't care";
    EXPECT_EQ(machine::sequencerRegister(2), 0x0F) << "map mask";
}

}  // namespace display_test
