// Software interrupts through int86/int86x, and the interrupt vectors that
// point at data or tell whether a driver is there.
#include "machine/bios.h"
#include "machine/detail.h"
#include "machine/far_pointers.h"
#include "machine/interrupt_vectors.h"
#include "machine/machine_entry.h"
#include "machine/pseudo_registers.h"
#include "machine/mouse_driver.h"
#include "machine/registers.h"
#include "machine/video_state.h"

namespace machine {

namespace {
// Stands for the mouse driver's entry point: only its presence matters.
const uint8_t mouseDriverEntry = 0xCF;
}  // namespace

namespace detail {

void runService(int intno, REGS& r, SREGS& s) {
    switch (intno) {
    case 0x10: int10(r, &s); break;
    case 0x16: int16(r); break;
    case 0x33:
        if (mouseInstalled()) int33(r, &s);
        break;
    default: break;
    }
}

}  // namespace detail

namespace {

// A program's handler serves the call: the registers go through lumora_cpu.
void callProgramHandler(int intno, REGS& r, SREGS* s) {
    lumora_cpu.ax = r.x.ax, lumora_cpu.bx = r.x.bx, lumora_cpu.cx = r.x.cx, lumora_cpu.dx = r.x.dx;
    lumora_cpu.si = r.x.si, lumora_cpu.di = r.x.di;
    if (s && s->es) lumora_cpu.es = farSegment(s->es);
    callInterrupt(intno);
    r.x.ax = lumora_cpu.ax, r.x.bx = lumora_cpu.bx, r.x.cx = lumora_cpu.cx, r.x.dx = lumora_cpu.dx;
    r.x.si = lumora_cpu.si, r.x.di = lumora_cpu.di;
    r.x.cflag = lumora_cpu.flags & 1;
}

}  // namespace

int int86x(int intno, const REGS* in, REGS* out, SREGS* segs) {
    const MachineEntry entered;
    REGS r = *in;  // `in` and `out` may be the same
    SREGS local;
    SREGS* s = segs ? segs : &local;
    if (programVectorSet(intno)) callProgramHandler(intno, r, s);
    else detail::runService(intno, r, *s);
    *out = r;
    return out->x.ax;
}

int int86(int intno, const REGS* in, REGS* out) { return int86x(intno, in, out, nullptr); }

int builtinInt86x(int intno, const REGS* in, REGS* out, SREGS* segs) {
    const MachineEntry entered;
    REGS r = *in;
    SREGS local;
    detail::runService(intno, r, segs ? *segs : local);
    *out = r;
    return out->x.ax;
}

const void* getvect(int vector) {
    if (programVectorSet(vector)) return reinterpret_cast<const void*>(vectorEntry(vector));
    switch (vector) {
    case 0x1F: return romFont(8) + 128 * 8;  // upper half of the 8x8 font
    case 0x33: return mouseInstalled() ? &mouseDriverEntry : nullptr;
    case 0x43: return detail::bios.graphicsFont;
    default: return nullptr;
    }
}

}  // namespace machine
