// Reading Hershey fonts in the .jhf text form: one glyph a line, ASCII 32
// to 127 in order.
#pragma once
#include <string>
#include <vector>

namespace chrfont {

struct HersheyPoint {
    int x, y;       // y grows downward
    bool penDown;   // false: the pen is lifted before moving here
};

struct HersheyGlyph {
    int left = 0, right = 0;  // bounds; the advance is right - left
    std::vector<HersheyPoint> points;
};

// Returns false with `error` set when the file is missing or a line is not
// a glyph.
bool loadHershey(const std::string& path, std::vector<HersheyGlyph>& glyphs, std::string& error);

}  // namespace chrfont
