// int86 and intdos of classic programs: the register form of the machine's
// services, with the looks at the keyboard and the mouse costing time as
// kbhit does, int 1Ah's clock and int 21h's console, time, date and
// version calls.
#define LUMORA_NO_CLASSIC_MAIN
#define LUMORA_NO_CLASSIC_NAMES
#include <string_view>

#include "bgi/classic/classic_clock.h"
#include "bgi/classic/classic_poll.h"
#include "bgi/classic/classic_console.h"
#include "bgi/classic/dos.h"
#include "machine/dos.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/registers.h"
#include "machine/timer.h"

namespace {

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
    machine::int86(intno, &m, &m);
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

void mouse(REGS& r) {
    if (!machine::mouseInstalled()) return;
    if (r.x.ax == 0x03) {
        // Read from the driver's state, so a loop of these costs the host
        // no more than a loop of kbhit.
        classic::look();
        const machine::MouseDriverState state = machine::mouseDriverState();
        r.x.bx = state.buttons;
        r.x.cx = static_cast<uint16_t>(state.x);
        r.x.dx = static_cast<uint16_t>(state.y);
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

void dos(REGS& r) {
    switch (r.h.ah) {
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
    default: return;
    }
}

}  // namespace

extern "C" int int86(int intno, union REGS* in, union REGS* out) {
    REGS r = *in;  // `in` and `out` may be the same
    // The flags are the service's: only what it sets is set.
    r.x.cflag = 0;
    r.x.flags = 0;
    switch (intno) {
    case 0x16: keyboard(r); break;
    case 0x1A: clock(r); break;
    case 0x21: dos(r); break;
    case 0x33: mouse(r); break;
    case 0x10: machineCall(0x10, r); break;
    default: break;
    }
    setFlag(r, kCarry, r.x.cflag != 0);
    *out = r;
    return out->x.ax;
}

extern "C" int intdos(union REGS* in, union REGS* out) { return int86(0x21, in, out); }
