// Events: mouse, keyboard, commands and broadcasts.
#pragma once
#include <cstdint>

#include "framework/support/geometry.h"

const ushort evNothing = 0x0000, evMouseDown = 0x0001, evMouseUp = 0x0002,
             evMouseMove = 0x0004, evMouseAuto = 0x0008, evKeyDown = 0x0010,
             evCommand = 0x0100, evBroadcast = 0x0200;
const ushort evMouse = 0x000F, evKeyboard = 0x0010, evMessage = 0xFF00;
// An extension of the classic set: the mouse wheel, delivered like a mouse
// event to the view under the pointer (mouse.wheel notches, positive
// rolled towards the user).  Outside evMouse, so that code waiting for
// mouse events of a drag never sees it.
const ushort evMouseWheel = 0x0020;

// Mouse buttons and event flags.
const uchar mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04;
const uchar meMouseMoved = 0x01, meDoubleClick = 0x02;

struct MouseEventType {
    TPoint where;               // cell
    uint32_t eventFlags;        // meMouseMoved, meDoubleClick
    uint32_t controlKeyState;   // BIOS shift flags
    uchar buttons;              // as the driver reports them
    short wheel;                // evMouseWheel: notches, positive towards the user
};

struct CharScanType {
    uchar charCode;
    uchar scanCode;
};

struct KeyDownEvent {
    union {
        ushort keyCode;
        CharScanType charScan;
    };
    ushort controlKeyState;
};

struct MessageEvent {
    ushort command;
    union {
        void* infoPtr;
        long infoLong;
        ushort infoWord;
        short infoInt;
        uchar infoByte;
        char infoChar;
    };
};

struct TEvent {
    ushort what;
    union {
        MouseEventType mouse;
        KeyDownEvent keyDown;
        MessageEvent message;
    };
    void getMouseEvent();
    void getKeyEvent();
};
