// The bytes the terminal host writes, read back by a terminal emulator:
// after every update the terminal shows exactly the grid asked for, only
// what changed is sent, and nothing when nothing did.
#include "host/terminal/screen_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/host/vterm_screen.h"

namespace {

using namespace host::terminal;

// Turns a writer colour into the number ScreenCell uses, so both sides compare as plain integers:
// index 4 stays 4, direct 0x123456 becomes 0x1123456. The default goes first, or it would be taken
// for an index or an RGB value.
int64_t asScreen(Colour c) {
    if (c == kDefaultColour) return -1;
    if (c & kDirect) return 0x1000000 | (c & 0xFFFFFF);
    return c;
}

// Compares the whole grid, not just the cells changed last, so damage done elsewhere on the screen
// is found too. A failed ASSERT leaves only this helper; the calling test goes on with its next
// check.
void expectShows(const host_test::VtermScreen& term, const CellGrid& grid, const std::string& context) {
    for (int y = 0; y < grid.rows; ++y) {
        for (int x = 0; x < grid.columns; ++x) {
            const Cell& want = grid.at(x, y);
            const host_test::ScreenCell got = term.cell(x, y);
            ASSERT_EQ(got.ch, want.ch) << context << " at " << x << "," << y << "\n" << term.dump();
            ASSERT_EQ(got.fg, asScreen(want.fg)) << context << " at " << x << "," << y;
            ASSERT_EQ(got.bg, asScreen(want.bg)) << context << " at " << x << "," << y;
            ASSERT_EQ(got.blink, want.blink) << context << " at " << x << "," << y;
            ASSERT_EQ(got.underline, want.underline) << context << " at " << x << "," << y;
        }
    }
}

// The ranges overlap on purpose of coverage: indices 0-7 can come from three of the five cases,
// 8-15 from two, and the default and direct colours from one each.
Colour randomColour(std::mt19937& rng) {
    switch (rng() % 5) {
        case 0: return kDefaultColour;
        case 1: return Colour(rng() % 16);
        case 2: return Colour(rng() % 256);
        case 3: return direct(rng() & 0xFFFFFF);
        default: return Colour(rng() % 8);
    }
}

TEST(TerminalWriter, EveryUpdateLeavesTheTerminalShowingTheGrid) {
    const char32_t glyphs[] = {U'A', U'z', U' ', U'─', U'║', U'╔', U'░', U'▀', U'☺', U'é', U'█', U'~'};
    for (const bool utf8 : {true, false}) {
        // Fixed seeds, one for each mode, make a failing round come back the same on the next run.
        std::mt19937 rng(utf8 ? 7 : 8);
        host_test::VtermScreen term(30, 8);
        ScreenWriter writer(WriterOptions{utf8, true});
        // The start-up bytes must reach the terminal before the first update, as the updates build
        // on the state they set.
        term.feed(writer.start(30, 8));
        CellGrid grid;
        grid.resize(30, 8);
        for (int round = 0; round < 40; ++round) {
            // A few cells, a run, or a whole row changed at a time.
            const int changes = round == 0 ? 240 : int(rng() % 12);
            for (int i = 0; i < changes; ++i) {
                // Round 0 walks the 240 cells (30 x 8) in order so that each gets a value. Later
                // rounds make 0 to 11 changes at random places; one cell may be hit twice, and
                // with 0 changes only the cursor can differ.
                Cell& c = round == 0 ? grid.cells[size_t(i)] : grid.cells[rng() % grid.cells.size()];
                c.ch = glyphs[rng() % std::size(glyphs)];
                c.fg = randomColour(rng);
                c.bg = randomColour(rng);
                c.blink = rng() % 4 == 0;
                c.underline = rng() % 5 == 0;
            }
            Cursor cursor;
            cursor.visible = rng() % 2 == 0;
            cursor.column = int(rng() % 30);
            cursor.row = int(rng() % 8);
            std::string out;
            // Writer and terminal both live through all 40 rounds, so each update is applied on
            // top of the earlier ones, and a wrong idea of what is already on screen shows up in a
            // later round.
            writer.update(grid, cursor, out);
            term.feed(out);
            // Only this copy is adapted to what the narrow mode can show; the grid itself has to
            // stay as it was for the second update below.
            CellGrid shown = grid;
            if (!utf8) {
                // The line-drawing set has single lines only; what it lacks
                // is ASCII.
                for (Cell& c : shown.cells) {
                    // A glyph outside the line-drawing set is expected as its replacement byte.
                    // Those inside it are expected as the set's nearest form, so a double bar
                    // becomes a single one, while a glyph such as the single horizontal line stays
                    // as it is.
                    const NarrowGlyph g = narrowGlyph(c.ch);
                    if (!g.lineDrawing) c.ch = char32_t(g.byte);
                    else if (c.ch == U'║') c.ch = U'│';
                    else if (c.ch == U'╔') c.ch = U'┌';
                    else if (c.ch == U'░') c.ch = U'▒';
                }
            }
            expectShows(term, shown, (utf8 ? "utf-8 round " : "ascii round ") + std::to_string(round));
            EXPECT_EQ(term.cursorVisible, cursor.visible);
            // The position counts only while the cursor is shown; a hidden one may be left
            // anywhere.
            if (cursor.visible) {
                EXPECT_EQ(term.cursorColumn(), cursor.column);
                EXPECT_EQ(term.cursorRow(), cursor.row);
            }
            std::string again;
            // The same grid and cursor a second time: even a repeated cursor move or colour would
            // make this string non-empty.
            writer.update(grid, cursor, again);
            EXPECT_EQ(again, "") << "nothing changed, nothing sent";
        }
    }
}

TEST(TerminalWriter, OnlyTheChangedCellsAreSent) {
    ScreenWriter writer;
    CellGrid grid;
    grid.resize(80, 25);
    // All cells share one colour pair, so the cell changed later needs no colour sequence of its
    // own.
    for (Cell& c : grid.cells) c = Cell{U'░', Colour(4), Colour(7)};
    std::string first;
    writer.update(grid, Cursor{}, first);
    // Column 40, row 12 count from 0, while the terminal's move command counts from 1 and names
    // the row first: 13;41.
    grid.at(40, 12).ch = U'X';
    std::string second;
    writer.update(grid, Cursor{}, second);
    // A move, the character; the colours stay.
    EXPECT_EQ(second, "\x1b[13;41HX");
}

TEST(TerminalWriter, TheCursorShapeAndItsHidingAreSent) {
    host_test::VtermScreen term(20, 5);
    ScreenWriter writer;
    CellGrid grid;
    grid.resize(20, 5);
    std::string out;
    writer.update(grid, Cursor{true, 3, 2, CursorShape::Block}, out);
    term.feed(out);
    EXPECT_TRUE(term.cursorVisible);
    EXPECT_EQ(term.cursorShape, 1);  // block
    out.clear();
    // Grid, position and visibility stay the same here, so the shape alone has to be enough to
    // make the writer send something.
    writer.update(grid, Cursor{true, 3, 2, CursorShape::Underline}, out);
    term.feed(out);
    EXPECT_EQ(term.cursorShape, 2);  // underline
    out.clear();
    writer.update(grid, Cursor{false, 3, 2, CursorShape::Underline}, out);
    term.feed(out);
    EXPECT_FALSE(term.cursorVisible);
    // Without shapes (the Linux console) none is sent.
    ScreenWriter plain(WriterOptions{true, false});
    out.clear();
    // The sequence that sets a cursor shape ends in a space and q, which is what the search looks
    // for.
    plain.update(grid, Cursor{true, 1, 1, CursorShape::Block}, out);
    EXPECT_EQ(out.find(" q"), std::string::npos);
}

}  // namespace
