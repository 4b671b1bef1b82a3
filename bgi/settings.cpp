// Viewport, colours, fill and line styles, write mode and aspect ratio.
// An invalid argument sets grError and leaves the setting as it was.
#include <cstring>

#include "bgi/graphics.h"
#include "bgi/kernel_state.h"
#include "bgi/spans.h"

using namespace bgi;

// The bounds are inclusive: left equal to right gives a viewport one pixel wide, and right may
// equal maxX. They are tested before the first write, so a refused call leaves the viewport, clip
// flag and current position alone.
void setviewport(int left, int top, int right, int bottom, int clip) {
    if (!ready()) return;
    KernelState& k = kernel();
    if (left < 0 || top < 0 || right > k.maxX || bottom > k.maxY || left > right || top > bottom) {
        setResult(grError);
        return;
    }
    k.viewport = {left, top, right, bottom};
    k.clip = clip != 0;
    // The current position is kept relative to the viewport, so an old one would land elsewhere
    // once the origin moves.
    k.cpX = k.cpY = 0;
}

void getviewsettings(viewporttype* viewport) {
    if (viewport == nullptr) return;
    const KernelState& k = kernel();
    *viewport = {k.viewport.left, k.viewport.top, k.viewport.right, k.viewport.bottom, k.clip ? 1 : 0};
}

void clearviewport() {
    if (!ready()) return;
    KernelState& k = kernel();
    // Clipped by the viewport itself, whatever k.clip says, so clearing stays inside it even when
    // drawing is not clipped.
    SpanList area(intersect(k.viewport, screenRect()));
    for (int y = k.viewport.top; y <= k.viewport.bottom; ++y) area.add(y, k.viewport.left, k.viewport.right);
    paintSolid(area, k.bkColour);
    k.cpX = k.cpY = 0;
}

// Ignores the viewport and covers rows 0..maxY in full; the viewport stays set, only the current
// position goes back to 0, 0.
void cleardevice() {
    if (!ready()) return;
    KernelState& k = kernel();
    SpanList area(screenRect());
    for (int y = 0; y <= k.maxY; ++y) area.add(y, 0, k.maxX);
    paintSolid(area, k.bkColour);
    k.cpX = k.cpY = 0;
}

// The background colour is a palette change (palettes.cpp): clearing
// paints pixel value 0.
void setcolor(int color) { kernel().colour = color & kernel().maxColour; }
int getcolor() { return kernel().colour; }

void setfillstyle(int pattern, int color) {
    // USER_FILL is refused because this call brings no pattern bytes; setfillpattern is what
    // selects it.
    if (pattern < EMPTY_FILL || pattern >= USER_FILL) {
        setResult(grError);
        return;
    }
    kernel().fillStyle = pattern;
    // The mask wraps a colour that is too large instead of rejecting it: with maxColour 15, 17
    // becomes 1.
    kernel().fillColour = color & kernel().maxColour;
}

void setfillpattern(const char* upattern, int color) {
    if (upattern == nullptr) {
        setResult(grError);
        return;
    }
    KernelState& k = kernel();
    // Copies a fixed number of bytes and looks for no terminator, so a zero byte is an ordinary
    // row and the caller must supply the full size.
    std::memcpy(k.userPattern.data(), upattern, k.userPattern.size());
    k.fillStyle = USER_FILL;
    k.fillColour = color & k.maxColour;
}

// Gives the last pattern set by setfillpattern even while another style is selected, since
// setfillstyle leaves userPattern alone.
void getfillpattern(char* upattern) {
    if (upattern != nullptr) std::memcpy(upattern, kernel().userPattern.data(), kernel().userPattern.size());
}

void getfillsettings(fillsettingstype* fillinfo) {
    if (fillinfo != nullptr) *fillinfo = {kernel().fillStyle, kernel().fillColour};
}

void setlinestyle(int linestyle, unsigned upattern, int thickness) {
    if (linestyle < SOLID_LINE || linestyle > USERBIT_LINE || (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
        setResult(grError);
        return;
    }
    KernelState& k = kernel();
    k.lineStyle = linestyle;
    k.thickness = thickness;
    // For the other styles upattern is ignored and the earlier user pattern is kept.
    if (linestyle == USERBIT_LINE) k.userLinePattern = static_cast<uint16_t>(upattern);
}

void getlinesettings(linesettingstype* lineinfo) {
    if (lineinfo == nullptr) return;
    const KernelState& k = kernel();
    *lineinfo = {k.lineStyle, k.lineStyle == USERBIT_LINE ? k.userLinePattern : linePattern(), k.thickness};
}

// Only the line calls (line, lineto, linerel, rectangle, drawpoly) follow
// the write mode; fills, curves and text always replace pixels.
void setwritemode(int mode) {
    if (mode == COPY_PUT || mode == XOR_PUT) kernel().writeMode = mode;
}

void getaspectratio(int* xasp, int* yasp) {
    if (xasp != nullptr) *xasp = kernel().xAspect;
    if (yasp != nullptr) *yasp = kernel().yAspect;
}

void setaspectratio(int xasp, int yasp) {
    // Both values are tested before either is stored, so the ratio is never half changed.
    if (xasp <= 0 || yasp <= 0) {
        setResult(grError);
        return;
    }
    kernel().xAspect = xasp;
    kernel().yAspect = yasp;
}
