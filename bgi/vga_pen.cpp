#include "bgi/vga_pen.h"

#include "machine/ports.h"
#include "machine/vga.h"

namespace bgi {

namespace {

constexpr uint16_t kGraphicsController = 0x3CE;
constexpr uint16_t kSequencer = 0x3C4;
enum GcRegister { kSetReset = 0, kEnableSetReset = 1, kColourCompare = 2, kDataRotate = 3, kReadMap = 4,
                  kMode = 5, kColourDontCare = 7, kBitMask = 8 };
constexpr int kMapMask = 2;
constexpr uint8_t kFunctionXor = 0x18;
constexpr uint8_t kWriteMode3 = 0x03;
constexpr uint8_t kReadMode1 = 0x08;

void gc(int index, uint8_t value) { machine::outpw(kGraphicsController, static_cast<uint16_t>(index | value << 8)); }

uint32_t pageOffset = 0;

}  // namespace

void setDrawingPage(uint32_t offset) { pageOffset = offset; }
uint32_t drawingPage() { return pageOffset; }

void restoreVgaDefaults() {
    gc(kSetReset, 0);
    gc(kEnableSetReset, 0);
    gc(kColourCompare, 0);
    gc(kDataRotate, 0);
    gc(kReadMap, 0);
    gc(kMode, 0);
    gc(kColourDontCare, 0x0F);
    gc(kBitMask, 0xFF);
    machine::outpw(kSequencer, static_cast<uint16_t>(kMapMask | 0x0F << 8));
}

VgaPen::VgaPen(int colour, Op op) : xor_(op == Op::Xor) {
    machine::outpw(kSequencer, static_cast<uint16_t>(kMapMask | 0x0F << 8));
    gc(kBitMask, 0xFF);
    gc(kDataRotate, xor_ ? kFunctionXor : 0);
    gc(kMode, kWriteMode3);
    setColour(colour);
}

VgaPen::~VgaPen() {
    flush();
    restoreVgaDefaults();
}

void VgaPen::setColour(int colour) {
    flush();
    gc(kSetReset, static_cast<uint8_t>(colour & 0x0F));
}

void VgaPen::writeByte(uint32_t offset, uint8_t mask) {
    // A whole byte replaced needs no latches; anything else keeps the
    // pixels outside the mask from the latches, so they are loaded first.
    if (mask != 0xFF || xor_) machine::vgaRead(offset);
    machine::vgaWrite(offset, mask);
}

void VgaPen::flush() {
    if (pendingMask_ != 0) writeByte(pendingOffset_, pendingMask_);
    pendingMask_ = 0;
}

void VgaPen::pixel(int x, int y) {
    const uint32_t offset = pageOffset + static_cast<uint32_t>(y * kBytesPerRow + (x >> 3));
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
    if (pendingMask_ != 0 && offset != pendingOffset_) flush();
    pendingOffset_ = offset;
    pendingMask_ |= bit;
}

void VgaPen::span(int y, int x0, int x1, uint8_t pattern) {
    if (x1 < x0 || pattern == 0) return;
    flush();
    const uint32_t row = pageOffset + static_cast<uint32_t>(y * kBytesPerRow);
    const int first = x0 >> 3, last = x1 >> 3;
    const uint8_t leftMask = static_cast<uint8_t>(0xFF >> (x0 & 7));
    const uint8_t rightMask = static_cast<uint8_t>(0xFF << (7 - (x1 & 7)));
    if (first == last) {
        if (uint8_t m = leftMask & rightMask & pattern) writeByte(row + first, m);
        return;
    }
    if (uint8_t m = leftMask & pattern) writeByte(row + first, m);
    for (int b = first + 1; b < last; ++b) writeByte(row + b, pattern);
    if (uint8_t m = rightMask & pattern) writeByte(row + last, m);
}

ColourMatcher::ColourMatcher(int colour) {
    gc(kColourCompare, static_cast<uint8_t>(colour & 0x0F));
    gc(kColourDontCare, 0x0F);
    gc(kMode, kReadMode1);
}

ColourMatcher::~ColourMatcher() { restoreVgaDefaults(); }

uint8_t ColourMatcher::matches(uint32_t offset) const { return machine::vgaRead(pageOffset + offset); }

int readPixel(int x, int y) {
    const uint32_t offset = pageOffset + static_cast<uint32_t>(y * kBytesPerRow + (x >> 3));
    const int bit = 7 - (x & 7);
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane) {
        gc(kReadMap, static_cast<uint8_t>(plane));
        colour |= ((machine::vgaRead(offset) >> bit) & 1) << plane;
    }
    gc(kReadMap, 0);
    return colour;
}

}  // namespace bgi
