// The generated stroked fonts against the Hershey fonts they were made
// from: every advance and every point of every glyph.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Decodes a stroked font file and the .jhf file it came from into the same kind of pen-point list,
// then compares the two glyph by glyph. The test finds the offset table, the width table and the
// stroke data from the font's header, hersheyPoints moves a source line's origin to the glyph's
// left edge, and seven decodes the stroke bytes. A file that can't be opened yields an empty
// vector, which the size check stops before the header is indexed.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Point {
    int x, y;
    bool draw;
    bool operator==(const Point&) const = default;
};

// Points of the .jhf line in font units (the pen lifts at " R").
std::vector<Point> hersheyPoints(const std::string& line, int& width) {
    // The count includes the left and right bounds at line[8] and line[9], so the points start at
    // i = 1. Bounds 'J' and 'Z' give left = -8 and width = 8 + 8 = 16.
    const int count = std::stoi(line.substr(5, 3));
    const int left = line[8] - 'R';
    width = line[9] - 'R' - left;
    std::vector<Point> points;
    bool down = false;
    for (int i = 1; i < count; ++i) {
        const char cx = line[8 + 2 * i], cy = line[9 + 2 * i];
        if (cx == ' ' && cy == 'R') {
            down = false;
            continue;
        }
        // y is flipped to grow upwards from a baseline 9 units below 'R': '[' gives 9 - 9 = 0. The
        // first point after a lift is a move, not a stroke.
        points.push_back({cx - 'R' - left, 9 - (cy - 'R'), down});
        down = true;
    }
    return points;
}

// Sign-extends the low seven bits and ignores the flag in bit 7: 0x7F gives -1, 0x40 gives -64.
int seven(uint8_t b) { return (b & 0x40) ? (b & 0x7F) - 128 : b & 0x7F; }

TEST(ChrFontsTest, EveryGlyphIsItsHersheySource) {
    const std::pair<const char*, const char*> fonts[] = {
        {"GOTH", "gothiceng"}, {"TRIP", "rowmant"}, {"LITT", "rowmans"}, {"SANS", "rowmand"}, {"SCRI", "scripts"},
        {"SIMP", "futural"},   {"TSCR", "scriptc"}, {"LCOM", "timesr"},  {"EURO", "timesi"},  {"BOLD", "timesib"}};
    for (auto [name, source] : fonts) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> f = readFile(std::string(LUMORA_DATA_DIR) + "/" + name + ".CHR");
        ASSERT_GT(f.size(), 0x90u);
        ASSERT_EQ(std::string(f.begin(), f.begin() + 4), "PK\x08\x08");
        std::ifstream jhf(std::string("/usr/share/hershey-fonts/") + source + ".jhf");
        std::vector<std::string> lines;
        for (std::string l; std::getline(jhf, l);)
            if (!l.empty()) lines.push_back(l);
        const int n = f[0x81] | f[0x82] << 8;
        // The loop below indexes lines by glyph up to n, so a mismatch has to stop the test here.
        ASSERT_EQ(n, static_cast<int>(lines.size()));
        EXPECT_EQ(f[0x84], 32);
        const size_t data = 0x80 + (f[0x85] | f[0x86] << 8);
        for (int c = 0; c < n; ++c) {
            int width = 0;
            const std::vector<Point> expected = hersheyPoints(lines[c], width);
            EXPECT_EQ(f[0x90 + 2 * n + c], width) << "advance of " << c + 32;
            std::vector<Point> strokes;
            size_t at = data + (f[0x90 + 2 * c] | f[0x91 + 2 * c] << 8);
            for (; at + 1 < f.size() && (f[at] & 0x80); at += 2)
                strokes.push_back({seven(f[at]), seven(f[at + 1]), (f[at + 1] & 0x80) != 0});
            // The loop also stops when the bytes run out, and the end code must not be read then.
            ASSERT_LT(at + 1, f.size());
            EXPECT_EQ(f[at], 0);
            EXPECT_EQ(f[at + 1], 0) << "end code of " << c + 32;
            ASSERT_FALSE(strokes.empty());
            EXPECT_TRUE(strokes.back() == (Point{width, 0, false})) << "the pen ends at the next origin";
            // The source has no such closing move, so it is dropped before the comparison.
            strokes.pop_back();
            EXPECT_TRUE(strokes == expected) << "glyph " << c + 32;
        }
    }
}

}  // namespace
