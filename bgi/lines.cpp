// Pixels, the current position and the line calls.
#include "bgi/clip_region.h"
#include "bgi/graphics.h"
#include "bgi/kernel_state.h"
#include "bgi/line_drawer.h"
#include "bgi/vga_pen.h"

using namespace bgi;

namespace {

// Apart, so that the pen's frame does not weigh on putpixel's fast path.
[[gnu::noinline]] void putpixelThroughPorts(int x, int y, int colour) {
    VgaPen pen(colour);
    pen.pixel(x, y);
}

}  // namespace

void putpixel(int x, int y, int color) {
    // ready() and clipRect().contains(x, y) on screen coordinates, worked
    // out here as this is the kernel's most frequent call.  The viewport
    // lies within the screen, so one rectangle bounds the pixel; 64 bits
    // keep any int in range, where clamping to 16 bits would only move it
    // further off the screen.
    const KernelState& k = kernel();
    if (!k.active) {
        kernelState.result = grNoInitGraph;
        return;
    }
    const int64_t sx = int64_t{x} + k.viewport.left, sy = int64_t{y} + k.viewport.top;
    const Rect bounds = k.clip ? k.viewport : Rect{0, 0, k.maxX, k.maxY};
    if (static_cast<uint64_t>(sx - bounds.left) > static_cast<uint64_t>(bounds.right - bounds.left) ||
        static_cast<uint64_t>(sy - bounds.top) > static_cast<uint64_t>(bounds.bottom - bounds.top))
        return;
    x = static_cast<int>(sx), y = static_cast<int>(sy);
    if (!registerPathOnly) {
        machine::vgaPenByte(byteOffset(x, y), static_cast<uint8_t>(0x80 >> (x & 7)),
                            static_cast<uint8_t>(color), 0);
        return;
    }
    putpixelThroughPorts(x, y, color);
}

// Not clipped to the viewport: any pixel of the screen can be read.
unsigned getpixel(int x, int y) {
    // Both early exits return 0, the same as a pixel of colour 0; only an inactive kernel also
    // records an error.
    if (!ready()) return 0;
    x = toScreenX(x), y = toScreenY(y);
    if (!screenRect().contains(x, y)) return 0;
    return static_cast<unsigned>(readPixel(x, y));
}

// Kept relative to the viewport and stored without a ready() check.
void moveto(int x, int y) {
    kernel().cpX = clamp16(x);
    kernel().cpY = clamp16(y);
}

// The sum can leave the 16-bit range, so moveto clamps it again: 32000 + 1000 ends at 32767.
void moverel(int dx, int dy) { moveto(kernel().cpX + clamp16(dx), kernel().cpY + clamp16(dy)); }

int getx() { return kernel().cpX; }
int gety() { return kernel().cpY; }

void line(int x1, int y1, int x2, int y2) {
    if (!ready()) return;
    const LineStyle style = currentLineStyle();
    const Rect clip = clipRect();
    x1 = toScreenX(x1), y1 = toScreenY(y1), x2 = toScreenX(x2), y2 = toScreenY(y2);
    if (regionInForce == nullptr && style.pattern == 0xFFFF && style.thickness < 3 && x1 != x2 && y1 != y2 &&
        clip.contains(x1, y1) && clip.contains(x2, y2)) {
        // A slanted solid line wholly inside, no region in force: the pen's
        // set-up, walk and end in one go, as LineDrawer would draw it (so
        // anything more that limits LineDrawer's pixels must keep lines
        // from this way too).
        VgaPen::solidLine(style.colour, style.op, x1, y1, x2 > x1 ? x2 - x1 : x1 - x2, y2 > y1 ? y2 - y1 : y1 - y2,
                          x1 < x2 ? 1 : -1, y1 < y2 ? 1 : -1);
        return;
    }
    LineDrawer(style, clip).draw(x1, y1, x2, y2);
}

void lineto(int x, int y) {
    KernelState& k = kernel();
    // Must precede moveto, which overwrites the starting point. The position moves even if line()
    // draws nothing.
    line(k.cpX, k.cpY, x, y);
    moveto(x, y);
}

void linerel(int dx, int dy) { lineto(kernel().cpX + clamp16(dx), kernel().cpY + clamp16(dy)); }

void rectangle(int left, int top, int right, int bottom) {
    if (!ready()) return;
    LineDrawer(currentLineStyle(), clipRect())
        .rectangle(toScreenX(left), toScreenY(top), toScreenX(right), toScreenY(bottom));
}

// Reads 2 * numpoints ints as x, y pairs and does not close the figure: three points give two
// lines, and none or one gives nothing. The current position is left alone.
void drawpoly(int numpoints, const int* polypoints) {
    if (!ready()) return;
    if (polypoints == nullptr || numpoints < 0) {
        setResult(grError);
        return;
    }
    LineDrawer drawer(currentLineStyle(), clipRect());
    for (int i = 0; i + 1 < numpoints; ++i)
        drawer.draw(toScreenX(polypoints[2 * i]), toScreenY(polypoints[2 * i + 1]), toScreenX(polypoints[2 * i + 2]),
                    toScreenY(polypoints[2 * i + 3]));
}
