// TEventQueue: mouse events from the driver's handler, keys from the BIOS.
// The keyboard half lives in framework/, the mouse half in mouse/.
#pragma once
#include "framework/support/event.h"

const int eventQSize = 16;

class TEventQueue {
public:
    TEventQueue();   // resets the queue and calls resume()
    ~TEventQueue();  // calls suspend()

    static void getMouseEvent(TEvent& ev);
    static void getKeyEvent(TEvent& ev);
    static void suspend();
    static void resume();

    static ushort doubleDelay;
    static ushort repeatDelay;
    static Boolean mouseReverse;

    // Mouse state shared with the driver's handler.
    static void getMouseState(TEvent& ev);
    static void mouseInt(uint16_t conditions, uint16_t buttons, uint16_t x, uint16_t y);

    static MouseEventType lastMouse;
    static MouseEventType curMouse;
    static MouseEventType downMouse;
    static ushort downTicks;
    static ushort autoTicks;
    static ushort autoDelay;
    static TEvent eventQueue[eventQSize];
    static TEvent* eventQHead;
    static TEvent* eventQTail;
    static ushort eventCount;
    static volatile ushort mouseIntFlag;
    static ushort mouseEvents;
};
