// Reading the mouse pointer back from the planar screen: the driver draws
// it into video memory itself, so what a shape looks like there is what the
// user sees.  Shared by the mouse and app tests.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "machine/mouse_driver.h"
#include "mouse/hw_mouse.h"
#include "mouse/pointer_shape.h"
#include "tests/display/planar_screen.h"

namespace pointer_test {

using display_test::pixel;
using display_test::setPixel;

constexpr int kSize = 16;

inline bool maskBit(uint16_t word, int column) { return (word >> (15 - column)) & 1; }

// What `shape` makes of a screen pixel of colour `under` at (column, row).
inline uint8_t shownColour(const TPointerShape& shape, int column, int row, uint8_t under) {
    uint8_t colour = maskBit(shape.screenMask[row], column) ? under : 0;
    if (maskBit(shape.cursorMask[row], column)) colour ^= 0x0F;
    return colour;
}

// The pointer's square at the driver's position for a hot spot, clipped to
// the 640 x 480 screen: pixels as they are now.
struct Square {
    int left = 0, top = 0;
    uint8_t colours[kSize][kSize] = {};
    bool inside[kSize][kSize] = {};
};

inline Square readSquare(int hotX, int hotY) {
    const machine::MouseDriverState driver = machine::mouseDriverState();
    Square s;
    s.left = driver.x - hotX;
    s.top = driver.y - hotY;
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            const int x = s.left + c, y = s.top + r;
            s.inside[r][c] = x >= 0 && x < 640 && y >= 0 && y < 480;
            if (s.inside[r][c]) s.colours[r][c] = pixel(x, y);
        }
    return s;
}

// Pixels of the shown pointer that are not as `shape` draws them over what
// lies beneath (read with the pointer hidden for a moment).
inline int mismatches(const TPointerShape& shape, const Square& under, const Square& shown) {
    int wrong = 0;
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (under.inside[r][c] && shown.colours[r][c] != shownColour(shape, c, r, under.colours[r][c])) ++wrong;
    return wrong;
}

// The pointer shows `shape`, its hot spot on the driver's position.  On
// failure names the table shape it does show, if any.
inline ::testing::AssertionResult pointerShows(const TPointerShape& shape) {
    if (machine::mouseDriverState().hideCounter != 0) return ::testing::AssertionFailure() << "the pointer is hidden";
    THWMouse::hide();
    const Square under = readSquare(shape.hotX, shape.hotY);
    THWMouse::show();
    const Square shown = readSquare(shape.hotX, shape.hotY);
    const int wrong = mismatches(shape, under, shown);
    if (wrong == 0) return ::testing::AssertionSuccess();

    std::ostringstream why;
    why << wrong << " pixels differ from the expected shape";
    for (int k = 0; k < shapeCount; ++k) {
        const TPointerShape& other = shapeTable[k];
        THWMouse::hide();
        const Square otherUnder = readSquare(other.hotX, other.hotY);
        THWMouse::show();
        if (mismatches(other, otherUnder, readSquare(other.hotX, other.hotY)) == 0) {
            why << "; it shows table shape " << k << " \"" << shapeNames[k] << "\"";
            break;
        }
    }
    return ::testing::AssertionFailure() << why.str();
}

inline ::testing::AssertionResult pointerShows(int tableIndex) {
    ::testing::AssertionResult result = pointerShows(shapeTable[tableIndex]);
    if (!result) result << " (expected table shape " << tableIndex << ")";
    return result;
}

// Tells whether the driver drew the pointer anew since it was made: a redraw
// first puts back what the pointer covered, which wipes a mark left in a
// transparent pixel of the square.
class RedrawProbe {
public:
    explicit RedrawProbe(const TPointerShape& shown) {
        const machine::MouseDriverState driver = machine::mouseDriverState();
        for (int r = 0; r < kSize && x < 0; ++r)
            for (int c = 0; c < kSize; ++c)
                if (maskBit(shown.screenMask[r], c) && !maskBit(shown.cursorMask[r], c)) {
                    x = driver.x - shown.hotX + c;
                    y = driver.y - shown.hotY + r;
                    break;
                }
        EXPECT_GE(x, 0) << "the shape has no transparent pixel to mark";
        if (x < 0) return;
        before = pixel(x, y);
        setPixel(x, y, static_cast<uint8_t>(before ^ 5));
    }
    bool redrawn() const { return x >= 0 && pixel(x, y) == before; }

private:
    int x = -1, y = -1;
    uint8_t before = 0;
};

}  // namespace pointer_test
