// Port I/O: sequencer, graphics controller, CRT controller (cursor and
// start address), input status 1, and the attribute controller and DAC
// (palette.cpp); the timer chip (timer_chip.cpp) and port 61h
// (speaker.cpp); the interrupt controller at 20h/21h, the keyboard
// controller at 60h/64h and the CMOS clock at 70h/71h.  Other ports read
// FFh and ignore writes.
#include "machine/ports.h"

#include "machine/cmos_clock.h"
#include "machine/detail.h"
#include "machine/interrupt_controller.h"
#include "machine/keyboard_controller.h"
#include "machine/machine.h"
#include "machine/palette_internal.h"
#include "machine/speaker.h"
#include "machine/timer.h"
#include "machine/timer_chip.h"
#include "machine/vga.h"
#include "machine/video_state.h"

namespace machine {

namespace {

// A frame of the monitor in microseconds: the VGA's 480-line modes at
// 60 Hz (525 lines of 31.78 us), its other modes at 70 Hz (449 lines), the
// EGA and CGA at 60 Hz, the monochrome card at 50 Hz.
uint64_t frameMicroseconds() {
    switch (detail::bios.adapter) {
    case Adapter::VGA: return detail::bios.graphics && detail::bios.graphicsLines == 480 ? 16683 : 14268;
    case Adapter::Mono: return 20000;
    default: return 16683;
    }
}

// The vertical sync pulse: two lines, longer than a program's look at the
// port (50 us), so a loop waiting for it sees it.
constexpr uint64_t kRetraceMicroseconds = 64;

// Input status 1.  Display enable (bit 0) flips on every read, so waits
// for either of its ends end.  Vertical retrace (bit 3) comes once a frame
// of the machine's time, so a program pacing itself by it runs at the
// monitor's rate; with no host to move time on it flips every second
// read instead, so that such a wait ends there too.
uint8_t inputStatus() {
    const uint8_t n = ++detail::vga.statusReads;
    if (host() == nullptr) return static_cast<uint8_t>((n & 1) | ((n >> 1) & 1) << 3);
    const uint64_t us = machineTime() * 1000000u / 1193182u;
    const uint64_t frame = frameMicroseconds();
    if (us % frame >= frame - kRetraceMicroseconds) return 0x09;  // display off during the retrace
    return static_cast<uint8_t>(n & 1);
}

}  // namespace

using detail::vga;

namespace {

bool monoPorts() { return detail::bios.adapter == Adapter::Mono; }

void writeCrtc(uint8_t value) {
    if (vga.crtcIndex >= sizeof vga.crtc) return;
    vga.crtc[vga.crtcIndex] = value;
    uint8_t i = vga.crtcIndex;
    if (i == 0x0C || i == 0x0D) markAllLinesChanged();  // display start
    else if (i == 0x0A || i == 0x0B || i == 0x0E || i == 0x0F) detail::markFrameChanged();
}

uint8_t readCrtc() { return vga.crtcIndex < sizeof vga.crtc ? vga.crtc[vga.crtcIndex] : 0xFF; }

}  // namespace

void outp(uint16_t port, uint8_t value) {
    switch (port) {
    case 0x20: case 0x21: detail::interruptControllerOut(port, value); break;
    case 0x60: case 0x64: detail::keyboardControllerOut(port, value); break;
    case 0x70: case 0x71: detail::cmosOut(port, value); break;
    case 0x40: case 0x41: case 0x42: case 0x43:
        detail::timerChipOut(port, value, machineTime());
        // Channel 2 drives the speaker; a control word may be for it.
        if (port == 0x42 || (port == 0x43 && (value >> 6) == 2)) detail::speakerTimerChanged(machineTime());
        if (port == 0x43 && (value >> 6) == 0 && (value & 0x30) != 0) detail::timerChannel0Controlled();
        if (port == 0x40) detail::timerChannel0Written();
        break;
    case 0x61: detail::speakerPortOut(value, machineTime()); break;
    case 0x3C4: vga.seqIndex = value; break;
    case 0x3C5:
        if (vga.seqIndex < sizeof vga.seq) {
            vga.seq[vga.seqIndex] = value;
            vga.mapMask = vga.seq[2] & 0x0F;
            detail::noteRegisterWrite();
        }
        break;
    case 0x3C0: case 0x3C6: case 0x3C7: case 0x3C8: case 0x3C9: detail::paletteOut(port, value); break;
    case 0x3CE: vga.gcIndex = value; break;
    case 0x3CF:
        if (vga.gcIndex < sizeof vga.gc) {
            vga.gc[vga.gcIndex] = value;
            detail::decodeGraphicsControllerRegister(vga.gcIndex);
            detail::noteRegisterWrite();
        }
        break;
    case 0x3B4:
    case 0x3D4:
        if ((port == 0x3B4) == monoPorts()) vga.crtcIndex = value;
        break;
    case 0x3B5:
    case 0x3D5:
        if ((port == 0x3B5) == monoPorts()) writeCrtc(value);
        break;
    default: break;
    }
}

void outpw(uint16_t port, uint16_t value) {
    outp(port, static_cast<uint8_t>(value));
    outp(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

uint8_t inp(uint16_t port) {
    switch (port) {
    case 0x20: case 0x21: return detail::interruptControllerIn(port);
    case 0x60: case 0x64: return detail::keyboardControllerIn(port);
    case 0x70: case 0x71: return detail::cmosIn(port);
    case 0x40: case 0x41: case 0x42: case 0x43: return detail::timerChipIn(port, machineTime());
    case 0x61: return detail::speakerPortIn(machineTime());
    case 0x3C4: return vga.seqIndex;
    case 0x3C5: return vga.seqIndex < sizeof vga.seq ? vga.seq[vga.seqIndex] : 0xFF;
    case 0x3C0: case 0x3C1: case 0x3C6: case 0x3C7: case 0x3C8: case 0x3C9: return detail::paletteIn(port);
    case 0x3CE: return vga.gcIndex;
    case 0x3CF: return vga.gcIndex < sizeof vga.gc ? vga.gc[vga.gcIndex] : 0xFF;
    case 0x3B4:
    case 0x3D4: return (port == 0x3B4) == monoPorts() ? vga.crtcIndex : 0xFF;
    case 0x3B5:
    case 0x3D5: return (port == 0x3B5) == monoPorts() ? readCrtc() : 0xFF;
    case 0x3BA:
    case 0x3DA: {
        if ((port == 0x3BA) != monoPorts()) return 0xFF;
        detail::resetAttributeFlipFlop();
        return inputStatus();
    }
    default: return 0xFF;
    }
}

}  // namespace machine
