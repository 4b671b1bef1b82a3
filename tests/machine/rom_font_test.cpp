// The ROM fonts: heights, the code page 437 glyphs the framework's frames,
// shades and blocks rely on, and what happens without the font file.
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "tests/machine/video_fixture.h"

using namespace machine;

namespace {

using RomFontTest = VideoTest;

// Heights are also byte counts: a glyph row is one byte of eight dots, so a glyph of height 14
// takes 14 bytes.
const int kHeights[] = {8, 14, 16};

// Glyphs lie back to back in code order, so code 0xDB at height 16 starts at byte 219 * 16 = 3504.
// The height must be one romFont() knows, since a null table is not caught here, and the code must
// be 0 to 255.
std::vector<uint8_t> glyph(int height, int code) {
    const uint8_t* g = romFont(height) + code * height;
    return {g, g + height};
}

int dots(const std::vector<uint8_t>& g) {
    int n = 0;
    for (uint8_t b : g) n += std::popcount(b);
    return n;
}

// Each comparison adds 0 or 1, so this counts only rows with all eight dots lit; a row of seven
// dots counts as nothing.
int fullRows(const std::vector<uint8_t>& g) {
    int n = 0;
    for (uint8_t b : g) n += b == 0xFF;
    return n;
}

bool allRowsEqual(const std::vector<uint8_t>& g) {
    for (uint8_t b : g)
        if (b != g[0]) return false;
    return true;
}

TEST_F(RomFontTest, FontsExistFor8_14And16RowsOnly) {
    for (int h : kHeights) EXPECT_NE(romFont(h), nullptr) << h;
    for (int h : {0, 9, 15, 32}) EXPECT_EQ(romFont(h), nullptr) << h;
}

TEST_F(RomFontTest, BlanksBlocksAndLetters) {
    for (int h : kHeights) {
        SCOPED_TRACE(h);
        EXPECT_EQ(dots(glyph(h, 0x00)), 0);
        EXPECT_EQ(dots(glyph(h, ' ')), 0);
        // In code page 437 the last code is a no-break space, so it is as blank as 0 and the
        // ordinary space.
        EXPECT_EQ(dots(glyph(h, 0xFF)), 0);
        EXPECT_EQ(fullRows(glyph(h, 0xDB)), h) << "full block";
        // Only the outermost rows of the half blocks are compared, which leaves the font free in
        // where exactly the halves meet.
        std::vector<uint8_t> lower = glyph(h, 0xDC), upper = glyph(h, 0xDF);
        EXPECT_EQ(lower[0], 0);
        EXPECT_EQ(lower[h - 1], 0xFF);
        EXPECT_EQ(upper[0], 0xFF);
        EXPECT_EQ(upper[h - 1], 0);
        // Bit 7 is the leftmost dot, so 0xF0 lights the left four columns and 0x0F the right four.
        EXPECT_EQ(glyph(h, 0xDD)[h / 2], 0xF0) << "left half";
        EXPECT_EQ(glyph(h, 0xDE)[h / 2], 0x0F) << "right half";
        // The shades are held to an order, light below medium below dark, and not to exact
        // patterns.
        EXPECT_LT(dots(glyph(h, 0xB0)), dots(glyph(h, 0xB1)));
        EXPECT_LT(dots(glyph(h, 0xB1)), dots(glyph(h, 0xB2)));
        EXPECT_GT(dots(glyph(h, 'A')), 10);
        std::vector<uint8_t> underscore = glyph(h, '_');
        EXPECT_EQ(dots({underscore.begin(), underscore.begin() + h / 2}), 0) << "underscore sits low";
        // A single lit dot makes this sum positive. As the upper half was just found empty, that
        // dot must be in the lower half.
        EXPECT_GT(fullRows(underscore) + dots(underscore), 0);
    }
}

// Frames need single and double lines that differ and join across cells.
TEST_F(RomFontTest, BoxDrawingSingleAndDoubleLines) {
    for (int h : kHeights) {
        SCOPED_TRACE(h);
        std::vector<uint8_t> vertical = glyph(h, 0xB3), doubleVertical = glyph(h, 0xBA);
        // Equal rows make the stroke unbroken from top to bottom, so stacked cells join, and row 0
        // can stand for the whole glyph below.
        EXPECT_TRUE(allRowsEqual(vertical));
        EXPECT_TRUE(allRowsEqual(doubleVertical));
        EXPECT_NE(vertical[0], 0);
        EXPECT_NE(vertical[0], doubleVertical[0]);
        EXPECT_EQ(fullRows(glyph(h, 0xC4)), 1) << "single horizontal";
        EXPECT_EQ(fullRows(glyph(h, 0xCD)), 2) << "double horizontal";
        // Two full rows are 2 * 8 = 16 dots, so this total leaves no stray dot outside the two
        // lines.
        EXPECT_EQ(dots(glyph(h, 0xCD)), 16);
        // A cross carries the full vertical stroke and the horizontal line.
        std::vector<uint8_t> cross = glyph(h, 0xC5);
        EXPECT_EQ(fullRows(cross), 1);
        // The mask keeps only the stroke's columns. Other dots in the row are allowed, which the
        // row with the horizontal line needs.
        for (uint8_t b : cross) EXPECT_EQ(b & vertical[0], vertical[0]);
        // A double corner (top left) reaches the right edge and the bottom.
        std::vector<uint8_t> corner = glyph(h, 0xC9);
        EXPECT_EQ(corner[0], 0);
        // The bottom row may light only columns of the double vertical, and the next check wants
        // at least one of them, so the corner meets a 0xBA in the cell below.
        EXPECT_EQ(corner[h - 1], doubleVertical[0] & corner[h - 1]);
        EXPECT_NE(corner[h - 1] & doubleVertical[0], 0);
        // Bit 0 is the rightmost dot, so this counts the rows that touch the next cell.
        int rightEdge = 0;
        for (uint8_t b : corner) rightEdge += b & 1;
        EXPECT_GE(rightEdge, 2);
        // Horizontal lines of the double corner lie on the double line's rows.
        std::vector<uint8_t> doubleHorizontal = glyph(h, 0xCD);
        for (int y = 0; y < h; ++y) {
            // The rows come from the 0xCD glyph itself, so the check holds at each height without
            // a table of row numbers.
            if (doubleHorizontal[y] == 0xFF) {
                EXPECT_NE(corner[y] & 1, 0) << "row " << y;
            }
        }
    }
}

// The three blank codes are skipped because they would count as repeats of each other. The set is
// made anew for each height, and insert() reports false when an equal bitmap is already in it.
TEST_F(RomFontTest, EveryNonBlankGlyphIsDistinct) {
    for (int h : kHeights) {
        std::set<std::vector<uint8_t>> seen;
        for (int code = 0; code < 256; ++code) {
            if (code == 0 || code == ' ' || code == 0xFF) continue;
            std::vector<uint8_t> g = glyph(h, code);
            EXPECT_GT(dots(g), 0) << "8x" << h << " code " << code;
            EXPECT_TRUE(seen.insert(g).second) << "8x" << h << " code " << code << " repeats an earlier glyph";
        }
    }
}

TEST_F(RomFontTest, MissingFontFileFailsResetWithAClearMessage) {
    Settings settings;
    settings.romFontFile = "/nonexistent/dir/romfont.bin";
    std::string error;
    EXPECT_FALSE(reset(settings, &error));
    EXPECT_NE(error.find("/nonexistent/dir/romfont.bin"), std::string::npos) << error;
    EXPECT_NE(error.find("console-data"), std::string::npos) << error;
    EXPECT_NE(error.find("set LUMORA_DATA"), std::string::npos) << "what to set: " << error;
    EXPECT_EQ(error.find("run the build"), std::string::npos) << error;
    // The machine is still usable, with blank fonts.
    EXPECT_EQ(currentMode(), 3);
    // This is the top row of the full block, which a loaded font has as 0xFF, so a zero shows that
    // the table exists but holds no glyphs.
    EXPECT_EQ(romFont(16)[0xDB * 16], 0);
    EXPECT_FALSE(reset(settings));  // no error string wanted: no crash either
}

TEST_F(RomFontTest, WrongSizeFontFileFailsReset) {
    std::string path = testing::TempDir() + "short_romfont.bin";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Ten bytes are far less than the 256 * 8 = 2048 that even the smallest of the fonts needs.
    std::fputs("not a font", f);
    std::fclose(f);
    Settings settings;
    settings.romFontFile = path;
    std::string error;
    EXPECT_FALSE(reset(settings, &error));
    EXPECT_NE(error.find("wrong size"), std::string::npos) << error;
    std::remove(path.c_str());

    // A folder or a FIFO (which would block an open for reading until a
    // writer comes): refused at once, not read, not of the wrong size.
    const std::string fifo = testing::TempDir() + "romfont_fifo_" + std::to_string(::getpid());
    // The process id keeps test runs at the same time apart, as mkfifo() fails when the name is
    // already taken.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {testing::TempDir(), fifo}) {
        settings.romFontFile = path;
        EXPECT_FALSE(reset(settings, &error));
        EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    }
    std::remove(fifo.c_str());
}

TEST_F(RomFontTest, EnvironmentNamesTheFontFileWhenSettingsDoNot) {
    setenv("LUMORA_ROMFONT", "/nonexistent/env_romfont.bin", 1);
    std::string error;
    bool ok = reset(Settings{}, &error);
    Settings fromEnvironment = settingsFromEnvironment();
    // Both results are taken while the variable is set and checked after it is gone, so the last
    // reset() here and later tests find the usual font again.
    unsetenv("LUMORA_ROMFONT");
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("env_romfont.bin"), std::string::npos) << error;
    EXPECT_EQ(fromEnvironment.romFontFile, "/nonexistent/env_romfont.bin");
    EXPECT_TRUE(reset(Settings{}));
}

TEST_F(RomFontTest, SettingsFromEnvironment) {
    struct Case {
        const char* adapter;
        const char* mouse;
        Adapter wantAdapter;
        bool wantMouse;
    };
    // A null pointer stands for a variable that is not set. A name that is no known adapter gives
    // VGA, and "serial" leaves the mouse on where "none" turns it off.
    const Case cases[] = {
        {"ega", nullptr, Adapter::EGA, true}, {"CGA", "none", Adapter::CGA, false},
        {"mono", "", Adapter::Mono, true},    {"hercules", "serial", Adapter::VGA, true},
        {nullptr, nullptr, Adapter::VGA, true},
    };
    for (const Case& c : cases) {
        if (c.adapter) setenv("LUMORA_ADAPTER", c.adapter, 1);
        else unsetenv("LUMORA_ADAPTER");
        if (c.mouse) setenv("LUMORA_MOUSE", c.mouse, 1);
        else unsetenv("LUMORA_MOUSE");
        Settings s = settingsFromEnvironment();
        EXPECT_EQ(s.adapter, c.wantAdapter) << (c.adapter ? c.adapter : "(unset)");
        EXPECT_EQ(s.mouse, c.wantMouse) << (c.mouse ? c.mouse : "(unset)");
    }
    // The environment belongs to the whole process, so a value left here would reach later tests.
    unsetenv("LUMORA_ADAPTER");
    unsetenv("LUMORA_MOUSE");
}

}  // namespace
