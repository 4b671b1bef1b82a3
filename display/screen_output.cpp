// The line writer's output step.  On the graphics screen a piece for the
// screen goes to the shadow-cell writer and nothing reaches text memory;
// otherwise copy the cells, give shadowed pieces the shadow attribute, and
// on a CGA store each screen cell only during retrace so that no snow shows.
#include "display/screen_output.h"

#include "display/cell_writer.h"
#include "display/graphics_state.h"
#include "framework/application/screen.h"
#include "framework/views/view.h"
#include "machine/ports.h"

namespace {

// Bit 0 of the CGA status port: 1 while the display is not being drawn.
void waitForRetrace() {
    while ((machine::inp(0x3DA) & 1) != 0) {
    }
    while ((machine::inp(0x3DA) & 1) == 0) {
    }
}

}  // namespace

void writeViewPiece(ushort* buffer, short width, short y, short x1, short x2,
                    const ushort* cells, int shadowCount) {
    if (buffer == TScreen::screenBuffer && graphicsOutput != 0) {
        writeCells(x1, y, short(x2 - x1), cells, ushort(shadowCount > 0));
        return;
    }
    ushort* dest = buffer + y * width + x1;
    const bool snowy = buffer == TScreen::screenBuffer && TScreen::checkSnow;
    for (short i = 0; i < x2 - x1; ++i) {
        ushort cell = cells[i];
        if (shadowCount > 0) cell = ushort((cell & 0x00FF) | (TView::shadowAttr << 8));
        if (snowy) waitForRetrace();
        dest[i] = cell;
    }
}
