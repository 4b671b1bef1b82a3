#include "display/cell_writer.h"

#include <cstring>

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
    if (shadowCells == nullptr || count <= 0) return;
    uint16_t* shown = shadowCells + row * TScreen::screenWidth + column;
    if (!shadowed && std::memcmp(shown, cells, static_cast<size_t>(count) * sizeof *cells) == 0) return;

    const uint16_t shadowAttribute = static_cast<uint16_t>(TView::shadowAttr << 8);
    const int16_t py = static_cast<int16_t>(row * charHeight);
    // The cells to show, and runs of the ones that differ drawn at once.
    constexpr int kChunk = 256;
    uint16_t wanted[kChunk];
    bool pointerChecked = false, hidePointer = false;
    for (int16_t from = 0; from < count; from = static_cast<int16_t>(from + kChunk)) {
        const int n = count - from < kChunk ? count - from : kChunk;
        for (int i = 0; i < n; ++i)
            wanted[i] = shadowed ? static_cast<uint16_t>((cells[from + i] & 0xFF) | shadowAttribute) : cells[from + i];
        for (int i = 0; i < n;) {
            if (shown[from + i] == wanted[i]) {
                ++i;
                continue;
            }
            int end = i + 1;
            while (end < n && shown[from + end] != wanted[end]) ++end;
            if (!pointerChecked) {
                pointerChecked = true;
                hidePointer = pointerNear(column, row, count);
                if (hidePointer) THWMouse::hide();
            }
            drawCells(wanted + i, end - i, static_cast<int16_t>((column + from + i) * charWidth), py);
            std::memcpy(shown + from + i, wanted + i, static_cast<size_t>(end - i) * sizeof *wanted);
            i = end;
        }
    }
    if (hidePointer) THWMouse::show();
}
