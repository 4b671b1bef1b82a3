#include "display/cell_writer.h"

#include "display/glyph.h"
#include "display/graphics_state.h"
#include "framework/tv.h"

namespace {

// The driver draws the pointer into the same memory; hiding it costs two
// driver calls, so it is done only when the pointer could overlap the run.
bool pointerNear(int16_t column, int16_t row, int16_t count) {
    MouseEventType mouse{};
    THWMouse::getEvent(mouse);
    const int pc = mouse.where.x;
    const int pr = mouse.where.y;
    return column - 2 <= pc && pc <= column + count + 1 && row - 2 <= pr && pr <= row + 3;
}

}  // namespace

void writeCells(int16_t column, int16_t row, int16_t count, const uint16_t* cells, uint16_t shadowed) {
    if (shadowCells == nullptr) return;
    const bool hidePointer = pointerNear(column, row, count);
    if (hidePointer) THWMouse::hide();

    const uint16_t shadowAttribute = static_cast<uint16_t>(TView::shadowAttr << 8);
    const int16_t py = static_cast<int16_t>(row * charHeight);
    int16_t px = static_cast<int16_t>(column * charWidth);
    uint16_t* shown = shadowCells + row * TScreen::screenWidth + column;
    for (int16_t i = 0; i < count; ++i, ++shown, px = static_cast<int16_t>(px + charWidth)) {
        const uint16_t cell = shadowed ? static_cast<uint16_t>((cells[i] & 0xFF) | shadowAttribute) : cells[i];
        if (*shown == cell) continue;
        drawCell(cell, px, py);
        *shown = cell;
    }

    if (hidePointer) THWMouse::show();
}
