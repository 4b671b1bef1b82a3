// The mouse driver's pointer as it sits in video memory: drawn by the
// driver itself, with what it covers saved for putting back.  Internal to
// machine/ (the driver in mouse_driver.cpp is its only user).
#pragma once
#include <array>
#include <cstdint>

namespace machine::detail {

struct PointerShape {
    int hotX = 0, hotY = 0;
    std::array<uint16_t, 16> screenMask{};  // AND, bit 15 leftmost
    std::array<uint16_t, 16> cursorMask{};  // XOR
    // Text modes: the cell (attribute << 8 | character) is ANDed with the
    // first and XORed with the second.  The default keeps the character and
    // the blink/intensity bits and inverts both colours.
    uint16_t textScreenMask = 0x77FF;
    uint16_t textCursorMask = 0x7700;
};

// The shape a driver reset selects: an arrow with its tip at the hot spot.
PointerShape defaultPointerShape();

// Draws the pointer with its hot spot at (x, y) in driver units into the
// video memory of the current mode (graphics: the planes; text: the cell),
// saving what it covers.  Any pointer still drawn is taken away first.
void drawPointer(int x, int y, const PointerShape& shape);
// Puts back what the pointer covered; nothing when it is not drawn.
void erasePointer();
// Forgets the pointer without touching video memory (a mode set wiped it).
void forgetPointer();

}  // namespace machine::detail
