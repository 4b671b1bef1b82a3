/*
 * Holds the kernel's single state object and derives from it what drawing needs: the clipping
 * rectangle, the line pattern and the fill pattern. Results are worked out from the current
 * settings at each call, so a changed setting counts from the next call on.
 */
#include "bgi/kernel_state.h"

#include <algorithm>

#include "bgi/graphics.h"

namespace bgi {

KernelState kernelState;

namespace {

KernelState& state = kernelState;

// Fill patterns, one byte a row, bit 7 the leftmost pixel.
constexpr uint8_t kFillPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // EMPTY_FILL
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // SOLID_FILL
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // LINE_FILL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // LTSLASH_FILL
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // SLASH_FILL
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // BKSLASH_FILL
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // LTBKSLASH_FILL
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // HATCH_FILL
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // XHATCH_FILL
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // INTERLEAVE_FILL
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // WIDE_DOT_FILL
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // CLOSE_DOT_FILL
};

// 16-bit line patterns, bit 15 the first pixel.
constexpr uint16_t kLinePatterns[4] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

}  // namespace

// Rectangles that do not meet give an empty result: columns 0-10 and 20-30 yield left 20 and right
// 10.
Rect intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

void setResult(int code) { state.result = code; }

Rect screenRect() { return {0, 0, state.maxX, state.maxY}; }

// The viewport is cut to the screen too, so neither setting lets drawing leave it.
Rect clipRect() { return state.clip ? intersect(state.viewport, screenRect()) : screenRect(); }

// The table has entries for styles 0-3 only; lineStyle must be one of these or USERBIT_LINE.
uint16_t linePattern() {
    return state.lineStyle == USERBIT_LINE ? state.userLinePattern : kLinePatterns[state.lineStyle];
}

// The style is not checked here: callers must pass 0-11, as USER_FILL (12) has no row.
const uint8_t* builtinFillPattern(int style) { return kFillPatterns[style]; }

// For USER_FILL the pointer leads into the live state, so a later change to userPattern shows
// through it.
const uint8_t* fillPattern() {
    return state.fillStyle == USER_FILL ? state.userPattern.data() : kFillPatterns[state.fillStyle];
}

}  // namespace bgi
