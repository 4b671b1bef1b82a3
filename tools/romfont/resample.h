// Squeezing a 16-row glyph into a smaller cell, keeping the box-drawing
// rows aligned with the smaller font's own single line.
#pragma once
#include <cstdint>
#include <vector>

namespace romfont {

using Glyph = std::vector<uint8_t>;  // one byte a row

// Row of the glyph's full line (FFh), or the middle row when it has none.
int lineRow(const Glyph& g);

// Source row ranges [b[i], b[i + 1]) of a 16-row glyph for each of `height`
// output rows.  Where both fonts have room for the box-drawing rows (two
// above the line, one below) those map one to one; otherwise, and around
// them, rows are shared out evenly.  Every bound lies in 0..16, in order.
std::vector<int> rowBounds(int height, int targetLine, int sourceLine);

// Each output row is the OR of its range of `glyph16` (16 rows).
Glyph resample(const Glyph& glyph16, const std::vector<int>& bounds);

}  // namespace romfont
