// A sixel image read back as a terminal draws it: the raster attributes'
// size, the palette (percent to 8 bits), bands of six rows, repeats, "$"
// and "-".  For tests of what the terminal host sends.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host_test {

struct SixelImage {
    int width = 0, height = 0;  // from the raster attributes
    std::vector<uint32_t> pixels;  // 0x00RRGGBB; 0xFF000000 where nothing was drawn
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The first sixel image (DCS ... q ... ST) in `bytes` from `from`; false
// when there is none.  `end` gets the offset after it.
bool decodeSixel(const std::string& bytes, size_t from, SixelImage* image, size_t* end = nullptr);

}  // namespace host_test
