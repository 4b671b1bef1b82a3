// Wiring between the machine's own parts; nothing outside machine/ and
// tests/machine/ includes this.
#pragma once
#include <cstdint>

#include "machine/registers.h"
#include "machine/vga.h"

namespace machine::detail {

// --- provided by the video side (vga, bios video, text memory) ------------
int videoMode();          // BIOS mode number now set (2, 3, 7, 0Eh, 10h, 12h)
bool graphicsModeSet();   // true in 0Eh, 10h, 12h
int frameHeight();        // shown frame rows: 480/350/200, or text rows x cell height
int textColumns();        // 80
int textRows();           // 25, 43 or 50
int cellHeight();         // scan lines per text row / BIOS character height
void teletype(char c);    // BIOS teletype output at the cursor (scrolls)
void markFrameChanged();  // something on the monitor changed, anywhere
// Plane bytes first..last (inclusive, wrapping at 64 KiB) were changed
// without going through vgaWrite.
void markPlaneBytesChanged(uint32_t first, uint32_t last);
void int10(REGS& r, SREGS* s);
// The built-in service of int 10h, 16h or 33h, whatever the vector table
// holds (int86x consults it first).
void runService(int intno, REGS& r, SREGS& s);
void resetVideo(Adapter kind);  // power-on state and the adapter's initial text mode

// --- provided by the input side (keyboard, timer, mouse driver, DOS) ------
void int16(REGS& r);
bool takeKey(uint16_t* key);  // next word of the BIOS buffer, the host not called
void int33(REGS& r, SREGS* s);
void resetKeyboard();
void resetTimer();
// Ports 43h (a control word for channel 0) and 40h: IRQ 0's phase
// follows a new count.
void timerChannel0Controlled();
void timerChannel0Written();
void resetMouseDriver(bool installed);
void resetDos(uint32_t memorySize);  // Settings::memorySize
// Called by int 10h function 00h around every mode set, as a real driver
// notices the mode change: before it the driver takes its pointer off the
// old screen (which a mode set with AL bit 7 keeps), after it its units
// and ranges follow the new mode and a shown pointer is drawn again.
void mouseVideoModeChanging();
void mouseVideoModeChanged();

}  // namespace machine::detail
