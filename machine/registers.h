// CPU register images for BIOS, driver and DOS calls (int 10h, 16h, 33h).
#pragma once
#include <cstdint>

namespace machine {

union REGS {
    struct {
        uint16_t ax, bx, cx, dx, si, di, cflag;
    } x;
    struct {
        uint8_t al, ah, bl, bh, cl, ch, dl, dh;
    } h;
};

// The mouse driver calls its event handler with the condition bits in AX,
// the buttons in BX and the position (driver units) in CX and DX.
using MouseHandler = void (*)(uint16_t conditions, uint16_t buttons, uint16_t x, uint16_t y);

// Segment registers of a call that passes or returns a far pointer.  Memory
// is flat here, so a far pointer is an ordinary pointer:
//  - `es` is ES:DX or ES:BP when they address data (int 33h function 9 masks,
//    int 10h function 1130h font pointer returned in ES:BP);
//  - `handler` is ES:DX when it addresses code (int 33h function 0Ch).
struct SREGS {
    const void* es = nullptr;
    MouseHandler handler = nullptr;
};

// Software interrupts 10h (video BIOS), 16h (keyboard BIOS), 33h (mouse
// driver), through the vector table.  Unknown interrupts or functions leave `out` equal to `in`.
// Returns out->x.ax, as the C library's int86 does.
int int86(int intno, const REGS* in, REGS* out);
int int86x(int intno, const REGS* in, REGS* out, SREGS* segs);
// A program's handler in the vector table (interrupt_vectors.h) serves
// int86 and int86x in place of the built-in service; these reach the
// built-in service whatever the table holds (for the layers whose own
// services are the built-in ones, as a handler chaining to them is).
int builtinInt86x(int intno, const REGS* in, REGS* out, SREGS* segs);

}  // namespace machine
