// conio's text window and its output, through the video BIOS: the same
// cells whether directvideo is set or not, in text and graphics modes.
#define LUMORA_NO_CLASSIC_MAIN
#define LUMORA_NO_CLASSIC_NAMES
#include "bgi/classic/classic_window.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "bgi/classic/conio.h"
#include "machine/bios.h"
#include "machine/registers.h"

extern "C" {
int directvideo = 1;
int _wscroll = 1;
}

namespace classic {
namespace {

TextWindow window;
// No mode or row count equals -1, so the first textWindow() call always sets the window up.
int windowMode = -1, windowRows = -1;
}  // namespace

int lastMode = C80;

namespace {

int biosMode() { return machine::peekb(0x40, 0x49); }
int activePage() { return machine::peekb(0x40, 0x62); }
// Modes from 0Dh up count as graphics; the text modes, 7 included, lie below.
bool graphicsMode() { return biosMode() >= 0x0D; }

machine::REGS video(machine::REGS r) {
    machine::int86(0x10, &r, &r);
    return r;
}

void scroll(bool up, int lines, int top, int bottom) {
    machine::REGS r{};
    r.h.ah = up ? 0x06 : 0x07;
    r.h.al = static_cast<uint8_t>(lines);
    r.h.bh = graphicsMode() ? 0 : window.attribute;
    r.h.ch = static_cast<uint8_t>(top);
    r.h.cl = static_cast<uint8_t>(window.left);
    r.h.dh = static_cast<uint8_t>(bottom);
    r.h.dl = static_cast<uint8_t>(window.right);
    video(r);
}

// BIOS function 09h writes at the cursor and does not advance it. The cursor is therefore moved to
// the cell first and left there, and callers must put it where they want it afterwards.
void writeCell(int row, int column, char c) {
    setCursor(row, column);
    machine::REGS r{};
    r.h.ah = 0x09;
    r.h.al = static_cast<uint8_t>(c);
    r.h.bh = static_cast<uint8_t>(activePage());
    r.h.bl = window.attribute;
    r.x.cx = 1;
    video(r);
}

}  // namespace

int currentMode() {
    const int mode = biosMode();
    return mode == 3 && screenRows() > 25 ? C4350 : mode;
}

int screenColumns() { return machine::peek(0x40, 0x4A); }
// The BIOS stores the number of the last row, so 24 means 25 rows.
int screenRows() { return machine::peekb(0x40, 0x84) + 1; }

// The check runs at each call because a mode can be set without passing through conio. A change
// resets the bounds but keeps the attribute, which is sampled from the screen just once.
TextWindow& textWindow() {
    static bool everSet = false;
    if (biosMode() != windowMode || screenRows() != windowRows) {
        windowMode = biosMode();
        windowRows = screenRows();
        window.left = window.top = 0;
        window.right = screenColumns() - 1;
        window.bottom = windowRows - 1;
        if (!everSet) {
            // The attribute under the cursor at the first call is "normal".
            everSet = true;
            machine::REGS r{};
            r.h.ah = 0x08;
            r.h.bh = static_cast<uint8_t>(activePage());
            const uint8_t under = graphicsMode() ? 0x07 : video(r).h.ah;
            // Attribute 0 would be black on black, so it is replaced by 07h; graphics modes have
            // no attribute to read and use 07h as well.
            window.attribute = window.normal = under != 0 ? under : 0x07;
        }
    }
    return window;
}

void cursor(int* row, int* column) {
    machine::REGS r{};
    r.h.ah = 0x03;
    r.h.bh = static_cast<uint8_t>(activePage());
    r = video(r);
    *row = r.h.dh;
    *column = r.h.dl;
}

void setCursor(int row, int column) {
    machine::REGS r{};
    r.h.ah = 0x02;
    r.h.bh = static_cast<uint8_t>(activePage());
    r.h.dh = static_cast<uint8_t>(row);
    r.h.dl = static_cast<uint8_t>(column);
    video(r);
}

void putCharacter(char c) {
    TextWindow& w = textWindow();
    int row, column;
    cursor(&row, &column);
    // printf may have left the cursor outside the window.
    row = std::clamp(row, w.top, w.bottom);
    column = std::clamp(column, w.left, w.right);
    switch (c) {
    case '\a': break;  // the bell: the PC speaker is not driven from here
    case '\b':
        if (column > w.left) --column;
        break;
    case '\n': ++row; break;
    case '\r': column = w.left; break;
    default:
        writeCell(row, column, c);
        // The wrap happens as soon as the last column is filled: in a full 80-column window, a
        // character at column 79 leaves the cursor at column 0 of the next row.
        if (++column > w.right) {
            column = w.left;
            ++row;
        }
        break;
    }
    // On a 25-row screen, row 25 is brought back to 24 and the window moves up one line. With
    // _wscroll 0 nothing moves, and later text overwrites the bottom line.
    if (row > w.bottom) {
        row = w.bottom;
        if (_wscroll) scroll(true, 1, w.top, w.bottom);
    }
    setCursor(row, column);
}

}  // namespace classic

using classic::textWindow;

extern "C" void clrscr(void) {
    const classic::TextWindow& w = textWindow();
    // Zero lines asks the BIOS to clear, and only the window is affected.
    classic::scroll(true, 0, w.top, w.bottom);
    classic::setCursor(w.top, w.left);
}

extern "C" void clreol(void) {
    const classic::TextWindow& w = textWindow();
    int row, column;
    classic::cursor(&row, &column);
    for (int c = column; c <= w.right; ++c) classic::writeCell(row, c, ' ');
    // Each writeCell moved the cursor, so it is put back where the call found it.
    classic::setCursor(row, column);
}

namespace {

// delline and insline: the window's lines from the cursor's down move up
// (the last one blank) or down (the cursor's blank).
void moveLinesFromCursor(bool up) {
    const classic::TextWindow& w = textWindow();
    int row, column;
    classic::cursor(&row, &column);
    if (row < w.top || row > w.bottom) return;
    // Starting the scroll at the cursor's row keeps the window's lines above it in place.
    classic::scroll(up, 1, row, w.bottom);
    classic::setCursor(row, column);
}

}  // namespace

extern "C" void delline(void) { moveLinesFromCursor(true); }
extern "C" void insline(void) { moveLinesFromCursor(false); }

extern "C" void gotoxy(int x, int y) {
    const classic::TextWindow& w = textWindow();
    // Outside the window the call is ignored, as the library did.
    if (x < 1 || y < 1 || w.left + x - 1 > w.right || w.top + y - 1 > w.bottom) return;
    classic::setCursor(w.top + y - 1, w.left + x - 1);
}

extern "C" int wherex(void) {
    int row, column;
    classic::cursor(&row, &column);
    return column - textWindow().left + 1;
}

extern "C" int wherey(void) {
    int row, column;
    classic::cursor(&row, &column);
    return row - textWindow().top + 1;
}

extern "C" void window(int left, int top, int right, int bottom) {
    // Any mode change is taken in here, before the new bounds are stored; otherwise the next
    // textWindow() call would reset them to the whole screen.
    classic::TextWindow& w = textWindow();
    if (left < 1 || top < 1 || left > right || top > bottom || right > classic::screenColumns() ||
        bottom > classic::screenRows())
        return;
    w.left = left - 1;
    w.top = top - 1;
    w.right = right - 1;
    w.bottom = bottom - 1;
    classic::setCursor(w.top, w.left);
}

extern "C" void textcolor(int colour) {
    classic::TextWindow& w = textWindow();
    // Keeps the background (bits 4 to 6) and takes the low four colour bits and BLINK from the
    // argument: 1Fh with colour 14 becomes 1Eh. A colour without BLINK turns blinking off.
    w.attribute = static_cast<uint8_t>((w.attribute & 0x70) | (colour & 0x8F));
}

extern "C" void textbackground(int colour) {
    classic::TextWindow& w = textWindow();
    // Only colours 0 to 7 fit; the foreground and the blink bit stay, so 07h with colour 1 becomes
    // 17h.
    w.attribute = static_cast<uint8_t>((w.attribute & 0x8F) | ((colour & 0x07) << 4));
}

extern "C" void textattr(int attribute) { textWindow().attribute = static_cast<uint8_t>(attribute); }
extern "C" void highvideo(void) { textWindow().attribute |= 0x08; }
extern "C" void lowvideo(void) { textWindow().attribute &= static_cast<uint8_t>(~0x08); }
extern "C" void normvideo(void) { textWindow().attribute = textWindow().normal; }

extern "C" void textmode(int mode) {
    // Read before the BIOS call, since afterwards the old mode can no longer be told.
    const int before = classic::currentMode();
    if (mode == LASTMODE) mode = classic::lastMode;
    int bios;
    switch (mode) {
    case BW40:  // no 40-column modes on this card: the 80-column one of the kind
    case BW80: bios = 2; break;
    case C40:
    case C80:
    case C4350: bios = 3; break;
    case MONO: bios = 7; break;
    default: return;
    }
    machine::REGS r{};
    r.x.ax = static_cast<uint16_t>(bios);
    classic::video(r);
    if (mode == C4350) {
        r = machine::REGS{};
        r.x.ax = 0x1112;  // the 8x8 font: 43 rows on an EGA, 50 on a VGA
        classic::video(r);
    }
    // Recorded only on a real change, so LASTMODE toggles: going from C80 to C4350 stores C80, and
    // textmode(LASTMODE) then returns to C80 and stores C4350.
    if (before != classic::currentMode()) classic::lastMode = before;
    classic::windowMode = -1;  // the whole screen again, even in the same mode
    classic::TextWindow& w = textWindow();
    // textWindow() resets only the bounds here, so the colours are set explicitly.
    w.attribute = w.normal = 0x07;
}

extern "C" void gettextinfo(struct text_info* info) {
    const classic::TextWindow& w = textWindow();
    int row, column;
    classic::cursor(&row, &column);
    info->winleft = static_cast<unsigned char>(w.left + 1);
    info->wintop = static_cast<unsigned char>(w.top + 1);
    info->winright = static_cast<unsigned char>(w.right + 1);
    info->winbottom = static_cast<unsigned char>(w.bottom + 1);
    info->attribute = w.attribute;
    info->normattr = w.normal;
    info->currmode = static_cast<unsigned char>(classic::currentMode());
    info->screenheight = static_cast<unsigned char>(classic::screenRows());
    info->screenwidth = static_cast<unsigned char>(classic::screenColumns());
    info->curx = static_cast<unsigned char>(column - w.left + 1);
    info->cury = static_cast<unsigned char>(row - w.top + 1);
}

extern "C" void _setcursortype(int type) {
    const int height = machine::peekb(0x40, 0x85);
    machine::REGS r{};
    r.h.ah = 0x01;
    switch (type) {
    // Bit 5 of the start line (CH = 20h) hides the cursor.
    case _NOCURSOR: r.x.cx = 0x2000; break;
    case _SOLIDCURSOR: r.h.ch = 0, r.h.cl = static_cast<uint8_t>(height - 1); break;
    default: {
        const int end = height >= 14 ? height - 2 : height - 1;
        r.h.ch = static_cast<uint8_t>(end - 1);
        r.h.cl = static_cast<uint8_t>(end);
        break;
    }
    }
    classic::video(r);
}

extern "C" int putch(int c) {
    classic::putCharacter(static_cast<char>(c));
    return static_cast<unsigned char>(c);
}

// Returns the last character written, or 0 for an empty string.
extern "C" int cputs(const char* text) {
    int last = 0;
    for (; *text; ++text) last = putch(static_cast<unsigned char>(*text));
    return last;
}

extern "C" int cprintf(const char* format, ...) {
    va_list args, again;
    va_start(args, format);
    // The first vsnprintf only measures and uses up `args`, so the second pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return EOF;
    }
    // The extra byte holds the terminator vsnprintf writes; the loop below stops before it.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    for (int i = 0; i < length; ++i) classic::putCharacter(text[static_cast<size_t>(i)]);
    return length;
}
