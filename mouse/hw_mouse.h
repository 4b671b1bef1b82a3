// The framework's hardware mouse over the int 33h driver.
#pragma once
#include "framework/support/event.h"

class THWMouse {
protected:
    THWMouse();    // resume()
    ~THWMouse();   // suspend()

public:
    static void show();
    static void hide();
    static void setRange(ushort rx, ushort ry);   // in cells
    static void getEvent(MouseEventType& me);     // position in cells
    static void registerHandler(unsigned mask, void (*func)(uint16_t, uint16_t, uint16_t, uint16_t));
    static void suspend();
    static void resume();
    static Boolean present() { return mousePresent != 0; }

    static uchar mousePresent;      // buttons of the driver, 0 without a mouse
    static ushort handlerInstalled;
};

class TMouse : public THWMouse {
public:
    TMouse() = default;
    ~TMouse() = default;
};
