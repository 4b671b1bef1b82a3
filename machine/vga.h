// The display adapter: kind, video modes, text memory, planar graphics
// memory behind the graphics controller, and turning the shown frame into
// pixels.
#pragma once
#include <cstdint>
#include <vector>

namespace machine {

enum class Adapter { VGA, EGA, CGA, Mono };

Adapter adapterKind();

// --- graphics memory (segment A000h) -------------------------------------
// Every access goes through the graphics controller and sequencer exactly as
// on the real card: a read loads the four latches and returns by read mode
// 0 or 1; a write is combined by write mode 0..3, set/reset, rotate and
// function select, bit mask and map mask.  Offsets wrap at 64 KiB.
uint8_t vgaRead(uint32_t offset);
void vgaWrite(uint32_t offset, uint8_t value);

// Direct view of the four 64 KiB planes, bypassing the registers: for the
// frame renderer, the mouse driver's pointer save/restore, and tests.
uint8_t* vgaPlane(int plane);

// Register file, for tests and diagnostics.
uint8_t graphicsControllerRegister(int index);  // 0..8
uint8_t sequencerRegister(int index);           // 0..4 (2: map mask)
uint8_t vgaLatch(int plane);

// --- text memory -----------------------------------------------------------
// Cells of 16 bits: character in the low byte, attribute in the high byte
// (no blinking: bit 7 is a bright background).  B800h in modes 2/3,
// B000h in mode 7; 32 KiB of cells, enough for every text mode.
uint16_t* textMemory();

// --- the shown frame -------------------------------------------------------
struct Frame {
    int width = 0;   // always 640
    int height = 0;  // 480/350/200 in graphics modes; rows x cell height in text modes
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row-major
};

// Renders what the monitor shows now: text memory through the ROM font of
// the mode (with the hardware cursor) or the planes through the palette.
// The mouse pointer is already part of video memory.
void renderFrame(Frame& frame);

// Scan lines first..last of the shown frame, or none.
struct LineSpan {
    int first = 0, last = -1;
    bool empty() const { return last < first; }
    int count() const { return empty() ? 0 : last - first + 1; }
};

// Converts only the scan lines that changed since the previous call into
// `frame`, which keeps the rest, and returns them.  A frame other than the
// one converted last time, or of another size, is converted whole.  Plane
// writes, text memory and the cursor are noticed by themselves.
LineSpan renderChangedLines(Frame& frame);

// Counts as a change of every line for the next renderChangedLines, and
// takes the colours anew from paletteColour: for palette, DAC, mode, font
// and display-start changes.
void markAllLinesChanged();

// Pixel value (or text colour) `index` as the monitor shows it now,
// 0x00RRGGBB, through the palette registers (and the DAC on a VGA).  The
// default palette gives the 16 standard colours (components 00, 55, AA,
// FF; brown AA5500).
uint32_t paletteColour(int index);

// True when video memory, the mode or the cursor changed since the last
// call; used by the window to present only when something changed.
bool takeFrameChanged();

}  // namespace machine
