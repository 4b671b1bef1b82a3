/*
 * Clips horizontal spans into a list, then paints that list as rectangles with one VgaPen per
 * call. Neighbouring equal spans are first merged into blocks, and a region in force cuts each
 * block into its visible pieces. A pattern takes up to two passes over the same list, the second
 * with its bits inverted.
 */
#include "bgi/spans.h"

#include <algorithm>

#include "bgi/clip_region.h"
#include "bgi/vga_pen.h"

namespace bgi {

void SpanList::add(int y, int x0, int x1) {
    if (y < clip_.top || y > clip_.bottom) return;
    x0 = std::max(x0, clip_.left);
    x1 = std::min(x1, clip_.right);
    // Ends that are reversed, or that clipping makes cross, add nothing; with a clip of 0..639,
    // 600..700 is kept as 600..639.
    if (x0 <= x1) spans_->push_back({y, x0, x1});
}

namespace {

// The spans in order, runs of them one below the other with the same ends
// as one block: `paint(top, bottom, x0, x1)`; with a region in force, each
// block's visible pieces instead.
template <class Paint>
void eachWholeBlock(const SpanList& area, Paint&& paint) {
    const std::vector<Span>& spans = area.spans();
    for (size_t i = 0; i < spans.size();) {
        size_t end = i + 1;
        // Only list neighbours merge, so the order of adding matters: rows 5, 6, 7 with ends
        // 10..20 become paint(5, 7, 10, 20), but added as 7, 6, 5 they stay three blocks.
        while (end < spans.size() && spans[end].y == spans[end - 1].y + 1 && spans[end].x0 == spans[i].x0 &&
               spans[end].x1 == spans[i].x1)
            ++end;
        paint(spans[i].y, spans[end - 1].y, spans[i].x0, spans[i].x1);
        i = end;
    }
}

template <class Paint>
void eachBlock(const SpanList& area, Paint&& paint) {
    if (const ClipRegion* region = regionInForce)
        eachWholeBlock(area, [&](int top, int bottom, int x0, int x1) { region->eachPiece(top, bottom, x0, x1, paint); });
    else
        eachWholeBlock(area, paint);
}

}  // namespace

void paintSolid(const SpanList& area, int colour) {
    if (area.spans().empty()) return;
    VgaPen pen(colour);
    eachBlock(area, [&](int top, int bottom, int x0, int x1) { pen.block(top, bottom, x0, x1, nullptr); });
}

void paintPattern(const SpanList& area, const uint8_t* pattern, int colour, int background) {
    if (area.spans().empty()) return;
    // All rows 0xFF leave anyClear false and skip the background pass; all rows 0 skip the first.
    bool anyClear = false, anySet = false;
    uint8_t inverse[8];
    for (int row = 0; row < 8; ++row) {
        anyClear |= pattern[row] != 0xFF;
        anySet |= pattern[row] != 0;
        inverse[row] = static_cast<uint8_t>(~pattern[row]);
    }
    const bool solid = !anyClear;
    VgaPen pen(colour);
    if (anySet)
        eachBlock(area, [&](int top, int bottom, int x0, int x1) {
            pen.block(top, bottom, x0, x1, solid ? nullptr : pattern);
        });
    if (!anyClear) return;
    pen.setColour(background);
    eachBlock(area, [&](int top, int bottom, int x0, int x1) { pen.block(top, bottom, x0, x1, inverse); });
}

void paintFill(const SpanList& area) {
    const KernelState& k = kernel();
    paintPattern(area, fillPattern(), k.fillColour, k.bkColour);
}

}  // namespace bgi
