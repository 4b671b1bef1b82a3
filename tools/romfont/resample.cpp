#include "tools/romfont/resample.h"

#include <cstddef>

namespace romfont {

int lineRow(const Glyph& g) {
    for (size_t r = 0; r < g.size(); ++r)
        if (g[r] == 0xFF) return static_cast<int>(r);
    return static_cast<int>(g.size()) / 2;
}

std::vector<int> rowBounds(int height, int targetLine, int sourceLine) {
    constexpr int kSource = 16;
    if (height <= 0) return {0};
    std::vector<int> b(height + 1);
    for (int i = 0; i <= height; ++i) b[i] = i * kSource / height;
    // The one-to-one rows need two rows above each line and one below.
    const bool room = targetLine >= 2 && targetLine + 1 < height && sourceLine >= 2 && sourceLine + 1 < kSource;
    if (!room) return b;
    for (int k = -2; k <= 1; ++k) b[targetLine + k] = sourceLine + k;
    for (int i = 1; i < targetLine - 2; ++i) b[i] = i * (sourceLine - 2) / (targetLine - 2);
    const int after = height - targetLine - 1;
    for (int j = 1; j < after; ++j) b[targetLine + 1 + j] = sourceLine + 1 + j * (kSource - sourceLine - 1) / after;
    b[0] = 0;  // a line in row 2: the top row also takes the source rows above the box
    return b;
}

Glyph resample(const Glyph& glyph16, const std::vector<int>& bounds) {
    const int height = static_cast<int>(bounds.size()) - 1;
    Glyph out(height > 0 ? height : 0, 0);
    for (int r = 0; r < height; ++r)
        for (int s = bounds[r]; s < bounds[r + 1]; ++s)
            if (s >= 0 && s < static_cast<int>(glyph16.size())) out[r] |= glyph16[s];
    return out;
}

}  // namespace romfont
