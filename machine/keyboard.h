// Keyboard controller side of the BIOS keyboard: what the host feeds in.
#pragma once
#include <cstdint>

namespace machine {

// A key typed: its make and break codes through the keyboard controller
// (keyboard_controller.h), whose int 09h puts (scan code << 8 | character)
// into the BIOS buffer of the data area (15 keys, 0040:001A-003D); a key typed into a full buffer is dropped
// (returns false when the built-in int 09h took it at once and found the
// buffer full).
bool pushKey(uint16_t scanAndChar);

// A key held down: pressKey sends only its make code (typing its word as
// pushKey does; pressed again while held, it is the keyboard's typematic
// repeat), releaseKey the break code of the key of a word (any word of
// that key: Shift+A releases A), so a program's own int 09h handler sees
// the key held in between.  A word with no key goes into the buffer at
// the press; its release does nothing.
bool pressKey(uint16_t scanAndChar);
void releaseKey(uint16_t scanAndChar);

// Shift flags byte at 0040:0017 (a change of bits 0-3 is the make or break
// code of that Shift, Ctrl or Alt key) (bit 0 right shift, 1 left shift, 2 ctrl,
// 3 alt, 4 scroll lock, 5 num lock, 6 caps lock, 7 insert).
void setShiftFlags(uint8_t flags);

// The next key in the buffer, left there; false when it is empty.  The host
// is not called: a caller that polls decides when to let it in.
bool peekKey(uint16_t* scanAndChar);

}  // namespace machine
