// The graphics display state: which screen the framework's output goes to,
// the cell geometry of that screen, and the shadow copy of the cells shown.
// Every part of the graphics screen driver, the mouse layer and the graphic
// views read these; only the mode switch below changes them.
#pragma once
#include <cstdint>

class TRect;

// 1 while the kernel is open and the display is in graphics mode.
extern uint16_t graphicsMode;
// 1 while framework output, the text cursor and graphic views use the
// graphics screen.  Starts at 0, so a plain framework program writes to the
// text screen; TGraphApp sets it to 1 (with no shadow buffer) before its
// views are made, so what they draw before its first screen mode goes
// nowhere.
extern uint16_t graphicsOutput;
// screenHeight rows of screenWidth cells, row-major; null outside graphics mode.
extern uint16_t* shadowCells;
// A shadow cell holding this does not match the screen; a zero-filled
// buffer is all dirty, which is also what a cleared black screen looks like.
constexpr uint16_t dirtyCell = 0x0000;
// Pixel size of a cell: 8 x font height in graphics mode, 8 x 8 in text
// mode (the mouse driver's text units).
extern uint16_t charWidth;
extern uint16_t charHeight;
// Directory of the kernel's driver and font files; null: current directory.
extern const char* bgiPath;
// Character generator of the current graphics mode: 256 glyphs of
// charHeight bytes, bit 7 the leftmost pixel.
extern const uint8_t* fontTable;
// Last cell column and row of the graphics screen.
extern int16_t maxCol;
extern int16_t maxRow;
// Planar video memory segment, and the segment step of long copies.
extern uint16_t videoSegment;
extern uint16_t hugeStep;
// Segment through which the vector table and BIOS data area are read.
extern uint16_t lowMemSegment;

// enterGraphics results.
constexpr int graphicsEntered = 0;
constexpr int graphicsFailed = 2;      // kernel error or unusable adapter; message shown
constexpr int graphicsNoShadow = 3;    // no memory for the shadow buffer; no message

// Opens the kernel with its driver and mode numbers (DETECT 0 / EGA 3 /
// VGA 9 and their modes), sets the cell grid and a fresh shadow buffer.
int enterGraphics(int driver, int mode);
// Closes graphics mode if open and sets framework text mode `textMode`.
void leaveGraphics(uint16_t textMode);
void leaveGraphicsToText();

// Character height of the ROM font the BIOS chose for the current mode.
uint16_t fontHeight();

// Marks the cells of `r`, both corners inclusive, as dirty (only its border
// with frameOnly), clamped to the screen.
void markCellsDirty(const TRect& r, bool frameOnly);
