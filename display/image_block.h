// Image blocks: a rectangle of the planar screen kept in the adapter's own
// layout, so putting it back is a register setting and a straight copy per
// plane.  Layout: byte 0 bytes per row B (8 pixels each), bytes 1-2 the row
// count H (low byte first), then H rows of B bytes for plane 3, 2, 1 and 0
// in that order; bit 7 of a byte is its leftmost pixel.  3 + 4 x B x H
// bytes in all, one contiguous run even past 64 KB.  Blocks cover whole
// bytes of video memory: left edge on a multiple of 8, width a multiple of 8.
#pragma once
#include <cstdint>

constexpr uint32_t imageHeaderSize = 3;
// Spacing of the frames in the "images" data file; a frame's block may be
// smaller (B x H at most 990).
constexpr uint32_t imageFileBlockSize = 3963;

// Function-select values of a put.
constexpr uint8_t blitReplace = 0x00;
constexpr uint8_t blitAnd = 0x08;
constexpr uint8_t blitOr = 0x10;
constexpr uint8_t blitXor = 0x18;

inline uint8_t imageBytesPerRow(const uint8_t* block) { return block[0]; }
inline uint16_t imageRows(const uint8_t* block) { return static_cast<uint16_t>(block[1] | block[2] << 8); }

// Size of the block captureBlock makes of the screen rectangle with
// inclusive corners (x1, y1) and (x2, y2).
uint32_t imageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Width (B x 8) and height (H) of a block, in pixels.
void imageExtent(const uint8_t* block, uint16_t& width, uint16_t& height);

// Copies pixel columns x1 AND NOT 7 through x2 OR 7 of rows y1 to y2 into
// `block`, which must hold imageSize bytes; exactly that many are written.
// Reads through read mode 0, one read map at a time; no pointer handling.
void captureBlock(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* block);

// Puts byte columns c1 up to c2 and rows r1 up to r2 of `block` with the
// piece's top-left byte at screen pixel (x AND NOT 7, y), each plane's
// bytes combined with the screen by `function` (blitReplace ... blitXor).
// The caller keeps 0 <= c1 < c2 <= B and 0 <= r1 < r2 <= H and the piece
// on the screen.  No pointer handling, no clipping.
void blitBlock(int16_t x, int16_t y, const uint8_t* block, uint8_t function, uint16_t c1, uint16_t r1, uint16_t c2,
               uint16_t r2);

// captureBlock with the pointer hidden throughout, so the block holds the
// screen and not the pointer's picture.
void getImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* block);
