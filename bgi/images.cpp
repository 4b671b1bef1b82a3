// Images: imagesize, getimage and putimage in the EGA/VGA format.
//
// An image is two 16-bit little-endian words, width - 1 and height - 1,
// then each row as its four planes (plane 0 first) of (width + 7) / 8
// bytes, the leftmost pixel in bit 7, unused bits 0.  Sizes are not
// limited to 64 KiB: imagesize gives the whole size in its 32 bits.
// getimage reads the page being drawn on, whatever the viewport; pixels
// off the screen read as 0.  putimage draws at the viewport-relative
// (left, top) and is clipped pixel by pixel to the viewport (to the screen
// with clipping off) at every edge.  Both go through the graphics
// controller: read map select to read, and to write the map mask, bit mask
// and function select (replace, XOR, OR, AND) with the latches loaded, so
// each destination byte is one read and one write per plane.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bgi/graphics.h"
#include "bgi/kernel_state.h"
#include "bgi/vga_pen.h"
#include "machine/ports.h"
#include "machine/vga.h"

using namespace bgi;

namespace {

constexpr uint16_t kGraphicsController = 0x3CE;
constexpr uint16_t kSequencer = 0x3C4;

void gc(int index, uint8_t value) { machine::outpw(kGraphicsController, static_cast<uint16_t>(index | value << 8)); }
void mapMask(uint8_t planes) { machine::outpw(kSequencer, static_cast<uint16_t>(2 | planes << 8)); }

struct Box {
    int left, top, width, height;
};

// Corners in either order, in the 16-bit range of the interface.
Box box(int left, int top, int right, int bottom) {
    left = clamp16(left), top = clamp16(top), right = clamp16(right), bottom = clamp16(bottom);
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return {left, top, right - left + 1, bottom - top + 1};
}

size_t rowBytes(int width) { return static_cast<size_t>(width + 7) / 8; }

size_t imageBytes(const Box& b) { return 4 + static_cast<size_t>(b.height) * 4 * rowBytes(b.width); }

void putWord(uint8_t* p, unsigned v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

unsigned word(const uint8_t* p) { return p[0] | p[1] << 8; }

// Eight bits of `bytes` (count bytes, bit 7 first) starting at bit `at`,
// which may lie before or after them; missing bits are 0.
uint8_t bitsAt(const uint8_t* bytes, int count, int at) {
    auto byteAt = [&](int i) -> unsigned { return i >= 0 && i < count ? bytes[i] : 0; };
    const int i = at >= 0 ? at / 8 : -((7 - at) / 8);
    const int shift = at - 8 * i;
    return static_cast<uint8_t>((byteAt(i) << shift | byteAt(i + 1) >> (8 - shift)) & 0xFF);
}

}  // namespace

unsigned imagesize(int left, int top, int right, int bottom) {
    return static_cast<unsigned>(imageBytes(box(left, top, right, bottom)));
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
    if (!ready() || bitmap == nullptr) return;
    const KernelState& k = kernel();
    const Box b = box(toScreenX(left), toScreenY(top), toScreenX(right), toScreenY(bottom));
    auto* out = static_cast<uint8_t*>(bitmap);
    putWord(out, static_cast<unsigned>(b.width - 1));
    putWord(out + 2, static_cast<unsigned>(b.height - 1));
    out += 4;
    const size_t bytes = rowBytes(b.width);
    const int lastBits = b.width % 8;
    const uint8_t lastMask = static_cast<uint8_t>(lastBits ? 0xFF << (8 - lastBits) : 0xFF);
    uint8_t screenRow[kBytesPerRow];
    for (int y = b.top; y < b.top + b.height; ++y) {
        for (int plane = 0; plane < 4; ++plane, out += bytes) {
            if (y < 0 || y > k.maxY) {
                std::memset(out, 0, bytes);
                continue;
            }
            gc(4, static_cast<uint8_t>(plane));
            const uint32_t row = rowOffset(y);
            for (int i = 0; i < kBytesPerRow; ++i) screenRow[i] = machine::vgaRead(row + static_cast<uint32_t>(i));
            for (size_t i = 0; i < bytes; ++i)
                out[i] = bitsAt(screenRow, kBytesPerRow, b.left + static_cast<int>(8 * i));
            out[bytes - 1] &= lastMask;
        }
    }
    restoreVgaDefaults();
}

void putimage(int left, int top, const void* bitmap, int op) {
    if (!ready() || bitmap == nullptr) return;
    if (op < COPY_PUT || op > NOT_PUT) {
        setResult(grError);
        return;
    }
    const auto* image = static_cast<const uint8_t*>(bitmap);
    const int width = static_cast<int>(word(image)) + 1, height = static_cast<int>(word(image + 2)) + 1;
    const int x0 = toScreenX(left), y0 = toScreenY(top);
    const Rect clip = clipRect();
    const int xa = std::max(x0, clip.left), xb = std::min(x0 + width - 1, clip.right);
    const int ya = std::max(y0, clip.top), yb = std::min(y0 + height - 1, clip.bottom);
    if (xa > xb || ya > yb) return;

    static constexpr uint8_t kFunction[5] = {0x00, 0x18, 0x10, 0x08, 0x00};  // replace, XOR, OR, AND, replace
    const bool invert = op == NOT_PUT;
    const size_t bytes = rowBytes(width);
    const int count = static_cast<int>(bytes);
    gc(0, 0);
    gc(1, 0);
    gc(5, 0);
    gc(3, kFunction[op]);
    for (int y = ya; y <= yb; ++y) {
        const uint8_t* row = image + 4 + static_cast<size_t>(y - y0) * 4 * bytes;
        const uint32_t screenRow = rowOffset(y);
        for (int plane = 0; plane < 4; ++plane) {
            const uint8_t* bits = row + static_cast<size_t>(plane) * bytes;
            mapMask(static_cast<uint8_t>(1 << plane));
            for (int b = xa >> 3; b <= xb >> 3; ++b) {
                const int first = std::max(xa, 8 * b) - 8 * b, last = std::min(xb, 8 * b + 7) - 8 * b;
                const uint8_t mask = static_cast<uint8_t>((0xFF >> first) & (0xFF << (7 - last)));
                uint8_t data = bitsAt(bits, count, 8 * b - x0);
                if (invert) data = static_cast<uint8_t>(~data);
                gc(8, mask);
                const uint32_t offset = screenRow + static_cast<uint32_t>(b);
                if (mask != 0xFF || kFunction[op] != 0) machine::vgaRead(offset);
                machine::vgaWrite(offset, data);
            }
        }
    }
    restoreVgaDefaults();
}
