// Fixture for the pointer tests: a fresh machine with a mouse, the mouse
// layer resumed, graphics mode entered over a background in which every
// pixel differs from its neighbours, the pointer shown away from the edges.
#pragma once
#include <gtest/gtest.h>

#include "display/graphics_state.h"
#include "mouse/pointer_shape_state.h"
#include "tests/mouse/pointer_pixels.h"

namespace pointer_test {

class PointerScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        display_test::resetMachine();
        THWMouse::resume();
        ASSERT_EQ(enterGraphics(0, 0), graphicsEntered);
        fillBackground([](int x, int y) { return static_cast<uint8_t>((x * 3 + y * 5) % 16); });
        machine::mouseInput(200, 150, 0);
    }
    void TearDown() override {
        allocateShapeBuffer();  // a test may have taken it away
        leaveGraphicsToText();
        THWMouse::suspend();
    }

    // Repaints the screen under the pointer (hidden meanwhile).
    template <typename ColourAt>
    static void fillBackground(ColourAt colourAt) {
        THWMouse::hide();
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) setPixel(x, y, colourAt(x, y));
        THWMouse::show();
    }
};

}  // namespace pointer_test
