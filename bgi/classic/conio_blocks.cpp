// gettext, puttext and movetext: rectangles of text cells (character, then
// attribute) of the shown page, in screen coordinates from 1.
#define LUMORA_NO_CLASSIC_MAIN
#define LUMORA_NO_CLASSIC_NAMES
#include <cstring>
#include <vector>

#include "bgi/classic/conio.h"
#include "bgi/classic/classic_window.h"
#include "machine/bios.h"
#include "machine/vga.h"

namespace {

constexpr size_t kTextCells = 16384;  // the 32 KiB of text memory

bool onScreen(int left, int top, int right, int bottom) {
    return left >= 1 && top >= 1 && left <= right && top <= bottom && right <= classic::screenColumns() &&
           bottom <= classic::screenRows();
}

// Column and row count from 1. With 80 columns and the page at offset 0, column 5 of row 2 is cell
// 80 + 4 = 84.
uint16_t* cell(int column, int row) {
    // The BIOS keeps the page's start as a byte offset and a cell is two bytes, so offset 4096
    // becomes cell 2048.
    const size_t start = machine::peek(0x40, 0x4E) / 2u;  // the shown page, in cells
    const size_t index = start + static_cast<size_t>((row - 1) * classic::screenColumns() + column - 1);
    // The index wraps at the end of text memory, so a page that starts near the end still yields a
    // pointer inside it.
    return machine::textMemory() + (index % kTextCells);
}

}  // namespace

// The destination needs two bytes for each cell: a block 10 wide and 3 high fills 60. A rectangle
// not wholly on the screen returns 0 and leaves the buffer untouched.
extern "C" int lumora_gettext(int left, int top, int right, int bottom, void* destination) {
    if (!onScreen(left, top, right, bottom)) return 0;
    auto* out = static_cast<unsigned char*>(destination);
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column) {
            const uint16_t c = *cell(column, row);
            *out++ = static_cast<unsigned char>(c);
            *out++ = static_cast<unsigned char>(c >> 8);
        }
    return 1;
}

extern "C" int puttext(int left, int top, int right, int bottom, const void* source) {
    if (!onScreen(left, top, right, bottom)) return 0;
    const auto* in = static_cast<const unsigned char*>(source);
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column, in += 2)
            *cell(column, row) = static_cast<uint16_t>(in[0] | in[1] << 8);
    // The cells went straight into text memory rather than through the BIOS, so the change has to
    // be reported here.
    machine::markAllLinesChanged();
    return 1;
}

extern "C" int movetext(int left, int top, int right, int bottom, int destLeft, int destTop) {
    const int destRight = destLeft + right - left, destBottom = destTop + bottom - top;
    // Both rectangles are checked before anything is copied, so a failed move changes no cells and
    // the buffer size below is positive.
    if (!onScreen(left, top, right, bottom) || !onScreen(destLeft, destTop, destRight, destBottom)) return 0;
    // Through a copy, so overlapping rectangles move whole.
    std::vector<unsigned char> cells(static_cast<size_t>((right - left + 1) * (bottom - top + 1)) * 2);
    lumora_gettext(left, top, right, bottom, cells.data());
    return puttext(destLeft, destTop, destRight, destBottom, cells.data());
}
