// Turning what the monitor shows into pixels: text memory through the ROM
// font of the mode with the hardware cursor, or the four planes.
#include <cstring>

#include "machine/bios.h"
#include "machine/detail.h"
#include "machine/palette_internal.h"
#include "machine/video_state.h"

namespace machine {

namespace {

// Monochrome attributes show in these fixed colours.
constexpr uint32_t kPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Byte i (pixel i from the left) of entry v is bit 7 - i of v.
constexpr struct BitSpread {
    uint64_t bytes[256];
    constexpr BitSpread() : bytes{} {
        for (int v = 0; v < 256; ++v)
            for (int i = 0; i < 8; ++i)
                if (v & (0x80 >> i)) bytes[v] |= uint64_t{1} << (8 * i);
    }
} kSpread;

// The text screen as the monitor last showed it, to notice direct writes.
uint16_t shownText[detail::kTextCells];

// Pixel values through the palette, as the monitor shows them now.
struct Colours {
    uint32_t of[16];
    Colours() {
        for (int i = 0; i < 16; ++i) of[i] = paletteColour(i);
    }
};

void renderPlanes(Frame& frame) {
    const auto& v = detail::vga;
    const uint32_t start = static_cast<uint32_t>(detail::displayStart());
    uint32_t* out = frame.pixels.data();
    const Colours colours;
    for (int y = 0; y < frame.height; ++y) {
        uint32_t offset = start + static_cast<uint32_t>(y) * detail::kColumns;
        for (int xb = 0; xb < detail::kColumns; ++xb, ++offset) {
            uint32_t o = offset & (detail::kPlaneSize - 1);
            uint64_t index = kSpread.bytes[v.planes[0][o]] | kSpread.bytes[v.planes[1][o]] << 1 |
                             kSpread.bytes[v.planes[2][o]] << 2 | kSpread.bytes[v.planes[3][o]] << 3;
            for (int i = 0; i < 8; ++i) *out++ = colours.of[(index >> (8 * i)) & 0x0F];
        }
    }
}

struct CellColours {
    uint32_t fg, bg;
    bool underline;
};

// Monochrome attributes: reverse (x111 0000 pattern 70h), invisible (no
// foreground and background bits), otherwise normal or bright, underlined
// when the foreground is 1.  Bit 7 is a bright background, as in colour.
CellColours monochromeColours(uint8_t a) {
    const uint32_t black = kPalette[0], normal = kPalette[7], bright = kPalette[15];
    if ((a & 0x77) == 0x70) return {black, (a & 0x80) ? bright : normal, false};
    if ((a & 0x77) == 0x00) return {black, black, false};
    return {(a & 0x08) ? bright : normal, black, (a & 0x07) == 0x01};
}

void renderText(Frame& frame) {
    const int h = detail::bios.cellHeight;
    const int rows = detail::bios.rows;
    const bool mono = detail::bios.mode == 7;
    const uint8_t* font = romFont(h);
    const int start = detail::displayStart();

    // Cursor: scan lines start..end of its cell; bit 5 of the start line
    // turns it off, as does start > end on a VGA (other cards wrap round).
    const uint8_t startLine = detail::vga.crtc[0x0A], endLine = detail::vga.crtc[0x0B] & 0x1F;
    bool cursorOn = !(startLine & 0x20);
    uint32_t cursorLines = 0;  // bit y: scan line y shows the cursor
    if (cursorOn) {
        int s = startLine & 0x1F, e = endLine;
        for (int y = 0; y < h; ++y) {
            bool in = s <= e ? (y >= s && y <= e)
                             : detail::bios.adapter != Adapter::VGA && (y >= s || y <= e);
            if (in) cursorLines |= 1u << y;
        }
    }
    const int cursorCell = detail::cursorOffset() - start;
    const Colours colours;
    const uint8_t background = detail::blinkEnabled() ? 0x07 : 0x0F;

    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < detail::kColumns; ++col) {
            const int cellIndex = row * detail::kColumns + col;
            const uint16_t cell = detail::vga.text[(start + cellIndex) & (detail::kTextCells - 1)];
            const uint8_t ch = cell & 0xFF, attr = cell >> 8;
            CellColours c = mono ? monochromeColours(attr)
                                 : CellColours{colours.of[attr & 0x0F], colours.of[(attr >> 4) & background], false};
            const uint8_t* glyph = font + ch * h;
            const bool cursorHere = cellIndex == cursorCell;
            uint32_t* out = frame.pixels.data() + static_cast<size_t>(row) * h * 640 + col * 8;
            for (int y = 0; y < h; ++y, out += 640) {
                uint8_t bits = glyph[y];
                if (c.underline && y == h - 1) bits = 0xFF;
                if (cursorHere && (cursorLines >> y & 1)) bits = 0xFF;
                for (int i = 0; i < 8; ++i) out[i] = (bits & (0x80 >> i)) ? c.fg : c.bg;
            }
        }
    }
}

}  // namespace

void renderFrame(Frame& frame) {
    frame.width = 640;
    frame.height = detail::frameHeight();
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
    if (detail::bios.graphics) renderPlanes(frame);
    else renderText(frame);
}

// Stand-in until the changed-line tracking lands: the whole frame is new.
void markAllLinesChanged() { detail::markFrameChanged(); }

bool takeFrameChanged() {
    bool changed = detail::vga.frameChanged;
    detail::vga.frameChanged = false;
    if (!detail::bios.graphics) {
        // Text memory is written directly, so compare what is on the screen.
        const int start = detail::displayStart();
        const int cells = detail::bios.rows * detail::kColumns;
        for (int i = 0; i < cells; ++i) {
            int index = (start + i) & (detail::kTextCells - 1);
            if (shownText[index] != detail::vga.text[index]) {
                shownText[index] = detail::vga.text[index];
                changed = true;
            }
        }
    }
    return changed;
}

namespace detail {
void markFrameChanged() { vga.frameChanged = true; }
}  // namespace detail

}  // namespace machine
