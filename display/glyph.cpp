/*
 * Paints font characters on the planar screen by one of two routes. Byte-aligned glyphs and whole
 * rows of cells go to the machine as glyph runs, while a glyph at any other x is painted row by
 * row through the graphics controller. Both routes take their bitmaps from fontTable and combine
 * them with the screen by glyphRasterOp, so a caller that changes that value must put it back
 * after drawing.
 */
#include "display/glyph.h"

#include "display/graphics_state.h"
#include "machine/ports.h"
#include "machine/vga.h"
#include "machine/vga_runs.h"

uint8_t glyphRasterOp = rasterReplace;

namespace {

constexpr uint16_t graphicsController = 0x3CE;
constexpr uint16_t bytesPerRow = 80;

// One word write sets both ports: the low byte selects the register at 3CEh and the high byte goes
// to its data port at 3CFh. Index 5 with value 0Ah is sent as 0A05h.
void setRegister(uint8_t index, uint8_t value) {
    machine::outpw(graphicsController, static_cast<uint16_t>(index | value << 8));
}

// The read loads the latches with what is on the screen; the write-mode-2
// write then colours the bit-masked pixels and keeps the others as latched.
void paintMasked(uint32_t offset, uint8_t mask, uint8_t colour) {
    setRegister(8, mask);
    (void)machine::vgaRead(offset);
    machine::vgaWrite(offset, colour);
}

}  // namespace

PixelAddress pixelAddress(uint16_t x, uint16_t y) {
    // Pixel (13, 2) gives offset 2 * 80 + 1 = 161 and bit 7 - 5 = 2.
    return {static_cast<uint16_t>(y * bytesPerRow + (x >> 3)), static_cast<uint8_t>(7 - (x & 7))};
}

void drawGlyph(uint16_t ch, int16_t x, int16_t y, uint8_t fg, uint8_t bg) {
    if (fontTable == nullptr) return;
    if ((static_cast<uint16_t>(x) & 7) != 0) {
        drawGlyphThroughRegisters(ch, x, y, fg, bg);
        return;
    }
    const uint16_t height = fontHeight() & 0xFF;
    // Glyphs lie back to back, `height` bytes each, so with 16-line glyphs character 65 starts at
    // byte 1040.
    const machine::GlyphCell cell{fontTable + (ch & 0xFF) * height, fg, bg};
    machine::vgaGlyphRun(pixelAddress(static_cast<uint16_t>(x), static_cast<uint16_t>(y)).offset, &cell, 1, height,
                         glyphRasterOp);
}

void drawGlyphThroughRegisters(uint16_t ch, int16_t x, int16_t y, uint8_t fg, uint8_t bg) {
    if (fontTable == nullptr) return;
    const PixelAddress start = pixelAddress(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    const unsigned k = static_cast<uint16_t>(x) & 7;

    setRegister(5, 0x0A);  // write mode 2, read mode 1
    setRegister(3, glyphRasterOp);
    setRegister(7, 0x00);  // read mode 1 with no plane compared: reads give FFh

    const uint16_t height = fontHeight() & 0xFF;
    const uint8_t* row = fontTable + (ch & 0xFF) * height;
    uint32_t offset = start.offset;

    if (k == 0) {
        for (uint16_t r = 0; r < height; ++r, ++row, offset += bytesPerRow) {
            // The two masks are complements, so each pixel is coloured exactly once; under
            // rasterXor a second pass over a pixel would disturb the first. An empty mask just
            // writes the latched bytes back.
            paintMasked(offset, *row, fg);
            paintMasked(offset, static_cast<uint8_t>(~*row), bg);
        }
    } else {
        // The glyph straddles two bytes: its left 8-k pixels end the first,
        // its right k pixels start the second.
        const uint8_t leftSpan = static_cast<uint8_t>(0xFF >> k);
        const uint8_t rightSpan = static_cast<uint8_t>(0xFF << (8 - k));
        for (uint16_t r = 0; r < height; ++r, ++row, offset += bytesPerRow) {
            // With k = 3 a row of C1h becomes 1820h: 18h for the first byte and 20h for the
            // second. XOR with the spans 1Fh and E0h leaves 07h and C0h as the background pixels,
            // all within the glyph's own eight columns.
            const uint16_t w = static_cast<uint16_t>(*row << (8 - k));
            const uint8_t left = static_cast<uint8_t>(w >> 8);
            const uint8_t right = static_cast<uint8_t>(w);
            paintMasked(offset, left, fg);
            paintMasked(offset, left ^ leftSpan, bg);
            paintMasked(offset + 1, right, fg);
            paintMasked(offset + 1, right ^ rightSpan, bg);
        }
    }

    setRegister(8, 0xFF);
    setRegister(5, 0x00);
    setRegister(3, 0x00);
    setRegister(7, 0x0F);
}

void drawCell(uint16_t cell, int16_t x, int16_t y) {
    const uint8_t attribute = static_cast<uint8_t>(cell >> 8);
    // Cell 1E41h draws character 41h in colour 0Eh on colour 1.
    drawGlyph(cell & 0xFF, x, y, attribute & 0x0F, attribute >> 4);
}

void drawCells(const uint16_t* cells, int count, int16_t x, int16_t y) {
    if (fontTable == nullptr || count <= 0) return;
    const uint16_t height = fontHeight() & 0xFF;
    const uint32_t offset = pixelAddress(static_cast<uint16_t>(x), static_cast<uint16_t>(y)).offset;
    // The run array has a fixed size, so longer rows go out in pieces: 200 cells become 128 and
    // then 72.
    constexpr int kChunk = 128;
    machine::GlyphCell run[kChunk];
    for (int done = 0; done < count; done += kChunk) {
        const int n = count - done < kChunk ? count - done : kChunk;
        for (int i = 0; i < n; ++i) {
            const uint16_t cell = cells[done + i];
            const uint8_t attribute = static_cast<uint8_t>(cell >> 8);
            run[i] = {fontTable + (cell & 0xFF) * height, static_cast<uint8_t>(attribute & 0x0F),
                      static_cast<uint8_t>(attribute >> 4)};
        }
        // A cell is one byte wide in video memory, so the number of cells done is also the byte
        // offset of the next piece.
        machine::vgaGlyphRun(offset + static_cast<uint32_t>(done), run, n, height, glyphRasterOp);
    }
}
