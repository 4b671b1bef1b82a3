// Pixels and spans written through the VGA graphics controller.
//
// A pen puts the controller into write mode 3 with the colour in the
// set/reset register: each byte written then selects, by its bits, the
// pixels that take the colour, so spans go a byte at a time and single
// pixels need no register change.  Destroying the pen puts the registers
// back to the state the rest of the program relies on (write mode 0,
// function 0, set/reset off, bit mask FFh, colour don't care 0Fh, map
// mask 0Fh).
//
// The pen keeps its byte writes in a list and hands the list to the
// machine at once, and hands it whole rows of bytes as blocks; registers
// that already hold their value are not written again.  With
// registerPathOnly set (tests only) every byte and every register goes
// through the ports and vgaRead/vgaWrite one by one instead; both ways
// leave the same planes, latches and registers.
#pragma once
#include <cstdint>

#include "machine/vga_runs.h"

namespace bgi {

constexpr int kBytesPerRow = 80;

extern bool registerPathOnly;

// Offset in every plane of the page that drawing goes to (setactivepage);
// every offset below is taken from its start.
extern uint32_t drawingPageOffset;
inline void setDrawingPage(uint32_t offset) { drawingPageOffset = offset; }
inline uint32_t drawingPage() { return drawingPageOffset; }
// Where row y, and the byte of pixel (x, y), of the page drawn on start.
inline uint32_t rowOffset(int y) { return drawingPageOffset + static_cast<uint32_t>(y * kBytesPerRow); }
inline uint32_t byteOffset(int x, int y) { return rowOffset(y) + static_cast<uint32_t>(x >> 3); }

class VgaPen {
public:
    enum class Op { Replace, Xor };
    explicit VgaPen(int colour, Op op = Op::Replace);
    ~VgaPen();
    VgaPen(const VgaPen&) = delete;
    VgaPen& operator=(const VgaPen&) = delete;

    void setColour(int colour);
    // Screen coordinates, already clipped.  Pixels next to each other in one
    // byte are written together.
    void pixel(int x, int y) {
        pixels(byteOffset(x, y), static_cast<uint8_t>(0x80 >> (x & 7)));
    }
    // The pixels `mask` of byte `offset` (y * 80 + x / 8), as pixel() does
    // them one by one.
    void pixels(uint32_t offset, uint8_t mask) {
        if (pendingMask_ != 0 && offset != pendingOffset_) queue();
        pendingOffset_ = offset;
        pendingMask_ |= mask;
    }
    // The solid line's walk from (x, y): pixel() for each pixel of the
    // walk of err = dx - dy, x stepping by sx and y by sy until dx columns
    // and dy rows are done.  All of it must lie on the screen.
    void line(int x, int y, int dx, int dy, int sx, int sy);
    // A pen of `colour` drawing one such line and nothing else, in one
    // machine call.
    static void solidLine(int colour, Op op, int x, int y, int dx, int dy, int sx, int sy);
    // line() entered at a pixel within its walk: from (x, y), where the
    // walk stands at `at`, to the end that `at` counts.
    void lineFrom(int x, int y, int dx, int dy, int sx, int sy, machine::WalkState at);
    // line() for each walk in turn, in one machine call.
    void walks(const machine::PenWalk* walks, int count);
    // pixel(x, y) for x = from, from +- 1, ..., to, and pixel(x, y) for
    // y = from .. to either way: the same, a byte at a time.
    void row(int y, int from, int to);
    // row(y, x0, x1) for x0 <= x1, inline for the short runs of curves.
    void run(int y, int x0, int x1) {
        const uint32_t start = rowOffset(y);
        const int first = x0 >> 3, last = x1 >> 3;
        const uint8_t left = static_cast<uint8_t>(0xFF >> (x0 & 7)), right = static_cast<uint8_t>(0xFF << (7 - (x1 & 7)));
        if (first == last) {
            pixels(start + static_cast<uint32_t>(first), left & right);
            return;
        }
        pixels(start + static_cast<uint32_t>(first), left);
        for (int b = first + 1; b < last; ++b) pixels(start + static_cast<uint32_t>(b), 0xFF);
        pixels(start + static_cast<uint32_t>(last), right);
    }
    void column(int x, int from, int to);
    // Pixels x0..x1 of row y whose bit is set in `pattern` (bit 7 is the
    // leftmost pixel of a byte, so the pattern is aligned to the screen).
    void span(int y, int x0, int x1, uint8_t pattern = 0xFF);
    // span(y, x0, x1, rowPatterns[y & 7]) for y = top..bottom, or with 0xFF
    // for every row when rowPatterns is null.
    void block(int top, int bottom, int x0, int x1, const uint8_t* rowPatterns);

private:
    void queue() {
        add(pendingOffset_, pendingMask_);
        pendingMask_ = 0;
    }
    void add(uint32_t offset, uint8_t mask) {
        if (registerPathOnly || listed_ == kListSize) {
            addSlowly(offset, mask);
            return;
        }
        list_[listed_++] = {offset, mask, reads(mask)};
    }
    void addSlowly(uint32_t offset, uint8_t mask);
    void writeList();

    void flush();
    void writeByte(uint32_t offset, uint8_t mask);
    bool reads(uint8_t mask) const { return mask != 0xFF || xor_; }

    bool xor_;
    uint32_t pendingOffset_ = 0;
    uint8_t pendingMask_ = 0;
    static constexpr int kListSize = 128;
    machine::VgaByteWrite list_[kListSize];
    int listed_ = 0;
};

// Finds the pixels of one colour a byte at a time, through read mode 1
// and the colour compare register.
class ColourMatcher {
public:
    explicit ColourMatcher(int colour);
    ~ColourMatcher();
    ColourMatcher(const ColourMatcher&) = delete;
    ColourMatcher& operator=(const ColourMatcher&) = delete;
    // Bit 7 - (x & 7) set where pixel x of the byte has the colour.
    uint8_t matches(uint32_t offset) const;
};

// Colour of a screen pixel, read plane by plane through read map select.
int readPixel(int x, int y);

// Puts every register a kernel routine may touch back to its default.
void restoreVgaDefaults();

}  // namespace bgi
