// Software interrupts through int86/int86x, and the interrupt vectors that
// point at data or tell whether a driver is there.
#include "machine/bios.h"
#include "machine/detail.h"
#include "machine/mouse_driver.h"
#include "machine/registers.h"
#include "machine/video_state.h"

namespace machine {

namespace {
// Stands for the mouse driver's entry point: only its presence matters.
const uint8_t mouseDriverEntry = 0xCF;
}  // namespace

int int86x(int intno, const REGS* in, REGS* out, SREGS* segs) {
    REGS r = *in;  // `in` and `out` may be the same
    SREGS local;
    SREGS* s = segs ? segs : &local;
    switch (intno) {
    case 0x10: detail::int10(r, s); break;
    case 0x16: detail::int16(r); break;
    case 0x33:
        if (mouseInstalled()) detail::int33(r, s);
        break;
    default: break;
    }
    *out = r;
    return out->x.ax;
}

int int86(int intno, const REGS* in, REGS* out) { return int86x(intno, in, out, nullptr); }

const void* getvect(int vector) {
    switch (vector) {
    case 0x1F: return romFont(8) + 128 * 8;  // upper half of the 8x8 font
    case 0x33: return mouseInstalled() ? &mouseDriverEntry : nullptr;
    case 0x43: return detail::bios.graphicsFont;
    default: return nullptr;
    }
}

}  // namespace machine
