// Writes the "images" data file: four image blocks 3963 bytes apart, the
// frames of a square turning a quarter of its symmetry per frame (with a
// smaller one turning the other way inside it), so frame 3 leads back to
// frame 0 without a jump.
//
//   images OUTPUT
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "display/image_block.h"

namespace {

constexpr int bytesPerRow = 10;  // 80 pixels
constexpr int rows = 96;
constexpr int width = bytesPerRow * 8;
constexpr int frameCount = 4;
static_assert(imageHeaderSize + 4 * bytesPerRow * rows <= imageFileBlockSize);

constexpr uint8_t background = 1;  // blue
constexpr uint8_t ring = 15;       // white
constexpr uint8_t outer = 14;      // yellow
constexpr uint8_t inner = 4;       // red
constexpr uint8_t core = 11;       // light cyan

bool insideSquare(double x, double y, double half, double angle) {
    const double u = x * std::cos(angle) + y * std::sin(angle);
    const double v = -x * std::sin(angle) + y * std::cos(angle);
    return std::fabs(u) <= half && std::fabs(v) <= half;
}

uint8_t colourAt(int px, int py, int frame) {
    const double x = px + 0.5 - width / 2.0, y = py + 0.5 - rows / 2.0;
    const double step = std::acos(-1.0) / 8;  // a quarter of 90 degrees
    const double r = std::hypot(x, y);
    if (r >= 36 && r < 39) return ring;
    if (insideSquare(x, y, 8, -frame * step)) return core;
    if (insideSquare(x, y, 17, -frame * step)) return inner;
    if (insideSquare(x, y, 24, frame * step)) return outer;
    return background;
}

// One frame in the block layout: header, then planes 3 down to 0, each
// `rows` rows of `bytesPerRow` bytes, bit 7 the leftmost pixel; padded
// with zeros to the file's frame spacing.
std::vector<uint8_t> frameBlock(int frame) {
    std::vector<uint8_t> block(imageFileBlockSize, 0);
    block[0] = bytesPerRow;
    block[1] = rows & 0xFF;
    block[2] = rows >> 8;
    for (int plane = 3; plane >= 0; --plane) {
        uint8_t* out = block.data() + imageHeaderSize + (3 - plane) * bytesPerRow * rows;
        for (int py = 0; py < rows; ++py)
            for (int px = 0; px < width; ++px)
                if ((colourAt(px, py, frame) >> plane) & 1) out[py * bytesPerRow + px / 8] |= uint8_t(0x80 >> (px % 8));
    }
    return block;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: images OUTPUT\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    for (int frame = 0; frame < frameCount; ++frame) {
        const std::vector<uint8_t> block = frameBlock(frame);
        out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size()));
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "images: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
