/*
 * Turns each non-empty text line into one glyph: loadHershey strips line ends and reports errors
 * by line number, parseLine decodes the character pairs. Glyphs are appended in file order, and
 * those read before a bad line stay in the vector when false is returned.
 */
#include "tools/chrfont/hershey.h"

#include <cstdlib>
#include <fstream>

namespace chrfont {

namespace {

constexpr int kOrigin = 'R';  // a coordinate is its character minus 'R'

bool parseLine(const std::string& line, HersheyGlyph& glyph) {
    if (line.size() < 10) return false;
    const int count = std::atoi(line.substr(5, 3).c_str());
    // The count includes the bounds pair, so a count of 1 is a glyph with no points. The length
    // test keeps the pairs read below inside the line.
    if (count < 1 || line.size() < 8 + 2 * static_cast<size_t>(count)) return false;
    glyph.left = line[8] - kOrigin;
    glyph.right = line[9] - kOrigin;
    bool penDown = false;
    for (int i = 1; i < count; ++i) {
        const char cx = line[8 + 2 * i], cy = line[9 + 2 * i];
        // This pair is a pen lift, not a point, so the next point is a move.
        if (cx == ' ' && cy == 'R') {
            penDown = false;
            continue;
        }
        glyph.points.push_back({cx - kOrigin, cy - kOrigin, penDown});
        penDown = true;
    }
    return true;
}

}  // namespace

bool loadHershey(const std::string& path, std::vector<HersheyGlyph>& glyphs, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        HersheyGlyph glyph;
        if (!parseLine(line, glyph)) {
            error = path + ":" + std::to_string(n) + ": not a glyph line";
            return false;
        }
        glyphs.push_back(std::move(glyph));
    }
    if (glyphs.empty()) {
        error = path + ": no glyphs";
        return false;
    }
    return true;
}

}  // namespace chrfont
