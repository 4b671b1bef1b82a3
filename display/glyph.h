// Glyph renderer: one ROM-font character as an 8-pixel-wide block on the
// planar 16-colour screen, drawn through the VGA graphics controller.
#pragma once
#include <cstdint>

// Where a pixel lives in planar video memory (segment A000h, 80 bytes a row).
struct PixelAddress {
    uint16_t offset;  // y * 80 + x / 8
    uint8_t bit;      // 7 - x % 8: bit 0 is the rightmost pixel of the byte
};

PixelAddress pixelAddress(uint16_t x, uint16_t y);

// Function-select value loaded while a glyph is drawn: 00h replaces the
// pixels, 18h XORs the colours into the screen (only the text cursor does).
constexpr uint8_t rasterReplace = 0x00;
constexpr uint8_t rasterXor = 0x18;
extern uint8_t glyphRasterOp;

// Draws character `ch` (low 8 bits) of fontTable at pixel (x, y): set glyph
// bits in `fg`, clear ones in `bg` (colours use their low 4 bits).  Touches
// no pixel outside the 8 x fontHeight() block and leaves the graphics
// controller in its default state.
void drawGlyph(uint16_t ch, int16_t x, int16_t y, uint8_t fg, uint8_t bg);

// The same, a byte at a time through the graphics controller: what
// drawGlyph does at a byte-aligned x in one glyph run of the machine, and
// does itself elsewhere.
void drawGlyphThroughRegisters(uint16_t ch, int16_t x, int16_t y, uint8_t fg, uint8_t bg);

// Draws a screen cell (character low byte, foreground bits 8-11, background
// bits 12-15) with its top-left pixel at (x, y).
void drawCell(uint16_t cell, int16_t x, int16_t y);

// `count` cells side by side from the byte-aligned pixel (x, y), as
// drawCell one after the other would draw them.
void drawCells(const uint16_t* cells, int count, int16_t x, int16_t y);
