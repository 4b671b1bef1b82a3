/*
 * Keeps a copy of what the terminal shows and writes only what differs from the wanted grid.
 * update() goes through the cells row by row and, for each that differs, calls moveTo, setStyle
 * and putChar in that order; the first two write nothing when the remembered cursor or style
 * already agrees. That memory holds only if the bytes reach the terminal whole and in order.
 * Whoever writes to it another way has to call forgetCursor() if only the cursor moved, or
 * invalidate() if the contents changed.
 */
#include "host/terminal/screen_writer.h"

#include <cstdio>

#include "host/cp437.h"

namespace host::terminal {
namespace {

// The character is left out on purpose: style_ is a whole Cell, of which only these four fields
// count.
bool sameStyle(const Cell& a, const Cell& b) {
    return a.fg == b.fg && a.bg == b.bg && a.blink == b.blink && a.underline == b.underline;
}

// The length of `c` in UTF-8, for weighing a rewrite against a cursor move.
int utf8Bytes(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

}  // namespace

void appendNumber(std::string& out, int n) {
    // Room for the longest int, "-2147483648", and its end byte.
    char digits[12];
    const int length = std::snprintf(digits, sizeof digits, "%d", n);
    out.append(digits, size_t(length));
}

// Several characters share one byte, so the result cannot be turned back. A byte with lineDrawing
// set means its symbol only while SO is in effect; otherwise 'q' is just a q. Control characters
// and 0x7F end as '?'.
NarrowGlyph narrowGlyph(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return {char(c), false};
    switch (c) {
        // The box lines, single and double alike: the set has single ones.
        case U'─': case U'═': return {'q', true};
        case U'│': case U'║': return {'x', true};
        case U'┌': case U'╔': case U'╓': case U'╒': return {'l', true};
        case U'┐': case U'╗': case U'╖': case U'╕': return {'k', true};
        case U'└': case U'╚': case U'╙': case U'╘': return {'m', true};
        case U'┘': case U'╝': case U'╜': case U'╛': return {'j', true};
        case U'├': case U'╠': case U'╞': case U'╟': return {'t', true};
        case U'┤': case U'╣': case U'╡': case U'╢': return {'u', true};
        case U'┬': case U'╦': case U'╤': case U'╥': return {'w', true};
        case U'┴': case U'╩': case U'╧': case U'╨': return {'v', true};
        case U'┼': case U'╬': case U'╪': case U'╫': return {'n', true};
        case U'░': case U'▒': case U'▓': return {'a', true};
        case U'♦': return {'`', true};
        case U'°': return {'f', true};
        case U'±': return {'g', true};
        case U'≤': return {'y', true};
        case U'≥': return {'z', true};
        case U'π': return {'{', true};
        case U'·': case U'∙': return {'~', true};
        case U'█': case U'■': return {'#', false};
        case U'▄': return {'_', false};
        case U'▀': return {'"', false};
        case U'▌': case U'▐': return {'|', false};
        case U'↑': case U'▲': return {'^', false};
        case U'↓': case U'▼': return {'v', false};
        case U'→': case U'►': return {'>', false};
        case U'←': case U'◄': return {'<', false};
        case U'↕': return {'|', false};
        case U'↔': return {'-', false};
        case U'•': case U'☼': case U'○': case U'◘': case U'◙': return {'*', false};
        case U'√': return {'v', false};
        case U'÷': return {'/', false};
        case U'≈': return {'~', false};
        case U'≡': return {'=', false};
        case U'¬': return {'-', false};
        case U'ß': return {'B', false};
        case U'µ': return {'u', false};
        case U'Ç': return {'C', false};
        case U'ç': return {'c', false};
        case U'ü': case U'ú': case U'ù': case U'û': return {'u', false};
        case U'Ü': return {'U', false};
        case U'é': case U'è': case U'ê': case U'ë': return {'e', false};
        case U'É': return {'E', false};
        case U'á': case U'à': case U'â': case U'ä': case U'å': case U'ª': return {'a', false};
        case U'Ä': case U'Å': return {'A', false};
        case U'í': case U'ì': case U'î': case U'ï': return {'i', false};
        case U'ó': case U'ò': case U'ô': case U'ö': case U'º': return {'o', false};
        case U'Ö': return {'O', false};
        case U'ñ': return {'n', false};
        case U'Ñ': return {'N', false};
        case U'ÿ': return {'y', false};
        default: return {'?', false};
    }
}

void appendColour(std::string& out, Colour c, bool background) {
    // Has to be tested before kDirect: the default colour has all bits set, that one included, and
    // would be written as direct white.
    if (c == kDefaultColour) {
        out += background ? "49" : "39";
    } else if (c & kDirect) {
        out += background ? "48;2;" : "38;2;";
        appendNumber(out, int(c >> 16 & 0xFF));
        out += ';';
        appendNumber(out, int(c >> 8 & 0xFF));
        out += ';';
        appendNumber(out, int(c & 0xFF));
    } else if (c < 8) {
        appendNumber(out, int(c) + (background ? 40 : 30));
    } else if (c < 16) {
        // The bright colours have codes of their own: 9 is 91 as foreground and 101 as background.
        appendNumber(out, int(c) - 8 + (background ? 100 : 90));
    } else {
        out += background ? "48;5;" : "38;5;";
        appendNumber(out, int(c & 0xFF));
    }
}

std::string ScreenWriter::start(int columns, int rows) {
    (void)columns;
    (void)rows;
    // Only forgets; the clearing is done by the next update().
    known_ = false;
    // G1 is the line-drawing set; SO and SI switch between it and ASCII.
    return options_.utf8 ? std::string() : std::string("\x1b)0");
}

// SI comes first, in case the last character written was from the line-drawing set. Nothing
// remembered is changed, so a writer used again afterwards needs start().
std::string ScreenWriter::finish() { return "\x0f\x1b[0m\x1b[0 q\x1b[?25h"; }

void ScreenWriter::moveTo(int column, int row, std::string& out) {
    // An unknown column or row is -1, which equals no cell, so neither shortcut is taken and the
    // full position is written.
    if (column == column_ && row == row_) return;
    if (row == row_ && column_ >= 0 && column > column_) {
        // A short gap of cells already right, in the style in effect, costs
        // less written again than a cursor move.
        const int gap = column - column_;
        int bytes = 0;
        // Beyond three cells a move is taken without counting.
        bool fits = gap <= 3;
        for (int x = column_; fits && x < column; ++x) {
            const Cell& c = shown_.at(x, row);
            // The gap's cells must need neither a style change nor a switch of character set, as
            // either would cost more bytes than are counted here.
            fits = sameStyle(c, style_) && styleKnown_ &&
                   (options_.utf8 ? true : narrowGlyph(c.ch).lineDrawing == lineDrawing_);
            bytes += options_.utf8 ? utf8Bytes(c.ch) : 1;
        }
        // The length of the move: ESC [ C for one column, one digit more up to 9, two digits from
        // 10. A single box character in UTF-8 takes 3 bytes, as many as the move, and is written
        // again; two take 6 against 4, so the cursor moves.
        const int moveBytes = gap == 1 ? 3 : gap < 10 ? 4 : 5;
        if (fits && bytes <= moveBytes) {
            for (int x = column_; x < column; ++x) putChar(shown_.at(x, row).ch, out);
        } else {
            out += "\x1b[";
            if (gap > 1) appendNumber(out, gap);
            out += 'C';
        }
        column_ = column;
        return;
    }
    out += "\x1b[";
    // Positions count from 1 and parameters that are 1 can be left out at the end: the top left is
    // ESC [ H, row 4 column 0 is ESC [ 5 H, and row 0 column 5 is ESC [ 1 ; 6 H.
    if (row > 0 || column > 0) appendNumber(out, row + 1);
    if (column > 0) {
        out += ';';
        appendNumber(out, column + 1);
    }
    out += 'H';
    column_ = column;
    row_ = row;
}

void ScreenWriter::setStyle(const Cell& cell, std::string& out) {
    if (styleKnown_ && sameStyle(cell, style_)) return;
    out += "\x1b[";
    // Blink and underline are switched off only by a full reset, which also drops the colours.
    // From underlined red to plain red is therefore ESC [ 0 ; 31 m, with the red said again.
    const bool reset = !styleKnown_ || (style_.blink && !cell.blink) || (style_.underline && !cell.underline);
    bool first = true;
    auto part = [&]() {
        if (!first) out += ';';
        first = false;
    };
    if (reset) {
        part();
        out += '0';
    }
    if (cell.blink && (reset || !style_.blink)) {
        part();
        out += '5';
    }
    if (cell.underline && (reset || !style_.underline)) {
        part();
        out += '4';
    }
    // After a reset the terminal has its default colours, so the comparison is with those and not
    // with the style before.
    if (reset ? cell.fg != kDefaultColour : cell.fg != style_.fg) {
        part();
        appendColour(out, cell.fg, false);
    }
    if (reset ? cell.bg != kDefaultColour : cell.bg != style_.bg) {
        part();
        appendColour(out, cell.bg, true);
    }
    // At least one part has been written by now, because equal styles returned above. An empty
    // list would mean a reset.
    out += 'm';
    style_ = cell;
    styleKnown_ = true;
}

void ScreenWriter::putChar(char32_t c, std::string& out) {
    if (options_.utf8) {
        // The terminal would act on a control character instead of showing it, and its cursor
        // would no longer be where column_ says.
        appendUtf8(out, c < 0x20 || c == 0x7F ? U'?' : c);
        return;
    }
    const NarrowGlyph g = narrowGlyph(c);
    if (g.lineDrawing != lineDrawing_) {
        out += g.lineDrawing ? '\x0e' : '\x0f';
        lineDrawing_ = g.lineDrawing;
    }
    out += g.byte;
}

void ScreenWriter::update(const CellGrid& grid, const Cursor& cursor, std::string& out) {
    if (!known_ || grid.columns != shown_.columns || grid.rows != shown_.rows) {
        // The style is reset before clearing, since many terminals fill erased cells with the
        // background colour in effect. Going home makes the cursor position known, and the blank
        // shown_ below then matches the screen, so blank cells need no writing.
        out += "\x1b[0m\x1b[H\x1b[2J";
        style_ = Cell{};
        styleKnown_ = true;
        shown_.resize(grid.columns, grid.rows);
        column_ = row_ = 0;
        known_ = true;
        // Unknown, which differs from every real value, so visibility is written again, and the
        // shape too when a visible cursor is next written.
        cursorVisible_ = cursorShape_ = -1;
    }
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const Cell& want = grid.at(column, row);
            Cell& have = shown_.at(column, row);
            if (want == have) continue;
            moveTo(column, row, out);
            setStyle(want, out);
            putChar(want.ch, out);
            have = want;
            // Past the last column the terminal waits to wrap: where the
            // cursor is then differs between terminals.
            column_ = column + 1 < grid.columns ? column + 1 : -1;
        }
    }
    // A cursor outside the grid counts as hidden, which keeps moveTo within shown_.
    const bool visible = cursor.visible && cursor.column >= 0 && cursor.row >= 0 && cursor.column < grid.columns &&
                         cursor.row < grid.rows;
    if (visible) {
        // Comes after all cells, as writing them moves the cursor.
        moveTo(cursor.column, cursor.row, out);
        if (options_.cursorShapes && int(cursor.shape) != cursorShape_) {
            // Blinking, as the PC's hardware cursor does.
            out += cursor.shape == CursorShape::Block ? "\x1b[1 q" : "\x1b[3 q";
            cursorShape_ = int(cursor.shape);
        }
        if (cursorVisible_ != 1) out += "\x1b[?25h";
        cursorVisible_ = 1;
    } else if (cursorVisible_ != 0) {
        out += "\x1b[?25l";
        cursorVisible_ = 0;
    }
}

}  // namespace host::terminal
