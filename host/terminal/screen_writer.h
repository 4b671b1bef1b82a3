// What the terminal should show, as a grid of character cells, and the
// bytes that bring the terminal from what it shows to that: only the cells
// that differ, with as few cursor moves and colour changes as it takes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host::terminal {

// A colour as the terminal is told it: an index of its palette (0-15 the
// ANSI colours, 16-255 the 256-colour cube and greys), a direct 24-bit
// colour, or the terminal's own default.
using Colour = uint32_t;
constexpr Colour kDefaultColour = 0xFFFFFFFFu;
constexpr Colour kDirect = 0x01000000u;
constexpr Colour direct(uint32_t rgb) { return kDirect | (rgb & 0xFFFFFFu); }

struct Cell {
    char32_t ch = U' ';
    Colour fg = kDefaultColour, bg = kDefaultColour;
    bool blink = false;
    bool underline = false;
    bool operator==(const Cell&) const = default;
};

struct CellGrid {
    int columns = 0, rows = 0;
    std::vector<Cell> cells;  // row-major
    void resize(int c, int r) {
        columns = c;
        rows = r;
        cells.assign(size_t(c) * size_t(r), Cell{});
    }
    Cell& at(int column, int row) { return cells[size_t(row) * size_t(columns) + size_t(column)]; }
    const Cell& at(int column, int row) const { return cells[size_t(row) * size_t(columns) + size_t(column)]; }
};

enum class ColourDepth { Ansi16, Indexed256, Direct };

enum class CursorShape { Block, Underline };

struct Cursor {
    bool visible = false;
    int column = 0, row = 0;  // in the grid
    CursorShape shape = CursorShape::Underline;
};

struct WriterOptions {
    // UTF-8 when the locale's character set is; else ASCII with the
    // terminal's line-drawing set (selected by SO/SI) for the box lines.
    bool utf8 = true;
    bool cursorShapes = true;  // the terminal takes DECSCUSR
};

// The byte (and whether it is of the line-drawing set) a terminal without
// UTF-8 shows for `c`: itself for ASCII, a line-drawing character for the
// box lines, shades and a few symbols, a look-alike or '?' otherwise.
struct NarrowGlyph {
    char byte;
    bool lineDrawing;
};
NarrowGlyph narrowGlyph(char32_t c);

class ScreenWriter {
public:
    explicit ScreenWriter(WriterOptions options = {}) : options_(options) {}

    // The bytes that set the terminal up for the writer (line-drawing set
    // as G1) and clear it; what it shows is then known to be blank.
    std::string start(int columns, int rows);
    // The terminal's contents are unknown (resized, resumed): the next
    // update clears and writes every cell.
    void invalidate() { known_ = false; }
    // Something else moved the terminal's cursor (a picture was drawn).
    void forgetCursor() { column_ = row_ = -1; }

    // Appends to `out` what brings the terminal to `grid` with `cursor`.
    // Nothing when nothing differs.
    void update(const CellGrid& grid, const Cursor& cursor, std::string& out);

    // The cursor as we left it: the terminal's default shape, shown.
    static std::string finish();

private:
    void moveTo(int column, int row, std::string& out);
    void setStyle(const Cell& cell, std::string& out);
    void putChar(char32_t c, std::string& out);

    WriterOptions options_;
    CellGrid shown_;
    bool known_ = false;
    // The terminal's state as our output left it; -1: unknown.
    int column_ = -1, row_ = -1;
    bool styleKnown_ = false;
    Cell style_;
    bool lineDrawing_ = false;  // SO in effect
    int cursorVisible_ = -1;
    int cursorShape_ = -1;
};

// `n` in decimal, as sequences' parameters are written.
void appendNumber(std::string& out, int n);

// The colour codes of an SGR sequence for `c` as foreground or background
// ("31", "38;5;123", "48;2;1;2;3", "39").
void appendColour(std::string& out, Colour c, bool background);

}  // namespace host::terminal
