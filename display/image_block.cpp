/*
 * Copies screen rectangles into plane-ordered memory blocks and puts such blocks, or pieces of
 * them, back. Capture and put both widen x to whole bytes and walk the planes from 3 down to 0, so
 * the one reads exactly the order the other wrote. Capture picks a plane with the read map and a
 * put picks it with the sequencer's map mask. getImage adds the hiding of the mouse pointer around
 * a capture.
 */
#include "display/image_block.h"

#include <cstddef>

#include "display/glyph.h"
#include "framework/tv.h"
#include "machine/ports.h"
#include "machine/vga.h"

namespace {

constexpr uint16_t graphicsController = 0x3CE;
constexpr uint16_t sequencer = 0x3C4;
constexpr uint32_t bytesPerRow = 80;
constexpr int planes = 4;

void setRegister(uint16_t port, uint8_t index, uint8_t value) {
    machine::outpw(port, static_cast<uint16_t>(index | value << 8));
}

uint16_t byteColumns(int16_t x1, int16_t x2) {
    // Both ends are rounded down to their byte before subtracting: columns 5 to 17 touch bytes 0,
    // 1 and 2, so (16 - 0) / 8 + 1 = 3.
    return static_cast<uint16_t>(((static_cast<uint16_t>(x2) & ~7u) - (static_cast<uint16_t>(x1) & ~7u)) / 8 + 1);
}

uint32_t rowStart(int16_t x, int16_t y) {
    return pixelAddress(static_cast<uint16_t>(x & ~7), static_cast<uint16_t>(y)).offset;
}

}  // namespace

uint32_t imageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const uint32_t b = byteColumns(x1, x2);
    const uint32_t h = static_cast<uint16_t>(y2 + 1 - y1);
    // Three byte columns by 10 rows take 4 * 3 * 10 + 3 = 123 bytes.
    return planes * b * h + imageHeaderSize;
}

void imageExtent(const uint8_t* block, uint16_t& width, uint16_t& height) {
    width = static_cast<uint16_t>(imageBytesPerRow(block) * 8);
    height = imageRows(block);
}

void captureBlock(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* block) {
    const uint16_t b = byteColumns(x1, x2);
    const uint16_t h = static_cast<uint16_t>(y2 - y1 + 1);
    // The width has a single byte in the header, while the row count is split over two, low byte
    // first, as imageRows puts it together.
    block[0] = static_cast<uint8_t>(b);
    block[1] = static_cast<uint8_t>(h);
    block[2] = static_cast<uint8_t>(h >> 8);

    setRegister(graphicsController, 5, 0x00);  // read mode 0: a read returns the selected plane
    uint8_t* out = block + imageHeaderSize;
    const uint32_t first = rowStart(x1, y1);
    for (int plane = planes - 1; plane >= 0; --plane) {
        setRegister(graphicsController, 4, static_cast<uint8_t>(plane));
        uint32_t row = first;
        for (uint16_t r = 0; r < h; ++r, row += bytesPerRow)
            for (uint16_t c = 0; c < b; ++c) *out++ = machine::vgaRead(row + c);
    }
    // The read map is left at plane 0, which the loop ends on.
}

void blitBlock(int16_t x, int16_t y, const uint8_t* block, uint8_t function, uint16_t c1, uint16_t r1, uint16_t c2,
               uint16_t r2) {
    // The sizes are size_t so that a plane's length and the offsets built from it are not cut to
    // 16 bits.
    const size_t b = imageBytesPerRow(block);
    const size_t planeSize = b * imageRows(block);
    // This points at the piece's first byte in plane 3. With B = 3, c1 = 1 and r1 = 2 it is 3 + 6
    // + 1 = 10 bytes into the block; adding planeSize then reaches the same byte of the next
    // plane.
    const uint8_t* source = block + imageHeaderSize + r1 * b + c1;
    const uint32_t destination = rowStart(x, y);
    const uint16_t columns = static_cast<uint16_t>(c2 - c1);
    const uint16_t rows = static_cast<uint16_t>(r2 - r1);

    setRegister(graphicsController, 3, function);
    setRegister(graphicsController, 5, 0x08);  // write mode 0, read mode 1
    setRegister(graphicsController, 7, 0x00);  // no plane compared: reads give FFh
    setRegister(graphicsController, 8, 0xFF);

    for (int plane = planes - 1; plane >= 0; --plane, source += planeSize) {
        // The map mask lets writes reach this plane alone, so the other three keep their pixels.
        setRegister(sequencer, 2, static_cast<uint8_t>(1 << plane));
        const uint8_t* in = source;
        uint32_t row = destination;
        for (uint16_t r = 0; r < rows; ++r, row += bytesPerRow, in += b)
            for (uint16_t c = 0; c < columns; ++c) {
                // The read loads the latches; the write combines with them.
                (void)machine::vgaRead(row + c);
                machine::vgaWrite(row + c, in[c]);
            }
    }

    // All four planes are enabled again, since a mask left at plane 0 would make later drawing
    // change that plane only.
    setRegister(sequencer, 2, 0x0F);
    setRegister(graphicsController, 3, 0x00);
    setRegister(graphicsController, 5, 0x00);
    setRegister(graphicsController, 7, 0x0F);
    setRegister(graphicsController, 8, 0xFF);
}

void getImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* block) {
    THWMouse::hide();
    captureBlock(x1, y1, x2, y2, block);
    THWMouse::show();
}
