/*
 * Reads the displayed text cells from the live video state at each call, keeping no copy.
 */
#include "machine/shown_text.h"

#include "machine/detail.h"
#include "machine/video_state.h"

namespace machine {

int shownTextRows() { return detail::textRows(); }

int shownTextColumns() { return detail::kColumns; }

uint16_t shownTextCell(int row, int column) {
    const unsigned index = static_cast<unsigned>(detail::displayStart()) +
                           static_cast<unsigned>(row) * detail::kColumns + static_cast<unsigned>(column);
    // The mask wraps correctly only while kTextCells is a power of two.
    return detail::vga.text[index & (detail::kTextCells - 1)];
}

}  // namespace machine
