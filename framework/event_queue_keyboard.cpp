// The keyboard half of TEventQueue: the BIOS keyboard buffer and shift flags.
#include "framework/event_queue.h"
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
}

void TEvent::getMouseEvent() { TEventQueue::getMouseEvent(*this); }

void TEvent::getKeyEvent() { TEventQueue::getKeyEvent(*this); }
