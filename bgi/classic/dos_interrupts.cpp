// int86 and intdos of classic programs: the register form of the machine's
// services, with the looks at the keyboard and the mouse costing time as
// kbhit does, int 1Ah's clock and int 21h's console, time, date and
// version calls.
#define LUMORA_NO_CLASSIC_MAIN
#define LUMORA_NO_CLASSIC_NAMES
#include <string_view>

#include <utility>

#include "bgi/classic/classic_clock.h"
#include "bgi/classic/classic_services.h"
#include "bgi/classic/classic_poll.h"
#include "bgi/classic/classic_console.h"
#include "bgi/classic/dos.h"
#include "machine/cmos_clock.h"
#include "machine/dos.h"
#include "machine/far_pointers.h"
#include "machine/interrupt_controller.h"
#include "machine/interrupt_vectors.h"
#include "machine/machine_entry.h"
#include "machine/pseudo_registers.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/registers.h"
#include "machine/timer.h"

namespace {

// DOS's Ctrl+Break checking (int 21h 33h); only kept and told back: the
// machine takes Ctrl+Break at every keyboard look either way.
bool breakChecking = false;
// DOS's verify-after-write flag (int 21h 2Eh, 54h): kept and told back.
bool verifying = false;


constexpr uint16_t kCarry = 0x0001;
constexpr uint16_t kZero = 0x0040;

machine::REGS toMachine(const REGS& r) {
    machine::REGS m{};
    m.x.ax = r.x.ax, m.x.bx = r.x.bx, m.x.cx = r.x.cx, m.x.dx = r.x.dx;
    m.x.si = r.x.si, m.x.di = r.x.di, m.x.cflag = r.x.cflag;
    return m;
}

void fromMachine(const machine::REGS& m, REGS& r) {
    r.x.ax = m.x.ax, r.x.bx = m.x.bx, r.x.cx = m.x.cx, r.x.dx = m.x.dx;
    r.x.si = m.x.si, r.x.di = m.x.di;
}

void setFlag(REGS& r, uint16_t flag, bool on) { r.x.flags = static_cast<uint16_t>(on ? r.x.flags | flag : r.x.flags & ~flag); }

uint8_t bcd(int v) { return static_cast<uint8_t>((v / 10) << 4 | v % 10); }
int fromBcd(uint8_t v) { return (v >> 4) * 10 + (v & 0x0F); }

void machineCall(int intno, REGS& r) {
    machine::REGS m = toMachine(r);
    machine::builtinInt86x(intno, &m, &m, nullptr);
    fromMachine(m, r);
}

// A key: the word the BIOS gives, 0 once the host is quitting.
uint16_t waitKey() {
    classic::flushConsole();
    machine::REGS m{};
    machine::int86(0x16, &m, &m);
    return m.x.ax;
}

void keyboard(REGS& r) {
    switch (r.h.ah) {
    case 0x01:
    case 0x11: {
        classic::flushConsole();
        classic::look();
        uint16_t key = 0;
        const bool waiting = machine::peekKey(&key);
        if (waiting) r.x.ax = key;
        setFlag(r, kZero, !waiting);
        return;
    }
    case 0x00:
    case 0x10:
        r.x.ax = waitKey();
        if (r.x.ax == 0) r.x.ax = 0x011B;  // the host is quitting: Esc ends the wait
        return;
    default: machineCall(0x16, r); return;
    }
}

// The program's event handler (int 33h 0Ch), called as the driver calls
// it: condition bits in AX, buttons in BX, the position in CX and DX (SI
// and DI, the driver's mickey counts, 0); the interrupted registers come
// back.
machine::InterruptHandler programMouseHandler = nullptr;

void callProgramMouseHandler(uint16_t conditions, uint16_t buttons, uint16_t x, uint16_t y) {
    if (programMouseHandler == nullptr) return;
    const lumora_cpu_registers interrupted = lumora_cpu;
    lumora_cpu.ax = conditions, lumora_cpu.bx = buttons, lumora_cpu.cx = x, lumora_cpu.dx = y;
    lumora_cpu.si = lumora_cpu.di = 0;
    const machine::InterruptContext context;
    programMouseHandler();
    lumora_cpu = interrupted;
}

void setMouseHandler(uint16_t mask, uint16_t segment, uint16_t offset) {
    programMouseHandler = segment == 0 && offset == 0
                              ? nullptr
                              : reinterpret_cast<machine::InterruptHandler>(machine::farPointer(segment, offset));
    machine::REGS m{};
    m.x.ax = 0x0C;
    m.x.cx = programMouseHandler ? mask : 0;
    machine::SREGS s;
    s.handler = programMouseHandler ? &callProgramMouseHandler : nullptr;
    machine::builtinInt86x(0x33, &m, &m, &s);
}

void mouse(REGS& r, const SREGS& segs) {
    if (!machine::mouseInstalled()) return;
    if (r.x.ax == 0x03) {
        // Read from the driver's state, so a loop of these costs the host
        // no more than a loop of kbhit.
        classic::look();
        const machine::MouseDriverState state = machine::programReadsMouseState();
        r.x.bx = state.buttons;
        r.x.cx = static_cast<uint16_t>(state.x);
        r.x.dx = static_cast<uint16_t>(state.y);
        return;
    }
    if (r.x.ax == 0x0C) {
        setMouseHandler(r.x.cx, segs.es, r.x.dx);
        return;
    }
    machineCall(0x33, r);
}

void clock(REGS& r) {
    switch (r.h.ah) {
    case 0x00: {
        classic::look();
        const uint32_t t = machine::ticks();
        r.x.cx = static_cast<uint16_t>(t >> 16);
        r.x.dx = static_cast<uint16_t>(t);
        r.h.al = 0;  // midnight passed: never counted here
        return;
    }
    case 0x01: {
        const uint32_t t = static_cast<uint32_t>(r.x.cx) << 16 | r.x.dx;
        machine::advanceTicks(t - machine::ticks());
        return;
    }
    case 0x02: {
        classic::look();
        const classic::LocalTime l = classic::localNow();
        r.h.ch = bcd(l.hour), r.h.cl = bcd(l.minute), r.h.dh = bcd(l.second), r.h.dl = 0;
        setFlag(r, kCarry, false);
        r.x.cflag = 0;
        return;
    }
    case 0x03: {
        const classic::LocalTime l = classic::localNow();
        classic::setLocalTime(fromBcd(r.h.ch), fromBcd(r.h.cl), fromBcd(r.h.dh), l.hundredths);
        return;
    }
    case 0x04: {
        classic::look();
        const classic::LocalTime l = classic::localNow();
        r.h.ch = bcd(l.year / 100), r.h.cl = bcd(l.year % 100), r.h.dh = bcd(l.month), r.h.dl = bcd(l.day);
        setFlag(r, kCarry, false);
        r.x.cflag = 0;
        return;
    }
    case 0x05:
        classic::setLocalDate(fromBcd(r.h.ch) * 100 + fromBcd(r.h.cl), fromBcd(r.h.dh), fromBcd(r.h.dl));
        return;
    default: return;
    }
}

void output(char c) {
    machine::writeStdout(std::string_view(&c, 1));
}

// Function 0Ah: a line into the buffer at DS:DX (byte 0 the most it
// holds with its Enter, byte 1 what was read, then the characters and the
// Enter), echoed, Backspace editing it.
void readLine(uint8_t* buffer) {
    const int most = buffer[0];
    int count = 0;
    for (;;) {
        const uint16_t key = waitKey();
        const uint8_t c = static_cast<uint8_t>(key == 0 ? 13 : key);  // a quitting host ends the line
        if (c == 13) break;
        if (c == 8) {
            if (count > 0) {
                --count;
                output('\b'), output(' '), output('\b');
            }
            continue;
        }
        if (c == 0 || count + 1 >= most) continue;  // extended keys, a full buffer
        buffer[2 + count++] = c;
        output(static_cast<char>(c));
    }
    buffer[1] = static_cast<uint8_t>(count);
    buffer[2 + count] = 13;
    output('\r'), output('\n');
}

void dos(REGS& r, SREGS& segs) {
    switch (r.h.ah) {
    case 0x09: {  // the string at DS:DX up to '$'
        const auto* p = static_cast<const char*>(machine::farPointer(segs.ds, r.x.dx));
        size_t n = 0;
        while (n < 0xFFFF && p[n] != '$') ++n;
        machine::writeStdout(std::string_view(p, n));
        r.h.al = '$';
        return;
    }
    case 0x0A:
        if (auto* buffer = static_cast<uint8_t*>(machine::farPointer(segs.ds, r.x.dx)); buffer[0] > 0) readLine(buffer);
        return;
    case 0x25:
        machine::setProgramVector(r.h.al, reinterpret_cast<machine::InterruptHandler>(machine::farPointer(segs.ds, r.x.dx)));
        return;
    case 0x35: {
        const void* entry = reinterpret_cast<const void*>(machine::vectorEntry(r.h.al));
        segs.es = static_cast<unsigned short>(machine::farSegment(entry));
        r.x.bx = static_cast<uint16_t>(machine::farOffset(entry));
        return;
    }
    case 0x01: {  // key with echo
        const uint16_t key = waitKey();
        r.h.al = static_cast<uint8_t>(key == 0 ? 27 : key);
        if (key != 0 && r.h.al != 0) output(static_cast<char>(r.h.al));  // no echo of the quit's Esc
        return;
    }
    case 0x02:
        output(static_cast<char>(r.h.dl));
        r.h.al = r.h.dl;
        return;
    case 0x06:  // direct console: DL FFh reads without waiting, else writes DL
        if (r.h.dl != 0xFF) {
            output(static_cast<char>(r.h.dl));
            r.h.al = r.h.dl;
            return;
        } else {
            classic::flushConsole();
            classic::look();
            uint16_t key = 0;
            const bool waiting = machine::peekKey(&key) || classic::quitting();
            if (waiting) {
                const uint16_t taken = waitKey();
                r.h.al = static_cast<uint8_t>(taken == 0 ? 27 : taken);
            } else {
                r.h.al = 0;
            }
            setFlag(r, kZero, !waiting);
            return;
        }
    case 0x07:
    case 0x08: {  // key without echo
        const uint16_t key = waitKey();
        r.h.al = static_cast<uint8_t>(key == 0 ? 27 : key);
        return;
    }
    case 0x0B: {  // is a key waiting
        classic::flushConsole();
        classic::look();
        uint16_t key = 0;
        r.h.al = machine::peekKey(&key) || classic::quitting() ? 0xFF : 0x00;
        return;
    }
    case 0x2A: {
        classic::look();
        const classic::LocalTime l = classic::localNow();
        r.x.cx = static_cast<uint16_t>(l.year);
        r.h.dh = static_cast<uint8_t>(l.month), r.h.dl = static_cast<uint8_t>(l.day);
        r.h.al = static_cast<uint8_t>(l.weekday);
        return;
    }
    case 0x2B: r.h.al = classic::setLocalDate(r.x.cx, r.h.dh, r.h.dl) ? 0x00 : 0xFF; return;
    case 0x2C: {
        classic::look();
        const classic::LocalTime l = classic::localNow();
        r.h.ch = static_cast<uint8_t>(l.hour), r.h.cl = static_cast<uint8_t>(l.minute);
        r.h.dh = static_cast<uint8_t>(l.second), r.h.dl = static_cast<uint8_t>(l.hundredths);
        return;
    }
    case 0x2D: r.h.al = classic::setLocalTime(r.h.ch, r.h.cl, r.h.dh, r.h.dl) ? 0x00 : 0xFF; return;
    case 0x30:  // version 5.0, no OEM or serial number
        r.h.al = 5, r.h.ah = 0;
        r.x.bx = r.x.cx = 0;
        return;
    case 0x2E: verifying = r.h.al != 0; return;
    case 0x51:
    case 0x62: r.x.bx = static_cast<uint16_t>(_psp); return;
    case 0x54: r.h.al = verifying ? 1 : 0; return;
    case 0x33:  // Ctrl+Break checking: 0 get it into DL, 1 set it from DL
        if (r.h.al == 0) r.h.dl = breakChecking ? 1 : 0;
        else if (r.h.al == 1) breakChecking = r.h.dl != 0;
        return;
    default: return;
    }
}


// The services without the vector table: what int86x reaches when no
// program handler is installed, and the built-in entries' service.
void serve(int intno, REGS& r, SREGS& segs) {
    // The flags are the service's: only what it sets is set.
    r.x.cflag = 0;
    r.x.flags = 0;
    switch (intno) {
    case 0x16: keyboard(r); break;
    case 0x1A: clock(r); break;
    case 0x21: dos(r, segs); break;
    case 0x33: mouse(r, segs); break;
    case 0x10: machineCall(0x10, r); break;
    default: break;
    }
    setFlag(r, kCarry, r.x.cflag != 0);
}

REGS fromCpu() {
    REGS r{};
    r.x.ax = lumora_cpu.ax, r.x.bx = lumora_cpu.bx, r.x.cx = lumora_cpu.cx, r.x.dx = lumora_cpu.dx;
    r.x.si = lumora_cpu.si, r.x.di = lumora_cpu.di, r.x.flags = lumora_cpu.flags;
    return r;
}

void toCpu(const REGS& r) {
    lumora_cpu.ax = r.x.ax, lumora_cpu.bx = r.x.bx, lumora_cpu.cx = r.x.cx, lumora_cpu.dx = r.x.dx;
    lumora_cpu.si = r.x.si, lumora_cpu.di = r.x.di;
    // Carry and zero are the service's; the rest (the interrupt flag) stays.
    lumora_cpu.flags = static_cast<uint16_t>((lumora_cpu.flags & ~(kCarry | kZero)) | (r.x.flags & (kCarry | kZero)));
}

// The CMOS clock shows the DOS clock.
machine::ClockReading cmosReading() {
    const classic::LocalTime l = classic::localNow();
    machine::ClockReading c;
    c.year = l.year, c.month = l.month, c.day = l.day, c.weekday = l.weekday;
    c.hour = l.hour, c.minute = l.minute, c.second = l.second;
    return c;
}

template <int N>
void cpuService() {
    REGS r = fromCpu();
    SREGS segs{lumora_cpu.es, lumora_cpu.cs, lumora_cpu.ss, lumora_cpu.ds};
    serve(N, r, segs);
    toCpu(r);
    lumora_cpu.es = segs.es;
}

}  // namespace

namespace classic {

void installServices() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    machine::setClockSource(&cmosReading);
    machine::setBuiltinService(0x10, &cpuService<0x10>);
    machine::setBuiltinService(0x16, &cpuService<0x16>);
    machine::setBuiltinService(0x1A, &cpuService<0x1A>);
    machine::setBuiltinService(0x21, &cpuService<0x21>);
    machine::setBuiltinService(0x33, &cpuService<0x33>);
}

}  // namespace classic

extern "C" int int86x(int intno, union REGS* in, union REGS* out, struct SREGS* segs) {
    const machine::MachineEntry entered;
    classic::installServices();
    REGS r = *in;  // `in` and `out` may be the same
    SREGS local;
    if (segs == nullptr) segread(&local);
    SREGS& s = segs ? *segs : local;
    if (machine::programVectorSet(intno & 0xFF)) {
        // A program's handler serves it, with the registers in lumora_cpu.
        toCpu(r);
        lumora_cpu.flags = static_cast<uint16_t>(lumora_cpu.flags & ~(kCarry | kZero));
        lumora_cpu.ds = s.ds, lumora_cpu.es = s.es;
        machine::callInterrupt(intno & 0xFF);
        r = fromCpu();
        r.x.cflag = r.x.flags & kCarry;
        s.es = lumora_cpu.es, s.ds = lumora_cpu.ds;
    } else {
        serve(intno, r, s);
    }
    *out = r;
    return out->x.ax;
}

extern "C" int int86(int intno, union REGS* in, union REGS* out) { return int86x(intno, in, out, nullptr); }

extern "C" int intdosx(union REGS* in, union REGS* out, struct SREGS* segs) { return int86x(0x21, in, out, segs); }

extern "C" int intdos(union REGS* in, union REGS* out) { return int86x(0x21, in, out, nullptr); }

extern "C" void intr(int intno, struct REGPACK* preg) {
    REGS r{};
    r.x.ax = static_cast<unsigned short>(preg->r_ax), r.x.bx = static_cast<unsigned short>(preg->r_bx);
    r.x.cx = static_cast<unsigned short>(preg->r_cx), r.x.dx = static_cast<unsigned short>(preg->r_dx);
    r.x.si = static_cast<unsigned short>(preg->r_si), r.x.di = static_cast<unsigned short>(preg->r_di);
    SREGS s{};
    s.ds = static_cast<unsigned short>(preg->r_ds), s.es = static_cast<unsigned short>(preg->r_es);
    int86x(intno, &r, &r, &s);
    preg->r_ax = r.x.ax, preg->r_bx = r.x.bx, preg->r_cx = r.x.cx, preg->r_dx = r.x.dx;
    preg->r_si = r.x.si, preg->r_di = r.x.di, preg->r_ds = s.ds, preg->r_es = s.es;
    preg->r_flags = r.x.flags;
}
