// The kernel's global state: what initgraph set up and every drawing
// setting.  Like the BGI's own, it is one set for the whole program.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "bgi/graphics.h"
#include "bgi/stroked_font.h"

namespace bgi {

// Inclusive pixel rectangle in screen coordinates.
struct Rect {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left || bottom < top; }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

Rect intersect(const Rect& a, const Rect& b);

struct TextSettings {
    int font = 0, direction = 0, charSize = 1, horiz = 0, vert = 2;
    int multX = 1, divX = 1, multY = 1, divY = 1;  // setusercharsize, for size 0
};

// Font numbers 0..19: the default font, the ten stroked fonts and the ones
// installuserfont adds.
constexpr int kMaxFonts = 20;
constexpr unsigned kDefaultGraphBufSize = 4096;

struct KernelState {
    bool active = false;
    int result = 0;
    int driver = 0, mode = 0;
    int modeFound = 3;  // BIOS mode before initgraph, restored by closegraph
    int maxX = 0, maxY = 0, maxColour = 15;
    std::string fontDirectory;
    const uint8_t* bitmapFont = nullptr;  // 8x8 ROM font, 8 bytes a glyph

    Rect viewport;
    bool clip = true;
    int cpX = 0, cpY = 0;
    int colour = 15;
    // Clears and the 0-bits of patterns paint pixel value 0; setbkcolor
    // shows it in the chosen colour through palette entry 0.
    int bkColour = 0;
    int bkChoice = 0;  // what getbkcolor returns
    std::array<int8_t, 16> palette{};
    int8_t paletteEntry0 = 0;  // entry 0 as set by setpalette, which setbkcolor(0) brings back
    int activePage = 0, visualPage = 0;
    // The graphics buffer initgraph takes from _graphgetmem: the flood fill's queue.
    void* graphBuffer = nullptr;
    unsigned graphBufferSize = 0;
    int fillStyle = 1, fillColour = 15;
    std::array<uint8_t, 8> userPattern{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    int lineStyle = 0, thickness = 1;
    uint16_t userLinePattern = 0xFFFF;
    int writeMode = 0;
    int xAspect = 10000, yAspect = 10000;
    TextSettings text;
    int arcX = 0, arcY = 0, arcStartX = 0, arcStartY = 0, arcEndX = 0, arcEndY = 0;

    // Stroked fonts by font number, loaded when first selected.
    std::array<std::unique_ptr<StrokedFont>, kMaxFonts> fonts;
};

// Inline, as every kernel call asks for it, most of them several times.
extern KernelState kernelState;
inline KernelState& kernel() { return kernelState; }

// True when initgraph has succeeded; otherwise records grNoInitGraph.
inline bool ready() {
    if (!kernelState.active) kernelState.result = grNoInitGraph;
    return kernelState.active;
}
void setResult(int code);

Rect screenRect();
// Where drawing may land: the viewport when clipping is on, else the screen.
Rect clipRect();
// Coordinates, radii and sizes are taken in the 16-bit range of the
// original interface, which keeps every computation on them small.
inline int clamp16(int64_t v) { return static_cast<int>(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }
// Viewport coordinates to screen coordinates.
inline int toScreenX(int x) { return kernel().viewport.left + clamp16(x); }
inline int toScreenY(int y) { return kernel().viewport.top + clamp16(y); }

uint16_t linePattern();                // of the current line style
const uint8_t* fillPattern();          // 8 rows of the current fill style
const uint8_t* builtinFillPattern(int style);

}  // namespace bgi
