// The keyboard controller (an 8042 at ports 60h/64h) and the keyboard's
// scan codes (set 1: a make code on press, it with bit 7 set on release,
// E0h before the grey keys).  Every key a host types (pushKey) is a make
// code carrying its BIOS key word, then its break code; a change of the
// shift flags (setShiftFlags) is the make or break of Shift, Ctrl or Alt.
// Each code raises IRQ 1; the built-in int 09h reads port 60h and puts the
// word of a make code into the BIOS buffer, so a program's handler that
// calls it keeps typing by the host's layout.  A character with no key
// (scan code 0: Alt+keypad, composed characters) goes into the buffer with
// no code at the port.
//
// Port 60h reads the last code (again until the next); a write is a
// command to the keyboard, answered with FAh.  Port 64h reads the status
// (bit 0 a code waiting, bit 2 the system flag, bit 4 not inhibited);
// FEh written to it pulses the CPU's reset line: the program ends, as the
// PC rebooted, with a line on stderr and exit status 0.
#pragma once
#include <cstdint>

namespace machine {

// Ctrl+Break: E0 46 E0 C6 with Ctrl held; the built-in int 09h puts 0000h
// into the buffer and calls int 1Bh, whose built-in calls int 23h.
void pressCtrlBreak();

// The hardware scan code (without E0h) of a BIOS key word's key, and
// whether it is a grey key (E0h first); 0 for a word with no key.
struct KeyScanCode {
    uint8_t code = 0;
    bool extended = false;
};
KeyScanCode scanCodeOf(uint16_t biosWord);

}  // namespace machine

namespace machine::detail {

void keyboardControllerOut(uint16_t port, uint8_t value);
uint8_t keyboardControllerIn(uint16_t port);
bool keyboardCodeWaiting();
void loadNextKeyboardCode();  // the controller puts the next code at port 60h
void builtinKeyboardInterrupt();
void shiftFlagsChanged(uint8_t before, uint8_t after);
bool bufferKey(uint16_t scanAndChar);  // the BIOS buffer itself
// A letter's word with its case turned when the program set Caps Lock in
// the data area other than the host has it.
uint16_t withProgramsCapsLock(uint16_t word);
void resetKeyboardController();

}  // namespace machine::detail
