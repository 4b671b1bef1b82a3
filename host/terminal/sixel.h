// Pictures for terminals that draw sixel graphics: a picture scaled to a
// size, and rows of it as a sixel image (DCS q ... ST) of its own colours.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host::terminal {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row-major
};

// `source` (width x height) scaled to `width` x `height` with the nearest
// pixel, which keeps the frame's 16 colours exact.
void scalePicture(const uint32_t* source, int sourceWidth, int sourceHeight, Picture& to, int width, int height);

// Appends rows [firstRow, endRow) of `picture` as one sixel image drawn
// at the cursor: raster attributes of its size, a palette of the colours
// it has (at most 256; more are reduced to the 6x6x6 cube), each band of
// six rows colour by colour with runs of one sixel as repeats.
void appendSixel(std::string& out, const Picture& picture, int firstRow, int endRow);

}  // namespace host::terminal
