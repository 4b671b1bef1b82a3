/*
 * Turns a count into a percentage and shows it as a bar with a number. setValue stores the count,
 * update derives percent and filledCells from it, and the redraw reads only those two. draw writes
 * cells in text mode and leaves graphics mode to TGraphView::draw, for which paint supplies the
 * picture.
 */
#include "demo/progress_bar.h"

#include <cstdio>

#include "bgi/graphics.h"
#include "display/graphics_state.h"

TProgressBar::TProgressBar(const TRect& bounds, unsigned long total, char fillChar)
    : TGraphView(bounds),
      fillChar(fillChar),
      total(uint32_t(total)),
      textPos(int16_t(size.x / 2 - 3)),
      percentPerCell(100.0 / size.x) {}

// Colour 1 is the owner's fourth colour.
TPalette& TProgressBar::getPalette() const {
    static TPalette palette("\x04", 1);
    return palette;
}

void TProgressBar::update() {
    // Adding 0.5 before the cast rounds to nearest: 2 of 3 gives 67.
    const uint16_t p = uint16_t(double(current) / double(total) * 100.0 + 0.5);
    if (p == percent) return;
    percent = p;
    // The cast drops a part cell: 99 % of 34 cells is 33.66, so 33 are filled.
    filledCells = uint16_t(double(percent) / percentPerCell);
}

void TProgressBar::setValue(unsigned long value) {
    current = uint32_t(value);
    update();
    drawView();
}

void TProgressBar::draw() {
    if (graphicsMode != 0) {
        TGraphView::draw();
        return;
    }
    char number[8];
    std::snprintf(number, sizeof number, "%3d", int(percent));
    const ushort a = getColor(1);
    // Swaps foreground and background: 0x1E becomes 0xE1.
    const ushort inverse = ushort((a & 0x0F) * 16 + a / 16);
    TDrawBuffer b;
    b.moveChar(0, fillChar, a, ushort(size.x));
    b.moveStr(ushort(textPos), number, a);
    b.moveStr(ushort(textPos + 3), " %", a);
    for (ushort i = 0; i < filledCells; ++i) b.putAttribute(i, inverse);
    writeLine(0, 0, short(size.x), 1, b);
}

void TProgressBar::paint() {
    const short left = 0, top = 0;
    const short right = short(size.x * charWidth - 1), bottom = short(size.y * charHeight - 1);
    const ushort a = getColor(1);
    const int fg = a & 0x0F, bg = a / 16;
    const short x = short(left + int32_t(right - left) * percent / 100);

    setfillstyle(SOLID_FILL, fg);
    bar(left, top, x, bottom);
    setfillstyle(SOLID_FILL, bg);
    // Both rectangles include column x and the later one keeps it, so at 0 % nothing of the first
    // remains.
    bar(x, top, right, bottom);

    char text[12];
    std::snprintf(text, sizeof text, "%d %%", int(percent));
    setcolor(15);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(short(right / 2), short(bottom / 2), text);
}
