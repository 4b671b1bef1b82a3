#include "bgi/vga_pen.h"

#include <bit>

#include "machine/ports.h"
#include "machine/vga.h"

namespace bgi {

bool registerPathOnly = false;
uint32_t drawingPageOffset = 0;

namespace {

constexpr uint16_t kGraphicsController = 0x3CE;
constexpr uint16_t kSequencer = 0x3C4;
enum GcRegister { kSetReset = 0, kEnableSetReset = 1, kColourCompare = 2, kDataRotate = 3, kReadMap = 4,
                  kMode = 5, kColourDontCare = 7, kBitMask = 8 };
constexpr int kMapMask = 2;
constexpr uint8_t kFunctionXor = 0x18;
constexpr uint8_t kWriteMode3 = 0x03;
constexpr uint8_t kReadMode1 = 0x08;

// A register write is skipped when the register already holds the value;
// the index register is then put where the write would have left it by
// the caller (indexesAsWritten), so the end state is the same.
void gc(int index, uint8_t value) {
    if (!registerPathOnly && machine::graphicsControllerRegister(index) == value) return;
    machine::outpw(kGraphicsController, static_cast<uint16_t>(index | value << 8));
}

void mapMaskAll() {
    if (!registerPathOnly && machine::sequencerRegister(kMapMask) == 0x0F) return;
    machine::outpw(kSequencer, static_cast<uint16_t>(kMapMask | 0x0F << 8));
}

void indexesAsWritten(uint8_t gcIndex, uint8_t seqIndex) {
    if (machine::inp(kGraphicsController) != gcIndex) machine::outp(kGraphicsController, gcIndex);
    if (machine::inp(kSequencer) != seqIndex) machine::outp(kSequencer, seqIndex);
}

}  // namespace

void restoreVgaDefaults() {
    if (!registerPathOnly) {
        machine::vgaDefaultRegisters();
        return;
    }
    gc(kSetReset, 0);
    gc(kEnableSetReset, 0);
    gc(kColourCompare, 0);
    gc(kDataRotate, 0);
    gc(kReadMap, 0);
    gc(kMode, 0);
    gc(kColourDontCare, 0x0F);
    gc(kBitMask, 0xFF);
    mapMaskAll();
    indexesAsWritten(kBitMask, kMapMask);
}

VgaPen::VgaPen(int colour, Op op) : xor_(op == Op::Xor) {
    if (!registerPathOnly) {
        machine::vgaPenRegisters(static_cast<uint8_t>(colour & 0x0F), xor_ ? kFunctionXor : 0);
        return;
    }
    mapMaskAll();
    gc(kBitMask, 0xFF);
    gc(kDataRotate, xor_ ? kFunctionXor : 0);
    gc(kMode, kWriteMode3);
    setColour(colour);
}

VgaPen::~VgaPen() {
    if (registerPathOnly) {
        flush();
        restoreVgaDefaults();
        return;
    }
    // The bytes still listed and the registers' restore in one machine call.
    if (pendingMask_ != 0) queue();
    machine::vgaPenEnd(list_, listed_);
}

void VgaPen::setColour(int colour) {
    flush();
    gc(kSetReset, static_cast<uint8_t>(colour & 0x0F));
}

void VgaPen::writeByte(uint32_t offset, uint8_t mask) {
    // A whole byte replaced needs no latches; anything else keeps the
    // pixels outside the mask from the latches, so they are loaded first.
    if (reads(mask)) machine::vgaRead(offset);
    machine::vgaWrite(offset, mask);
}

void VgaPen::addSlowly(uint32_t offset, uint8_t mask) {
    if (registerPathOnly) {
        writeByte(offset, mask);
        return;
    }
    writeList();
    add(offset, mask);
}

void VgaPen::writeList() {
    if (listed_ > 0) machine::vgaWriteBytes(list_, listed_);
    listed_ = 0;
}

void VgaPen::flush() {
    if (pendingMask_ != 0) queue();
    writeList();
}

void VgaPen::line(int x, int y, int dx, int dy, int sx, int sy) {
    if (!registerPathOnly) {
        // The machine walks it; what is listed goes first, and the byte
        // being built passes through the walk.
        writeList();
        machine::vgaPenLine(byteOffset(x, y), static_cast<uint8_t>(0x80 >> (x & 7)), dx, dy, sx,
                            sy * kBytesPerRow, xor_, pendingOffset_, pendingMask_);
        return;
    }
    lineFrom(x, y, dx, dy, sx, sy, {dx - dy, dx, dy});
}

void VgaPen::lineFrom(int x, int y, int dx, int dy, int sx, int sy, machine::WalkState at) {
    if (!registerPathOnly) {
        writeList();
        machine::vgaPenLineFrom(byteOffset(x, y), static_cast<uint8_t>(0x80 >> (x & 7)), dx, dy, sx,
                                sy * kBytesPerRow, at, xor_, pendingOffset_, pendingMask_);
        return;
    }
    for (int err = at.err, across = at.across, down = at.down;;) {
        pixel(x, y);
        if (across == 0 && down == 0) return;
        const int e2 = 2 * err;
        if (e2 > -dy) err -= dy, x += sx, --across;
        if (e2 < dx) err += dx, y += sy, --down;
    }
}

void VgaPen::solidLine(int colour, Op op, int x, int y, int dx, int dy, int sx, int sy) {
    if (registerPathOnly) {
        VgaPen(colour, op).line(x, y, dx, dy, sx, sy);
        return;
    }
    machine::vgaPenSolidLine(static_cast<uint8_t>(colour & 0x0F), op == Op::Xor ? kFunctionXor : 0, byteOffset(x, y),
                             static_cast<uint8_t>(0x80 >> (x & 7)), dx, dy, sx, sy * kBytesPerRow);
}

void VgaPen::walks(const machine::PenWalk* walks, int count) {
    if (registerPathOnly) {
        for (int i = 0; i < count; ++i) {
            const machine::PenWalk& w = walks[i];
            const int offset = static_cast<int>(w.offset - drawingPageOffset);
            const int x = offset % kBytesPerRow * 8 + std::countl_zero(w.bit), y = offset / kBytesPerRow;
            line(x, y, w.dx, w.dy, w.sx, w.rowStep > 0 ? 1 : -1);
        }
        return;
    }
    writeList();
    machine::vgaPenWalks(walks, count, xor_, pendingOffset_, pendingMask_);
}

void VgaPen::row(int y, int from, int to) {
    const uint32_t rowStart = rowOffset(y);
    const int step = from <= to ? 1 : -1;
    for (int x = from;;) {
        // The pixels from x to the end of its byte in the walk's direction,
        // or to `to`.
        const int byteEnd = step > 0 ? (x | 7) : (x & ~7);
        const int end = step > 0 ? (byteEnd < to ? byteEnd : to) : (byteEnd > to ? byteEnd : to);
        const int lo = step > 0 ? x : end, hi = step > 0 ? end : x;
        pixels(rowStart + static_cast<uint32_t>(x >> 3),
               static_cast<uint8_t>((0xFF >> (lo & 7)) & (0xFF << (7 - (hi & 7)))));
        if (end == to) return;
        x = end + step;
    }
}

void VgaPen::column(int x, int from, int to) {
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
    const int step = from <= to ? 1 : -1;
    const int n = (from <= to ? to - from : from - to) + 1;
    auto offsetOf = [&](int y) { return byteOffset(x, y); };
    if (registerPathOnly || n < 4) {
        for (int i = 0, y = from; i < n; ++i, y += step) pixels(offsetOf(y), bit);
        return;
    }
    // The machine's steep walk: one read-modify-write of the four planes
    // a pixel, cheaper than a column block's plane-by-plane passes.
    line(x, from, 0, n - 1, 1, step);
}

// A span within one byte joins the list; a longer one goes to the machine
// whole once the list before it is written.
void VgaPen::span(int y, int x0, int x1, uint8_t pattern) {
    if (x1 < x0 || pattern == 0) return;
    if (pendingMask_ != 0) queue();
    const uint32_t row = rowOffset(y);
    const int first = x0 >> 3, last = x1 >> 3;
    const uint8_t leftMask = static_cast<uint8_t>(0xFF >> (x0 & 7));
    const uint8_t rightMask = static_cast<uint8_t>(0xFF << (7 - (x1 & 7)));
    if (first == last) {
        if (uint8_t m = leftMask & rightMask & pattern) add(row + first, m);
        return;
    }
    if (!registerPathOnly) {
        // The machine writes the whole span at once, after the list.
        writeList();
        machine::vgaPenSpan(row + first, leftMask & pattern, last - first - 1, pattern, rightMask & pattern, xor_);
        return;
    }
    if (uint8_t m = leftMask & pattern) add(row + first, m);
    for (int b = first + 1; b < last; ++b) writeByte(row + b, pattern);
    if (uint8_t m = rightMask & pattern) add(row + last, m);
}

void VgaPen::block(int top, int bottom, int x0, int x1, const uint8_t* rowPatterns) {
    if (x1 < x0 || bottom < top) return;
    auto patternOf = [&](int y) { return rowPatterns ? rowPatterns[y & 7] : uint8_t{0xFF}; };
    if (registerPathOnly || bottom - top < 2) {
        for (int y = top; y <= bottom; ++y) span(y, x0, x1, patternOf(y));
        return;
    }
    flush();
    // Every byte of the block is written once, and what a write makes of a
    // byte depends only on that byte (read first) or on nothing (a whole
    // byte replaced), so the rows may go in any order but for the latches,
    // which the last read loads.  So the last row that reads goes last, as
    // span() writes it, and the others before it as blocks of rows with
    // the same pattern (every row, or every eighth): middle bytes, then the
    // edge columns.
    const int first = x0 >> 3, last = x1 >> 3;
    const uint8_t leftMask = static_cast<uint8_t>(0xFF >> (x0 & 7));
    const uint8_t rightMask = static_cast<uint8_t>(0xFF << (7 - (x1 & 7)));
    const uint8_t edgeMask = first == last ? leftMask & rightMask : 0;
    auto rowReads = [&](uint8_t pattern) {
        if (pattern == 0) return false;
        if (first == last) return (edgeMask & pattern) != 0 && reads(edgeMask & pattern);
        return ((leftMask & pattern) && reads(leftMask & pattern)) || (last - first > 1 && reads(pattern)) ||
               ((rightMask & pattern) && reads(rightMask & pattern));
    };
    int lastReading = bottom;
    while (lastReading >= top && !rowReads(patternOf(lastReading))) --lastReading;

    auto rows = [&](int from, int to) {
        const int step = rowPatterns ? 8 : 1;
        for (int phase = 0; phase < step && from + phase <= to; ++phase) {
            const int y0 = from + phase;
            const int count = (to - y0) / step + 1;
            const uint8_t pattern = patternOf(y0);
            if (pattern == 0) continue;
            const uint32_t row = rowOffset(y0);
            const int stride = step * kBytesPerRow;
            if (step == 1 && first == 0 && last == kBytesPerRow - 1 && leftMask == 0xFF && rightMask == 0xFF) {
                // Whole rows are one stretch of memory.
                machine::vgaWriteBlock(row, kBytesPerRow * count, 1, kBytesPerRow * count, pattern, reads(pattern));
                continue;
            }
            if (first == last) {
                if (uint8_t m = edgeMask & pattern) machine::vgaWriteBlock(row + first, 1, count, stride, m, reads(m));
                continue;
            }
            if (last - first > 1)
                machine::vgaWriteBlock(row + first + 1, last - first - 1, count, stride, pattern, reads(pattern));
            if (uint8_t m = leftMask & pattern) machine::vgaWriteBlock(row + first, 1, count, stride, m, reads(m));
            if (uint8_t m = rightMask & pattern) machine::vgaWriteBlock(row + last, 1, count, stride, m, reads(m));
        }
    };
    if (lastReading < top) {
        rows(top, bottom);
        return;
    }
    if (lastReading > top) rows(top, lastReading - 1);
    if (lastReading < bottom) rows(lastReading + 1, bottom);
    span(lastReading, x0, x1, patternOf(lastReading));
}

ColourMatcher::ColourMatcher(int colour) {
    gc(kColourCompare, static_cast<uint8_t>(colour & 0x0F));
    gc(kColourDontCare, 0x0F);
    gc(kMode, kReadMode1);
}

ColourMatcher::~ColourMatcher() { restoreVgaDefaults(); }

uint8_t ColourMatcher::matches(uint32_t offset) const { return machine::vgaRead(drawingPageOffset + offset); }

int readPixel(int x, int y) {
    const uint32_t offset = byteOffset(x, y);
    const int bit = 7 - (x & 7);
    if (!registerPathOnly) return machine::vgaPixelColour(offset, bit);
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane) {
        gc(kReadMap, static_cast<uint8_t>(plane));
        colour |= ((machine::vgaRead(offset) >> bit) & 1) << plane;
    }
    gc(kReadMap, 0);  // always written: it holds 3 now
    return colour;
}

}  // namespace bgi
