// int 10h function 05h: select the shown page.
#include "machine/display_pages.h"

#include "machine/bios.h"
#include "machine/detail.h"
#include "machine/display_pages_internal.h"
#include "machine/video_bios_internal.h"
#include "machine/video_state.h"

namespace machine {

int displayPageSize() { return peek(0x40, detail::bda::kPageSize); }

int displayPageCount() {
    const int size = displayPageSize();
    if (size <= 0) return 1;
    // Text: the CGA has 16 KiB, the monochrome card 4 KiB, the EGA and VGA
    // 32 KiB at B800h.
    int memory = detail::kTextCells * 2;
    if (detail::bios.graphics) memory = detail::kPlaneSize;
    else if (detail::bios.adapter == Adapter::CGA) memory = 0x4000;
    else if (detail::bios.adapter == Adapter::Mono) memory = 0x1000;
    const int pages = memory / size;
    return pages < 1 ? 1 : pages > 8 ? 8 : pages;
}

namespace detail {

void selectDisplayPage(int page) {
    if (page < 0 || page >= displayPageCount()) return;
    const int start = page * displayPageSize();
    pokeb(0x40, bda::kActivePage, static_cast<uint8_t>(page));
    poke(0x40, bda::kPageStart, static_cast<uint16_t>(start));
    // The CRT controller counts bytes in graphics modes, cells in text modes.
    const int crtcStart = bios.graphics ? start : start / 2;
    vga.crtc[0x0C] = static_cast<uint8_t>(crtcStart >> 8);
    vga.crtc[0x0D] = static_cast<uint8_t>(crtcStart);
    int row, column;
    cursorPosition(page, row, column);
    setCursorPosition(page, row, column);
    markAllLinesChanged();
}

}  // namespace detail
}  // namespace machine
