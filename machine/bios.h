// BIOS data area, interrupt vectors and the ROM fonts.
//
// Video BIOS (int 10h through int86): 00h set mode, 01h cursor shape,
// 02h/03h cursor position, 05h display page, 0Fh get mode, 10h palette
// registers and DAC (ES:DX tables in SREGS::es), 11h font load (1111h 8x14,
// 1112h 8x8, 1114h 8x16 text fonts; 1130h font information: BH = 2 8x14,
// 3 8x8, 6 8x16 -> ES:BP, CX = height, DL = rows - 1), 12h BL=10h EGA info.
// Keyboard BIOS (int 16h): 00h read, 01h peek (ZF in cflag: cflag = 1 when
// no key), 02h shift flags.
#pragma once
#include <cstdint>

namespace machine {

// Byte and word access to low memory, real-mode style (segment:offset).
// Covers the BIOS data area 0040:0000 .. 0040:00FF (linear 400h..4FFh).
// Well-known cells: 0040:0017 shift flags, 0040:0049 mode, 0040:004A
// columns, 0040:006C ticks (32 bits), 0040:0084 rows - 1, 0040:0085 char height.
uint8_t peekb(uint16_t segment, uint16_t offset);
uint16_t peek(uint16_t segment, uint16_t offset);
void pokeb(uint16_t segment, uint16_t offset, uint8_t value);
void poke(uint16_t segment, uint16_t offset, uint16_t value);

// Interrupt vectors that hold data or tell presence:
//  43h: the graphics-mode character generator of the current mode (256
//       glyphs of 8, 14 or 16 bytes); 33h: non-null when a mouse driver is
//       installed.  Others are null.
const void* getvect(int vector);

// ROM fonts, code page 437, 256 glyphs each, one byte per row, bit 7 leftmost.
const uint8_t* romFont(int height);  // height 8, 14 or 16; null otherwise

}  // namespace machine
