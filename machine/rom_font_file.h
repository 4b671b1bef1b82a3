// Layout of romfont.bin, the ROM fonts that tools/romfont makes at build
// time and the machine loads at reset: the 8x8, 8x14 and 8x16 character
// generators one after the other, 256 glyphs each in code page 437, one
// byte per glyph row, bit 7 leftmost.
#pragma once
#include <cstddef>

namespace machine::romfont {

constexpr int kGlyphs = 256;
constexpr int kHeights[] = {8, 14, 16};

// Byte offset of the font of `height` in the file; -1 for other heights.
constexpr long offsetOf(int height) {
    long offset = 0;
    for (int h : kHeights) {
        if (h == height) return offset;
        offset += static_cast<long>(kGlyphs) * h;
    }
    return -1;
}

constexpr std::size_t kFileSize = static_cast<std::size_t>(kGlyphs) * (8 + 14 + 16);

}  // namespace machine::romfont
