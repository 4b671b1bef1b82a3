// The keyboard half of TEventQueue: the BIOS keyboard buffer and shift flags.
#include "framework/event_queue.h"
#include "framework/keys.h"
#include "machine/bios.h"
#include "machine/registers.h"

void TEventQueue::getKeyEvent(TEvent& ev) {
    machine::REGS r{};
    r.h.ah = 0x01;
    machine::int86(0x16, &r, &r);
    if (r.x.cflag != 0) {
        ev.what = evNothing;
        return;
    }
    machine::REGS k{};
    k.h.ah = 0x00;
    machine::int86(0x16, &k, &k);
    ev.what = evKeyDown;
    ev.keyDown.keyCode = k.x.ax;
    // Grey cursor keys arrive with E0h as their character.
    if (ev.keyDown.charScan.charCode == 0xE0 && ev.keyDown.charScan.scanCode != 0)
        ev.keyDown.charScan.charCode = 0;
    ev.keyDown.controlKeyState = machine::peekb(0x40, 0x17);
    // Ins and Del with Shift or Ctrl are the clipboard's keys: the BIOS
    // tells them apart only by the shift flags (Ctrl by its own codes on an
    // enhanced keyboard), the framework by codes of their own.
    const ushort shift = ev.keyDown.controlKeyState & kbShift, ctrl = ev.keyDown.controlKeyState & kbCtrlShift;
    switch (ev.keyDown.charScan.scanCode) {
        case 0x52:
            if (ctrl) ev.keyDown.keyCode = kbCtrlIns;
            else if (shift && ev.keyDown.charScan.charCode == 0) ev.keyDown.keyCode = kbShiftIns;
            break;
        case 0x53:
            if (ctrl) ev.keyDown.keyCode = kbCtrlDel;
            else if (shift && ev.keyDown.charScan.charCode == 0) ev.keyDown.keyCode = kbShiftDel;
            break;
        case 0x92: ev.keyDown.keyCode = kbCtrlIns; break;
        case 0x93: ev.keyDown.keyCode = kbCtrlDel; break;
        default: break;
    }
}

void TEvent::getMouseEvent() { TEventQueue::getMouseEvent(*this); }

void TEvent::getKeyEvent() { TEventQueue::getKeyEvent(*this); }
