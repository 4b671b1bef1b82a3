// Drawing the driver's pointer into video memory and putting back what it
// covered: 16x16 AND/XOR masks on the four planes in graphics modes, the
// attribute-inverting cell in text modes.
#include "machine/mouse_pointer.h"

#include <algorithm>
#include <string_view>

#include "machine/detail.h"
#include "machine/vga.h"
#include "machine/video_state.h"

namespace machine::detail {
namespace {

constexpr int kPlanes = 4;
constexpr int kScreenWidth = 640;
constexpr int kBytesPerRow = kScreenWidth / 8;
constexpr int kSize = 16;

// One byte of a plane row that the graphics pointer touches: which pixels
// of it belong to the pointer's square and what they were on each plane.
struct SavedByte {
    uint32_t offset = 0;
    uint8_t mask = 0;
    uint8_t planes[kPlanes] = {};
};

enum class Drawn { None, Graphics, Text };

struct PointerUnder {
    Drawn drawn = Drawn::None;
    // A 16-pixel row spans at most three bytes.
    std::array<SavedByte, kSize * 3> bytes{};
    int byteCount = 0;
    int cell = 0;
    uint16_t cellValue = 0;
};

PointerUnder under;

uint8_t pixelBits(int from, int to) {  // bits of pixels from..to of one byte
    uint8_t bits = 0;
    for (int px = from; px <= to; ++px) bits |= static_cast<uint8_t>(0x80 >> (px & 7));
    return bits;
}

void drawGraphics(int x, int y, const PointerShape& shape) {
    const int height = frameHeight();
    const int left = x - shape.hotX;
    const int top = y - shape.hotY;
    const int firstColumn = std::max(left, 0);
    const int lastColumn = std::min(left + kSize - 1, kScreenWidth - 1);
    under.byteCount = 0;
    under.drawn = Drawn::Graphics;
    if (firstColumn > lastColumn) return;

    uint8_t* planes[kPlanes];
    for (int p = 0; p < kPlanes; ++p) planes[p] = vgaPlane(p);

    for (int row = 0; row < kSize; ++row) {
        const int py = top + row;
        if (py < 0 || py >= height) continue;
        // On the page the monitor shows.
        const uint32_t rowOffset = static_cast<uint32_t>(detail::displayStart() + py * kBytesPerRow);

        for (int b = firstColumn / 8; b <= lastColumn / 8; ++b) {
            SavedByte& s = under.bytes[under.byteCount++];
            s.offset = (rowOffset + static_cast<uint32_t>(b)) & (detail::kPlaneSize - 1);
            s.mask = pixelBits(std::max(firstColumn, b * 8), std::min(lastColumn, b * 8 + 7));
            for (int p = 0; p < kPlanes; ++p) s.planes[p] = planes[p][s.offset];
        }

        const uint16_t andRow = shape.screenMask[row];
        const uint16_t xorRow = shape.cursorMask[row];
        for (int px = firstColumn; px <= lastColumn; ++px) {
            const int bit = 15 - (px - left);
            const bool keep = (andRow >> bit) & 1;
            const bool flip = (xorRow >> bit) & 1;
            const uint32_t offset = (rowOffset + static_cast<uint32_t>(px / 8)) & (detail::kPlaneSize - 1);
            const uint8_t pixel = static_cast<uint8_t>(0x80 >> (px & 7));
            for (int p = 0; p < kPlanes; ++p) {
                uint8_t& byte = planes[p][offset];
                if (!keep) byte &= static_cast<uint8_t>(~pixel);
                if (flip) byte ^= pixel;
            }
        }
    }
}

void eraseGraphics() {
    for (int i = 0; i < under.byteCount; ++i) {
        const SavedByte& s = under.bytes[i];
        for (int p = 0; p < kPlanes; ++p) {
            uint8_t& byte = vgaPlane(p)[s.offset];
            byte = static_cast<uint8_t>((byte & ~s.mask) | (s.planes[p] & s.mask));
        }
    }
}

void drawText(int x, int y, const PointerShape& shape) {
    const int column = x / 8;
    const int row = y / 8;
    if (x < 0 || y < 0 || column >= textColumns() || row >= textRows()) return;
    under.cell = row * textColumns() + column;
    uint16_t& cell = textMemory()[under.cell];
    under.cellValue = cell;
    under.drawn = Drawn::Text;
    cell = static_cast<uint16_t>((cell & shape.textScreenMask) ^ shape.textCursorMask);
}

// Builds a mask row from a picture row: '#' black, 'o' white, '.' clear.
constexpr uint16_t maskRow(std::string_view picture, bool cursorMask) {
    uint16_t bits = 0;
    for (size_t i = 0; i < picture.size() && i < kSize; ++i) {
        const char c = picture[i];
        const bool set = cursorMask ? c == 'o' : c == '.';
        if (set) bits |= static_cast<uint16_t>(0x8000 >> i);
    }
    return bits;
}

constexpr std::string_view kArrow[kSize] = {
    "#...............",
    "##..............",
    "#o#.............",
    "#oo#............",
    "#ooo#...........",
    "#oooo#..........",
    "#ooooo#.........",
    "#oooooo#........",
    "#ooooooo#.......",
    "#oooo####.......",
    "#o##o#..........",
    "##.#oo#.........",
    "#...#o#.........",
    "....#oo#........",
    ".....#o#........",
    ".....##.........",
};

}  // namespace

PointerShape defaultPointerShape() {
    PointerShape shape;
    for (int row = 0; row < kSize; ++row) {
        shape.screenMask[row] = maskRow(kArrow[row], false);
        shape.cursorMask[row] = maskRow(kArrow[row], true);
    }
    return shape;
}

// The pointer's bytes in graphics modes (in order of offset), its cell in
// text modes, which the frame compares by itself.
void pointerChanged() {
    if (under.drawn == Drawn::Graphics) {
        if (under.byteCount > 0) markPlaneBytesChanged(under.bytes[0].offset, under.bytes[under.byteCount - 1].offset);
    } else {
        markFrameChanged();
    }
}

void drawPointer(int x, int y, const PointerShape& shape) {
    erasePointer();
    if (graphicsModeSet())
        drawGraphics(x, y, shape);
    else
        drawText(x, y, shape);
    pointerChanged();
}

void erasePointer() {
    switch (under.drawn) {
    case Drawn::None:
        return;
    case Drawn::Graphics:
        eraseGraphics();
        pointerChanged();
        break;
    case Drawn::Text:
        textMemory()[under.cell] = under.cellValue;
        markFrameChanged();
        break;
    }
    under.drawn = Drawn::None;
    under.byteCount = 0;
}

void forgetPointer() {
    under.drawn = Drawn::None;
    under.byteCount = 0;
}

}  // namespace machine::detail
