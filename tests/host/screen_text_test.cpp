#include "host/screen_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <sstream>

#include "machine/bios.h"
#include "machine/ports.h"
#include "tests/host/machine_fixture.h"

namespace {

class ScreenText : public host_test::MachineTest {
protected:
    static machine::Frame frame() {
        machine::Frame f;
        machine::renderFrame(f);
        return f;
    }

    static std::vector<std::string> lines() {
        std::istringstream in(host::screenText(frame()));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    // Paints one cell straight into the planes: `rows` bit patterns (bit 7
    // leftmost) in `fg`, the other pixels in `bg`.
    static void paintCell(int column, int row, int height, const uint8_t* rows, int fg, int bg) {
        for (int y = 0; y < height; ++y) {
            const size_t offset = size_t((row * height + y) * 80 + column);
            for (int plane = 0; plane < 4; ++plane) {
                const uint8_t fgBits = (fg >> plane & 1) ? rows[y] : 0;
                const uint8_t bgBits = (bg >> plane & 1) ? uint8_t(~rows[y]) : 0;
                machine::vgaPlane(plane)[offset] = fgBits | bgBits;
            }
        }
    }

    static void paintGlyph(int column, int row, uint8_t code, int fg, int bg) {
        const int height = machine::peekb(0x40, 0x85);
        paintCell(column, row, height, machine::romFont(height) + code * height, fg, bg);
    }

    static std::string cellAt(const std::vector<std::string>& screen, int column, int row) {
        // Lines are UTF-8: walk to the column'th character.
        const std::string& line = screen.at(row);
        size_t at = 0;
        for (int c = 0; c < column; ++c) {
            do ++at;
            while (at < line.size() && (uint8_t(line[at]) & 0xC0) == 0x80);
        }
        size_t end = at + 1;
        while (end < line.size() && (uint8_t(line[end]) & 0xC0) == 0x80) ++end;
        return line.substr(at, end - at);
    }
};

TEST_F(ScreenText, TextModeReadsTextMemoryThroughCodePage437) {
    const uint8_t codes[] = {0x00, 0x01, 'A', 0xB0, 0xC9, 0xCD, 0xDB, 0xE3, 0xFE, 0x7F};
    for (size_t i = 0; i < sizeof codes; ++i) machine::textMemory()[80 + i] = uint16_t(0x1E00 | codes[i]);
    const auto screen = lines();
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_EQ(screen[1].substr(0, 25), " ☺A░╔═█π■⌂");
    EXPECT_EQ(screen[0], std::string(80, ' '));
}

TEST_F(ScreenText, TextModeRowsFollowTheFont) {
    machine::REGS r{};
    r.x.ax = 0x1112;  // 8x8 font: 50 rows on a VGA
    machine::int86(0x10, &r, &r);
    machine::textMemory()[49 * 80 + 79] = 0x0700 | 'z';
    const auto screen = lines();
    ASSERT_EQ(screen.size(), 50u);
    EXPECT_EQ(screen[49].back(), 'z');
    const host::CellGrid grid = host::cellGrid(frame());
    EXPECT_FALSE(grid.graphics);
    EXPECT_EQ(grid.cellHeight, 8);
}

TEST_F(ScreenText, GraphicsGridPerMode) {
    const struct {
        int mode, rows, cellHeight;
    } modes[] = {{0x12, 30, 16}, {0x10, 25, 14}, {0x0E, 25, 8}};
    for (const auto& m : modes) {
        setMode(m.mode);
        const host::CellGrid grid = host::cellGrid(frame());
        EXPECT_TRUE(grid.graphics) << m.mode;
        EXPECT_EQ(grid.columns, 80) << m.mode;
        EXPECT_EQ(grid.rows, m.rows) << m.mode;
        EXPECT_EQ(grid.cellHeight, m.cellHeight) << m.mode;
    }
}

TEST_F(ScreenText, GraphicsCellsAreRecognisedAgainstTheRomFont) {
    setMode(0x12);
    paintGlyph(0, 0, 'A', 14, 1);      // yellow on blue
    paintGlyph(1, 0, 'A', 1, 14);      // the colours the other way round
    paintGlyph(2, 0, 0xC9, 15, 0);     // a frame corner
    paintGlyph(3, 0, 0xB1, 7, 8);      // a shade
    paintGlyph(5, 2, 0x03, 4, 7);      // heart, on another row
    const auto screen = lines();
    ASSERT_EQ(screen.size(), 30u);
    EXPECT_EQ(cellAt(screen, 0, 0), "A");
    EXPECT_EQ(cellAt(screen, 1, 0), "A");
    EXPECT_EQ(cellAt(screen, 2, 0), "╔");
    EXPECT_EQ(cellAt(screen, 3, 0), "▒");
    EXPECT_EQ(cellAt(screen, 4, 0), " ");  // untouched black cell
    EXPECT_EQ(cellAt(screen, 5, 2), "♥");
}

TEST_F(ScreenText, UnknownPatternsAndThreeColourCellsGiveTheReplacementCharacter) {
    setMode(0x12);
    const uint8_t* font = machine::romFont(16);
    uint8_t pattern[16];
    for (int y = 0; y < 16; ++y) pattern[y] = uint8_t(0x01 << (y % 8)) | 0x80;
    // Make sure the fixture really is no glyph, either way round.
    for (int code = 0; code < 256; ++code) {
        bool same = true, inverse = true;
        for (int y = 0; y < 16; ++y) {
            same &= font[code * 16 + y] == pattern[y];
            inverse &= font[code * 16 + y] == uint8_t(~pattern[y]);
        }
        ASSERT_FALSE(same || inverse) << "pattern is glyph " << code;
    }
    paintCell(0, 1, 16, pattern, 2, 0);
    paintGlyph(1, 1, 'B', 15, 1);
    machine::vgaPlane(2)[(16 + 5) * 80 + 1] |= 0x01;  // one pixel of a third colour
    const uint8_t solid[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                               0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    paintCell(2, 1, 16, solid, 5, 0);  // one colour: a space, whatever the colour
    const auto screen = lines();
    EXPECT_EQ(cellAt(screen, 0, 1), "\uFFFD");
    EXPECT_EQ(cellAt(screen, 1, 1), "\uFFFD");
    EXPECT_EQ(cellAt(screen, 2, 1), " ");
}

TEST_F(ScreenText, FourteenRowCellsUseTheFourteenRowFont) {
    setMode(0x10);
    paintGlyph(10, 24, 'g', 10, 0);
    const auto screen = lines();
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_EQ(cellAt(screen, 10, 24), "g");
}

// The dump shows what the monitor shows: from the display start on, wrapping
// round the end of text memory, 80 columns and the mode's rows whatever a
// program wrote into the data area.
TEST_F(ScreenText, TextModeReadsTheShownCellsLikeTheRenderer) {
    const int cells = 16384;  // text memory, in cells
    const struct {
        const char* what;
        int start;
    } starts[] = {{"start 0", 0}, {"start mid-buffer", 4000}, {"start near the end: wraps", cells - 80 * 3 - 5}};
    for (const auto& c : starts) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < cells; ++i) machine::textMemory()[i] = uint16_t(0x0700 | ('a' + i % 26));
        machine::outpw(0x3D4, uint16_t(0x0C | (c.start >> 8) << 8));
        machine::outpw(0x3D4, uint16_t(0x0D | (c.start & 0xFF) << 8));
        machine::poke(0x40, 0x4A, 40);   // a program's idea of the columns
        machine::pokeb(0x40, 0x84, 255);  // and of the rows
        const machine::Frame f = frame();
        const auto screen = lines();
        ASSERT_EQ(screen.size(), 25u);
        for (int row = 0; row < 25; ++row) {
            ASSERT_EQ(screen[row].size(), 80u) << row;
            for (int column = 0; column < 80; ++column) {
                const char expected = char('a' + (c.start + row * 80 + column) % cells % 26);
                ASSERT_EQ(screen[row][column], expected) << column << "," << row;
            }
        }
        // The renderer shows the same characters, corner to corner (the
        // cursor is in cell 0,0).
        ASSERT_EQ(f.height, 400);
        const uint8_t* font = machine::romFont(16);
        for (auto [column, row] : {std::pair{1, 0}, {79, 0}, {0, 24}, {79, 24}, {40, 12}}) {
            const uint8_t* glyph = font + uint8_t(screen[row][column]) * 16;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 8; ++x) {
                    const bool lit = f.pixels[size_t(row * 16 + y) * 640 + column * 8 + x] != 0;
                    ASSERT_EQ(lit, (glyph[y] & (0x80 >> x)) != 0) << column << "," << row;
                }
        }
    }
}

}  // namespace
