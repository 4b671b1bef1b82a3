// State of the display adapter and the video BIOS, shared by the files of
// the video side (vga memory, ports, video BIOS, frame renderer).  Nothing
// outside machine/, tests/machine/ and bench/ (which switches the frame
// conversion to its portable path) includes this.
#pragma once
#include <cstdint>
#include <string>

#include "machine/vga.h"

namespace machine::detail {

constexpr int kPlaneSize = 65536;
constexpr int kTextCells = 16384;  // 32 KiB
constexpr int kColumns = 80;

// Register file and memory of the adapter.
struct VgaState {
    uint8_t planes[4][kPlaneSize];
    uint16_t text[kTextCells];

    uint8_t gc[9];  // graphics controller 0..8, as written
    uint8_t gcIndex;
    uint8_t seq[5];  // sequencer 0..4, as written
    uint8_t seqIndex;
    uint8_t crtc[25];  // CRT controller 0..18h (cursor, start address)
    uint8_t crtcIndex;
    uint8_t statusReads;  // input status 1 toggles with every read

    // Latches, one byte per plane (byte p = plane p).
    uint32_t latch;

    // Decoded from the registers on every register write, so that memory
    // accesses only combine precomputed words (byte p of each = plane p).
    uint32_t setReset;        // FFh in planes whose set/reset bit is 1
    uint32_t enableSetReset;  // FFh in planes with set/reset enabled
    uint32_t colourCompare;
    uint32_t colourCare;  // FFh in planes that take part in colour compare
    uint32_t bitMask;     // register 8 in every byte
    uint8_t rotate;       // register 3 bits 0-2
    uint8_t function;     // register 3 bits 3-4: 0 replace, 1 AND, 2 OR, 3 XOR
    uint8_t readMap;      // register 4 bits 0-1
    uint8_t writeMode;    // register 5 bits 0-1
    bool readMode1;       // register 5 bit 3
    uint8_t mapMask;      // sequencer register 2 bits 0-3
    // Registers 0-5 = 00h, 7 = 0Fh, 8 = FFh and sequencer 2 = 0Fh, the
    // state every kernel routine leaves; renewed by every register write,
    // so that a pixel's fast path asks one question instead of nine.
    bool kernelDefaults;

    bool frameChanged;
    // Plane bytes written since the last changed-lines conversion: offsets
    // dirtyLo..dirtyHi - 1 (none when dirtyLo >= dirtyHi); allLinesDirty
    // for changes that touch every line.
    uint32_t dirtyLo, dirtyHi;
    bool allLinesDirty;
};

// What the video BIOS set up for the current mode.
struct VideoBiosState {
    Adapter adapter;
    int mode;
    bool graphics;
    int rows;
    int cellHeight;     // text modes: scan lines per row; graphics: font height
    int graphicsLines;  // graphics modes: 200, 350 or 480
    const uint8_t* graphicsFont;  // vector 43h
};

// The two are named for C too: a classic program's far pointer made of
// constants (MK_FP(0xB800, 0) as a file-scope initializer, which C needs
// to be an address constant) is an address in them (classic_machine.h).
extern VgaState vga __asm__("lumora_machine_vga");
extern VideoBiosState bios;

// Puts the registers into the state a mode set leaves (bit mask FFh, mode 0,
// function 0, colour don't care 0Fh, map mask 0Fh, set/reset off).
void resetVgaRegisters();
// Recompute the decoded fields after register writes.
void decodeVgaRegisters();
inline void noteRegisterWrite() {
    const uint8_t* g = vga.gc;
    vga.kernelDefaults = (g[0] | g[1] | g[2] | g[3] | g[4] | g[5]) == 0 && g[7] == 0x0F && g[8] == 0xFF &&
                         vga.seq[2] == 0x0F;
}
void decodeGraphicsControllerRegister(int index);

// The planar frame conversion's eight-pixel path, on where the processor
// has it; tests turn it off to compare with the portable one.
extern bool wideFrameConversion;

// vgaWrite's note of a changed plane byte (markPlaneBytesChanged in
// detail.h for other writers).
inline void markPlaneByteChanged(uint32_t offset) {
    if (offset < vga.dirtyLo) vga.dirtyLo = offset;
    if (offset >= vga.dirtyHi) vga.dirtyHi = offset + 1;
}

// Cursor as the CRT controller holds it.
int cursorOffset();  // cell offset from the start of text memory
void setCursorOffset(int offset);
int displayStart();  // cell offset of the shown screen

// Conventional memory (interrupt table, BIOS data area and the rest of the
// 640 KiB) as bytes.
constexpr int kLowMemorySize = 0xA0000;
extern uint8_t lowMemory[kLowMemorySize] __asm__("lumora_machine_low_memory");

// ROM fonts; loadRomFonts returns false with `error` set when the file is
// missing or has the wrong size (the fonts are blank then).
bool loadRomFonts(const std::string& path, std::string* error);
void clearRomFonts();

}  // namespace machine::detail
