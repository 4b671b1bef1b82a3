// A freshly reset machine with the kernel in graphics mode, and pixels read
// straight from the planes, bypassing the kernel and the registers.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "bgi/graphics.h"
#include "machine/machine.h"
#include "machine/vga.h"

namespace bgi_test {

inline int colourAt(int x, int y) {
    const int offset = y * 80 + x / 8, bit = 7 - x % 8;
    int colour = 0;
    for (int p = 0; p < 4; ++p) colour |= ((machine::vgaPlane(p)[offset] >> bit) & 1) << p;
    return colour;
}

inline void setColourAt(int x, int y, int colour) {
    const int offset = y * 80 + x / 8;
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
    for (int p = 0; p < 4; ++p) {
        uint8_t& b = machine::vgaPlane(p)[offset];
        b = static_cast<uint8_t>((colour >> p) & 1 ? b | bit : b & ~bit);
    }
}

using Point = std::pair<int, int>;
using PointSet = std::set<Point>;

// Screen pixels of colour `colour` within rows 0..rows-1.
inline PointSet pixelsOf(int colour, int rows = 480) {
    PointSet out;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < 640; ++x)
            if (colourAt(x, y) == colour) out.insert({x, y});
    return out;
}

inline std::vector<uint8_t> snapshot(int rows = 480) {
    std::vector<uint8_t> s(static_cast<size_t>(rows) * 640);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < 640; ++x) s[static_cast<size_t>(y) * 640 + x] = static_cast<uint8_t>(colourAt(x, y));
    return s;
}

// Row y of the screen between x0 and x1 as colour digits ("0F0F"), which
// makes a failing line readable.
inline std::string rowText(int y, int x0, int x1) {
    std::string s;
    for (int x = x0; x <= x1; ++x) s += "0123456789ABCDEF"[colourAt(x, y)];
    return s;
}

// The 16 colours of the default palette as the monitor shows them.
constexpr uint32_t kStandardColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                           0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                           0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Pixel (x, y) of the frame the monitor shows now (page and palette applied).
inline uint32_t shownPixel(int x, int y) {
    static machine::Frame frame;
    machine::renderFrame(frame);
    return frame.pixels[static_cast<size_t>(y) * frame.width + x];
}

inline bool registersAtDefaults() {
    const uint8_t expected[9] = {0, 0, 0, 0, 0, 0, machine::graphicsControllerRegister(6), 0x0F, 0xFF};
    for (int i = 0; i < 9; ++i)
        if (i != 6 && machine::graphicsControllerRegister(i) != expected[i]) return false;
    return machine::sequencerRegister(2) == 0x0F;
}

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override { start(machine::Adapter::VGA, VGA, VGAHI); }
    void TearDown() override { closegraph(); }

    static void resetMachine(machine::Adapter adapter) {
        machine::Settings settings;
        settings.adapter = adapter;
        std::string error;
        ASSERT_TRUE(machine::reset(settings, &error)) << error;
    }

    // Reset machine, then initgraph with the build's fonts.
    static void start(machine::Adapter adapter, int driver, int mode) {
        closegraph();
        resetMachine(adapter);
        int d = driver, m = mode;
        initgraph(&d, &m, LUMORA_DATA_DIR);
        ASSERT_EQ(graphresult(), grOk);
    }
};

}  // namespace bgi_test
