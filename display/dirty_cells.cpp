#include <algorithm>

#include "display/graphics_state.h"
#include "framework/tv.h"

void markCellsDirty(const TRect& r, bool frameOnly) {
    if (shadowCells == nullptr) return;
    // Both corners count: a framework rectangle's exclusive corner marks one
    // cell too many on each side, which only costs a redraw.
    const int left = std::max<int>(r.a.x, 0);
    const int right = std::min<int>(r.b.x, maxCol);
    const int top = std::max<int>(r.a.y, 0);
    const int bottom = std::min<int>(r.b.y, maxRow);
    if (left > right || top > bottom) return;

    for (int y = top; y <= bottom; ++y) {
        uint16_t* line = shadowCells + y * TScreen::screenWidth;
        if (!frameOnly || y == top || y == bottom) {
            std::fill(line + left, line + right + 1, dirtyCell);
        } else {
            line[left] = dirtyCell;
            line[right] = dirtyCell;
        }
    }
}
