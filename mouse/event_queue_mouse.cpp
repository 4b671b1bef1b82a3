// The mouse half of TEventQueue: the driver's handler fills a ring of
// button changes; polling turns them into mouse events with double clicks
// and auto-repeat.
#include <cstring>

#include "framework/application/event_queue.h"
#include "framework/application/screen.h"
#include "machine/bios.h"
#include "mouse/cell_size.h"
#include "mouse/hw_mouse.h"

// Turns driver callbacks into framework mouse events. At interrupt time `mouseInt` appends button
// and wheel records at the ring's tail and keeps the latest state in `curMouse`; `getMouseEvent`
// takes records from the head, or `curMouse` when the ring is empty, and compares them with
// `lastMouse`. Until an event type is decided, a record's `what` holds its tick time.
ushort TEventQueue::doubleDelay = 8;
ushort TEventQueue::repeatDelay = 8;
Boolean TEventQueue::mouseReverse = False;
MouseEventType TEventQueue::lastMouse;
MouseEventType TEventQueue::curMouse;
MouseEventType TEventQueue::downMouse;
ushort TEventQueue::downTicks = 0;
ushort TEventQueue::autoTicks = 0;
ushort TEventQueue::autoDelay = 0;
TEvent TEventQueue::eventQueue[eventQSize];
TEvent* TEventQueue::eventQHead = TEventQueue::eventQueue;
TEvent* TEventQueue::eventQTail = TEventQueue::eventQueue;
// Tells a full ring from an empty one, since head and tail are equal in both cases.
ushort TEventQueue::eventCount = 0;
volatile ushort TEventQueue::mouseIntFlag = 0;
ushort TEventQueue::mouseEvents = 0;

namespace {

// The low word of the BIOS tick count. It wraps, so differences are cast to ushort: from 65534 to
// 3 is 5 ticks.
ushort tickCount() { return machine::peek(0x40, 0x6C); }

// The condition bits of a press or release of the left or right button,
// and of the wheel.
const uint16_t buttonChanges = 0x1E;
const uint16_t wheelMoved = 0x80;

}  // namespace

TEventQueue::TEventQueue() {
    std::memset(static_cast<void*>(eventQueue), 0, sizeof eventQueue);
    eventQHead = eventQTail = eventQueue;
    eventCount = 0;
    mouseIntFlag = 0;
    mouseEvents = 0;
    lastMouse = curMouse = downMouse = MouseEventType{};
    downTicks = autoTicks = autoDelay = 0;
    resume();
}

TEventQueue::~TEventQueue() { suspend(); }

void TEventQueue::resume() {
    if (THWMouse::mousePresent == 0) THWMouse::resume();
    if (THWMouse::mousePresent == 0) return;
    THWMouse::getEvent(curMouse);
    // Starting both states equal keeps a button already held from being reported as a new press.
    lastMouse = curMouse;
    THWMouse::registerHandler(0xFFFF, &TEventQueue::mouseInt);
    mouseEvents = 1;
    // Comes after the handler is registered, because `setRange` refreshes `curMouse.where` only
    // then.
    THWMouse::setRange(ushort(TScreen::screenWidth - 1), ushort(TScreen::screenHeight - 1));
}

void TEventQueue::suspend() { THWMouse::suspend(); }

// Called by the driver at interrupt time: records the state before every
// press or release, then follows the mouse.
void TEventQueue::mouseInt(uint16_t conditions, uint16_t buttons, uint16_t x, uint16_t y) {
    MouseEventType now{};
    now.where.x = short(x / uint16_t(mouseCellWidth()));
    now.where.y = short(y / uint16_t(mouseCellHeight()));
    now.eventFlags = 0;
    now.buttons = uchar(buttons);
    now.controlKeyState = curMouse.controlKeyState;
    // Saving the state before the change keeps quick clicks: a press and release between two polls
    // leave "up" and "down" in the ring and "up" in `curMouse`, so both edges are seen. With a
    // full ring only `curMouse` follows.
    if ((conditions & buttonChanges) != 0 && eventCount < eventQSize) {
        eventQTail->what = tickCount();
        eventQTail->mouse = curMouse;
        if (++eventQTail == eventQueue + eventQSize) eventQTail = eventQueue;
        ++eventCount;
    }
    if ((conditions & wheelMoved) != 0 && eventCount < eventQSize) {
        // The notches come in BH.
        eventQTail->what = tickCount();
        eventQTail->mouse = now;
        // The signed high byte gives the direction, 0xFF becoming -1. `now` itself keeps wheel 0,
        // so the notch is not reported again from `curMouse`.
        eventQTail->mouse.wheel = short(int8_t(buttons >> 8));
        if (++eventQTail == eventQueue + eventQSize) eventQTail = eventQueue;
        ++eventCount;
    }
    curMouse = now;
    mouseIntFlag = 1;
}

void TEventQueue::getMouseState(TEvent& ev) {
    if (eventCount == 0) {
        ev.what = tickCount();
        ev.mouse = curMouse;
    } else {
        ev = *eventQHead;
        if (++eventQHead == eventQueue + eventQSize) eventQHead = eventQueue;
        --eventCount;
    }
    // Swaps left and right: 1 becomes 2 and 2 becomes 1, while none or both stay as they are.
    if (mouseReverse && ev.mouse.buttons != 0 && ev.mouse.buttons != 3) ev.mouse.buttons ^= 3;
}

void TEventQueue::getMouseEvent(TEvent& ev) {
    if (mouseEvents != 1) {
        ev.what = evNothing;
        return;
    }
    getMouseState(ev);
    if (ev.mouse.wheel != 0) {
        // Not a change of the buttons or the place: the state the
        // comparisons below start from stays.
        ev.what = evMouseWheel;
        ev.mouse.eventFlags = 0;
        ev.mouse.controlKeyState = machine::peekb(0x40, 0x17);
        return;
    }
    ev.mouse.eventFlags = 0;
    ev.mouse.controlKeyState = machine::peekb(0x40, 0x17);
    // Saves the tick before `what` is overwritten with the event type.
    const ushort t = ev.what;

    if (ev.mouse.buttons == 0 && lastMouse.buttons != 0) {
        ev.what = evMouseUp;
    } else if (ev.mouse.buttons != 0 && lastMouse.buttons == 0) {
        // A double click needs the same buttons in the same cell within `doubleDelay` ticks of a
        // press that was not itself a double, so a third quick click counts as single.
        if (ev.mouse.buttons == downMouse.buttons && ev.mouse.where == downMouse.where &&
            ushort(t - downTicks) <= doubleDelay && (downMouse.eventFlags & meDoubleClick) == 0)
            ev.mouse.eventFlags |= meDoubleClick;
        downMouse = ev.mouse;
        downTicks = autoTicks = t;
        autoDelay = repeatDelay;
        ev.what = evMouseDown;
    } else {
        // A second button pressed or released while another is held gives no event of its own; the
        // earlier buttons stay in force until all are up.
        ev.mouse.buttons = lastMouse.buttons;
        if (ev.mouse.where != lastMouse.where) {
            ev.what = evMouseMove;
            ev.mouse.eventFlags |= meMouseMoved;
        } else if (ev.mouse.buttons != 0 && ushort(t - autoTicks) > autoDelay) {
            autoTicks = t;
            // The first repeat comes more than `repeatDelay` ticks after the press, at tick 9 with
            // the default 8; later ones need only 2 ticks.
            autoDelay = 1;
            ev.what = evMouseAuto;
        } else {
            ev.what = evNothing;
            return;
        }
    }
    lastMouse = ev.mouse;
}
