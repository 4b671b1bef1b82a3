// Straight lines in screen coordinates: both end points drawn, clipped
// pixel by pixel, with a 16-bit style pattern and width 1 or 3.
#pragma once
#include <cstdint>

#include "bgi/clip_region.h"
#include "bgi/kernel_state.h"
#include "bgi/vga_pen.h"

namespace bgi {

struct LineStyle {
    int colour = 15;
    uint16_t pattern = 0xFFFF;  // bit 15 is the first pixel
    int thickness = 1;
    VgaPen::Op op = VgaPen::Op::Replace;
};

// The settings of the line calls: colour, style, thickness and write mode.
LineStyle currentLineStyle();
// Outlines of bars and polygons: the same, but always replacing pixels.
LineStyle shapeOutlineStyle();
// Curves and the radii of pie slices: solid, the current thickness, replacing.
LineStyle curveStyle();

class LineDrawer {
public:
    LineDrawer(const LineStyle& style, const Rect& clip)
        : style_(style), clip_(clip), region_(regionInForce), pen_(style.colour, style.op) {}
    void draw(int x1, int y1, int x2, int y2);
    // The rectangle's sides without overlapping pixels, so that XOR draws
    // and erases it whole; a thick rectangle has square outer corners.
    void rectangle(int left, int top, int right, int bottom);
    // Solid lines of width 1 with both ends inside the clip, each the walk
    // of walkBetween: draw() for each in turn, in one pen call.
    static machine::PenWalk walkBetween(int x1, int y1, int x2, int y2) {
        return {byteOffset(x1, y1), static_cast<uint8_t>(0x80 >> (x1 & 7)), x2 > x1 ? x2 - x1 : x1 - x2,
                y2 > y1 ? y2 - y1 : y1 - y2, x1 < x2 ? 1 : -1, y1 < y2 ? kBytesPerRow : -kBytesPerRow};
    }
    void drawInside(const machine::PenWalk* walks, int count) { pen_.walks(walks, count); }
    // Under a region no point is taken as inside: a stroke between two
    // visible ends may still cross a hidden part.
    bool inside(int x, int y) const { return region_ == nullptr && clip_.contains(x, y); }

private:
    void drawOffset(int x1, int y1, int x2, int y2, int ox, int oy);
    void drawInRegion(int x1, int y1, int x2, int y2);
    // Pixels `from`..`to` of the walk from (x1, y1) of dx, dy (the walk's
    // own counts) stepping sx, sy.
    void drawSteps(int x1, int y1, int dx, int dy, int sx, int sy, int from, int to);

    LineStyle style_;
    Rect clip_;
    const ClipRegion* region_;
    VgaPen pen_;
};

}  // namespace bgi
