// THWMouse over the int 33h driver.  Every call is skipped without a mouse.
#include "mouse/hw_mouse.h"

#include "framework/application/event_queue.h"
#include "machine/bios.h"
#include "machine/registers.h"
#include "mouse/cell_size.h"

uchar THWMouse::mousePresent = 0;
ushort THWMouse::handlerInstalled = 0;

namespace {

machine::REGS driverCall(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
    machine::REGS r{};
    r.x.ax = function;
    r.x.cx = cx;
    r.x.dx = dx;
    machine::int86(0x33, &r, &r);
    return r;
}

}  // namespace

THWMouse::THWMouse() { resume(); }

THWMouse::~THWMouse() { suspend(); }

void THWMouse::resume() {
    if (machine::getvect(0x33) == nullptr) return;
    machine::REGS r = driverCall(0x0000);
    if (r.x.ax == 0) return;
    mousePresent = r.h.bl;
    // Asks a wheel driver to report the wheel (ignored by one without).
    driverCall(0x0011);
    driverCall(0x0004, 0, 0);
    show();
}

void THWMouse::suspend() {
    if (mousePresent == 0) return;
    hide();
    if (handlerInstalled != 0) {
        machine::REGS r{};
        r.x.ax = 0x000C;
        r.x.cx = 0;
        machine::SREGS s;
        s.handler = nullptr;
        machine::int86x(0x33, &r, &r, &s);
        handlerInstalled = 0;
    }
    mousePresent = 0;
}

void THWMouse::show() {
    if (mousePresent != 0) driverCall(0x0001);
}

void THWMouse::hide() {
    if (mousePresent != 0) driverCall(0x0002);
}

void THWMouse::setRange(ushort rx, ushort ry) {
    if (mousePresent == 0) return;
    driverCall(0x0007, 0, uint16_t(rx * mouseCellWidth()));
    driverCall(0x0008, 0, uint16_t(ry * mouseCellHeight()));
    // A new range (and the new mode that comes with it) can move the pointer
    // without an interrupt.  The event queue's idea of the pointer's cell is
    // what the line writer's hide test uses, so it must follow; otherwise
    // text lands on the pointer unhidden and the driver later puts back what
    // it saved there.
    if (handlerInstalled != 0) {
        MouseEventType now = TEventQueue::curMouse;
        getEvent(now);
        TEventQueue::curMouse.where = now.where;
    }
}

void THWMouse::getEvent(MouseEventType& me) {
    if (mousePresent == 0) return;
    machine::REGS r = driverCall(0x0003);
    me.buttons = r.h.bl;
    me.where.x = short(uint16_t(r.x.cx) / uint16_t(mouseCellWidth()));
    me.where.y = short(uint16_t(r.x.dx) / uint16_t(mouseCellHeight()));
    me.eventFlags = 0;
}

void THWMouse::registerHandler(unsigned mask,
                               void (*func)(uint16_t, uint16_t, uint16_t, uint16_t)) {
    if (mousePresent == 0) return;
    machine::REGS r{};
    r.x.ax = 0x000C;
    r.x.cx = uint16_t(mask);
    machine::SREGS s;
    s.handler = func;
    machine::int86x(0x33, &r, &r, &s);
    handlerInstalled = 1;
}
