// TView::resetCursor: on the text screen the BIOS cursor at the focused
// view's cursor cell, shaped from TScreen::cursorLines; on the graphics
// screen a glyph XORed over that cell.
#include "display/text_cursor.h"

#include "display/graphics_cursor.h"
#include "display/graphics_state.h"
#include "framework/views/cursor_cell.h"
#include "framework/application/screen.h"
#include "framework/views/view.h"
#include "machine/registers.h"

namespace {

void biosCursorShape(ushort shape) {
    machine::REGS r{};
    r.h.ah = 0x01;
    r.x.cx = shape;
    machine::int86(0x10, &r, &r);
}

// Scan lines per character: 8, or what an EGA/VGA reports.
uchar characterHeight() {
    machine::REGS r{};
    r.h.ah = 0x12;
    r.h.bl = 0x10;
    machine::int86(0x10, &r, &r);
    if (r.h.bl == 0x10) return 8;
    machine::REGS f{};
    f.x.ax = 0x1130;
    f.h.bh = 0;
    machine::SREGS s;
    machine::int86x(0x10, &f, &f, &s);
    return f.h.cl;
}

uchar scanLine(uchar percent, uchar height) {
    int product = int(int8_t(percent)) * int(height);
    return uchar(uint16_t(product + 50) / 100);
}

}  // namespace

void hideTextCursor() { biosCursorShape(0x2000); }

void showTextCursor(TPoint cell, bool insert) {
    machine::REGS r{};
    r.h.ah = 0x02;
    r.h.bh = 0;
    r.h.dh = uchar(cell.y);
    r.h.dl = uchar(cell.x);
    machine::int86(0x10, &r, &r);

    ushort shape = TScreen::cursorLines;
    if ((TScreen::screenMode & 0xFF) != TDisplay::smMono) {
        if (shape == 0) {
            hideTextCursor();
            return;
        }
        const uchar height = characterHeight();
        shape = ushort(scanLine(uchar(shape >> 8), height) << 8 | scanLine(uchar(shape), height));
    }
    if (insert) {
        uchar end = uchar(shape);
        if (end == 0) end = 7;
        shape = end;  // start line 0: a block
    }
    biosCursorShape(shape);
}

void TView::resetCursor() {
    TPoint cell;
    const bool insert = (state & sfCursorIns) != 0;
    if (!cursorScreenCell(this, cell)) {
        hideGraphicsCursor();
        hideTextCursor();
    } else if (graphicsOutput != 0) {
        showGraphicsCursor(cell.x, cell.y, insert);
    } else {
        showTextCursor(cell, insert);
    }
}
