// The mouse driver (int 33h functions 0-0Ch and the wheel drivers' 11h, called
// through int86/int86x) and its hardware side, fed by the host.
#pragma once
#include <cstdint>

namespace machine {

bool mouseInstalled();  // false with LUMORA_MOUSE=none: vector 33h is null

// The host reports the mouse in pixels of the shown frame (see Frame) and
// the buttons (bit 0 left, 1 right, 2 middle).  The driver converts to its
// units, clamps to its ranges, moves the pointer if shown and calls the
// installed handler, whose mask matches, with the condition bits: this is
// "interrupt time".
void mouseInput(int frameX, int frameY, uint8_t buttons);

// The host reports the mouse wheel: steps notches, positive rolled towards
// the user (the view moves on, down the text).  As the wheel drivers of
// the era do, the driver reports it only to a program that asked with
// int 33h function 11h (which answers AX = 574Dh, CX bit 0 set): function
// 3 then gives BH, the signed notches since the last call, and a handler
// whose mask has bit 7 is called with that bit and the notches in the high
// byte of its buttons (BH).
void mouseWheel(int steps);

// Whether the pointer was placed by the program, not by the mouse, since
// the last call (int 33h functions 0 and 4, a range that moved it, a mode
// switch, a host position beyond the range), and where, in pixels of the
// shown frame.  The window then moves the host's pointer there, so the
// next click lands where the pointer is drawn.
bool takeProgramPlacedPointer(int* frameX, int* frameY);

// The driver's position in pixels of the shown frame (its first row of the
// unit in text modes, which mouseInput maps back to the same unit).
void pointerInFrame(int* frameX, int* frameY);

// Rows of the frame the monitor shows now (the mode may have changed since
// the host last rendered one): what the host maps its mouse onto.
int shownFrameHeight();

// How many times the program has been told the buttons: function 3, 5 or 6,
// or its handler called.  The runner holds a button down until the program
// has looked at it.
uint64_t mouseButtonReads();

// Driver state, for tests and for the host's `cell` command.
struct MouseDriverState {
    int x = 0, y = 0;  // driver units
    uint8_t buttons = 0;
    int hideCounter = -1;  // the pointer shows while it is 0
};
MouseDriverState mouseDriverState();
// The same, read by the program as function 3 does (counted in
// mouseButtonReads), for a caller that answers function 3 itself.
MouseDriverState programReadsMouseState();

}  // namespace machine
