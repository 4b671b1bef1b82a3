#include "bgi/spans.h"

#include <algorithm>

#include "bgi/vga_pen.h"

namespace bgi {

void SpanList::add(int y, int x0, int x1) {
    if (y < clip_.top || y > clip_.bottom) return;
    x0 = std::max(x0, clip_.left);
    x1 = std::min(x1, clip_.right);
    if (x0 <= x1) spans_.push_back({y, x0, x1});
}

void paintSolid(const SpanList& area, int colour) {
    if (area.spans().empty()) return;
    VgaPen pen(colour);
    for (const Span& s : area.spans()) pen.span(s.y, s.x0, s.x1);
}

void paintPattern(const SpanList& area, const uint8_t* pattern, int colour, int background) {
    if (area.spans().empty()) return;
    bool anyClear = false, anySet = false;
    for (int row = 0; row < 8; ++row) {
        anyClear |= pattern[row] != 0xFF;
        anySet |= pattern[row] != 0;
    }
    VgaPen pen(colour);
    if (anySet)
        for (const Span& s : area.spans()) pen.span(s.y, s.x0, s.x1, pattern[s.y & 7]);
    if (!anyClear) return;
    pen.setColour(background);
    for (const Span& s : area.spans()) pen.span(s.y, s.x0, s.x1, static_cast<uint8_t>(~pattern[s.y & 7]));
}

void paintFill(const SpanList& area) {
    const KernelState& k = kernel();
    paintPattern(area, fillPattern(), k.fillColour, k.bkColour);
}

}  // namespace bgi
