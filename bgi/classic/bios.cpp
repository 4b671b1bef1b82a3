// bios.h over the machine: the keyboard through int 16h (its peek as a
// look), the timer's ticks, and the equipment the machine has.
#define LUMORA_NO_CLASSIC_MAIN
#define LUMORA_NO_CLASSIC_NAMES
#include "bgi/classic/bios.h"

#include "bgi/classic/classic_poll.h"
#include "bgi/classic/classic_console.h"
#include "machine/bios.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/registers.h"
#include "machine/timer.h"

namespace {

constexpr int kEscKey = 0x011B;

}  // namespace

extern "C" int bioskey(int cmd) {
    machine::REGS r{};
    switch (cmd) {
    case 0x00:
    case 0x10:
        classic::flushConsole();
        if (classic::quitting()) return kEscKey;
        r.h.ah = static_cast<uint8_t>(cmd);
        machine::int86(0x16, &r, &r);
        return r.x.ax == 0 ? kEscKey : r.x.ax;  // 0: the wait ended because the host is quitting
    case 0x01:
    case 0x11: {
        if (classic::quitting()) return kEscKey;
        classic::flushConsole();
        classic::look();
        uint16_t key = 0;
        if (machine::peekKey(&key)) return key;
        return classic::quitting() ? kEscKey : 0;
    }
    case 0x02:
    case 0x12:
        r.h.ah = static_cast<uint8_t>(cmd);
        machine::int86(0x16, &r, &r);
        return cmd == 0x02 ? r.h.al : r.x.ax;
    default: return 0;
    }
}

extern "C" long biostime(int cmd, long newtime) {
    if (cmd == 1) {
        const uint32_t now = machine::ticks();
        machine::advanceTicks(static_cast<uint32_t>(newtime) - now);
        return newtime;
    }
    classic::look();
    return static_cast<long>(machine::ticks());
}

extern "C" int biosequip(void) {
    // Bit 1 the coprocessor, bit 2 a pointing device, bits 4-5 the display
    // at start-up (10: colour 80 columns, 11: monochrome); no diskette
    // drives, serial ports or printers.
    const bool mono = machine::peekb(0x40, 0x49) == 7;
    return 0x0002 | (machine::mouseInstalled() ? 0x0004 : 0) | (mono ? 0x0030 : 0x0020);
}

extern "C" int biosmemory(void) { return 640; }

extern "C" int bioscom(int, char, int) { return 0x8000; }  // time-out: no port answers

extern "C" int biosprint(int, int, int) { return 0x01; }  // time-out: no printer

extern "C" int biosdisk(int, int, int, int, int, int, void*) { return 0x80; }  // time-out: no drive ready

extern "C" unsigned _bios_keybrd(unsigned cmd) { return static_cast<unsigned>(bioskey(static_cast<int>(cmd))) & 0xFFFF; }

extern "C" unsigned _bios_timeofday(unsigned cmd, long* timep) {
    if (timep == nullptr) return 0;
    if (cmd == 1) biostime(1, *timep);
    else if (cmd == 0) *timep = biostime(0, 0);
    return 0;
}

extern "C" unsigned _bios_equiplist(void) { return static_cast<unsigned>(biosequip()); }

extern "C" unsigned _bios_memsize(void) { return static_cast<unsigned>(biosmemory()); }
