// Planar graphics memory behind the graphics controller and the sequencer's
// map mask.  Registers are decoded into 32-bit words (one byte per plane)
// when they are written, so a memory access is a few word operations.
#include <cstring>

#include "machine/detail.h"
#include "machine/video_state.h"

namespace machine {
namespace detail {

VgaState vga;

namespace {

// FFh in byte p when bit p of the nibble is set.
constexpr uint32_t expandNibble(unsigned nibble) {
    uint32_t out = 0;
    for (int p = 0; p < 4; ++p)
        if (nibble & (1u << p)) out |= 0xFFu << (8 * p);
    return out;
}

constexpr uint32_t kSpread = 0x01010101u;

constexpr struct NibbleTable {
    uint32_t word[16];
    constexpr NibbleTable() : word{} {
        for (unsigned n = 0; n < 16; ++n) word[n] = expandNibble(n);
    }
} kNibble;

inline uint8_t rotateRight(uint8_t v, unsigned count) {
    return static_cast<uint8_t>((v >> count) | (v << ((8 - count) & 7)));
}

}  // namespace

void decodeGraphicsControllerRegister(int index) {
    const uint8_t v = vga.gc[index];
    switch (index) {
    case 0: vga.setReset = kNibble.word[v & 0x0F]; break;
    case 1: vga.enableSetReset = kNibble.word[v & 0x0F]; break;
    case 2: vga.colourCompare = kNibble.word[v & 0x0F]; break;
    case 3:
        vga.rotate = v & 0x07;
        vga.function = (v >> 3) & 0x03;
        break;
    case 4: vga.readMap = v & 0x03; break;
    case 5:
        vga.writeMode = v & 0x03;
        vga.readMode1 = (v & 0x08) != 0;
        break;
    case 7: vga.colourCare = kNibble.word[v & 0x0F]; break;
    case 8: vga.bitMask = v * kSpread; break;
    default: break;
    }
}

void decodeVgaRegisters() {
    for (int i = 0; i < 9; ++i) decodeGraphicsControllerRegister(i);
    vga.mapMask = vga.seq[2] & 0x0F;
}

void resetVgaRegisters() {
    std::memset(vga.gc, 0, sizeof vga.gc);
    vga.gc[7] = 0x0F;
    vga.gc[8] = 0xFF;
    vga.gcIndex = 0;
    std::memset(vga.seq, 0, sizeof vga.seq);
    vga.seq[0] = 0x03;
    vga.seq[2] = 0x0F;
    vga.seq[4] = 0x06;
    vga.seqIndex = 0;
    vga.latch = 0;
    decodeVgaRegisters();
}

}  // namespace detail

using detail::vga;

uint8_t vgaRead(uint32_t offset) {
    offset &= 0xFFFF;
    uint32_t latch = vga.planes[0][offset] | vga.planes[1][offset] << 8 | vga.planes[2][offset] << 16 |
                     static_cast<uint32_t>(vga.planes[3][offset]) << 24;
    vga.latch = latch;
    if (!vga.readMode1) return static_cast<uint8_t>(latch >> (8 * vga.readMap));
    // Read mode 1: a bit is 1 where every plane taking part matches the
    // colour compare register.
    uint32_t mismatch = (latch ^ vga.colourCompare) & vga.colourCare;
    mismatch |= mismatch >> 16;
    mismatch |= mismatch >> 8;
    return static_cast<uint8_t>(~mismatch);
}

void vgaWrite(uint32_t offset, uint8_t value) {
    offset &= 0xFFFF;
    vga.frameChanged = true;
    detail::markPlaneByteChanged(offset);
    const uint32_t latch = vga.latch;
    uint32_t data = latch;  // write mode 1: the latches go to memory untouched
    if (vga.writeMode != 1) {
        uint32_t mask = vga.bitMask;
        if (vga.writeMode == 0) {
            uint32_t rotated = detail::rotateRight(value, vga.rotate) * detail::kSpread;
            data = (rotated & ~vga.enableSetReset) | (vga.setReset & vga.enableSetReset);
        } else if (vga.writeMode == 2) {
            data = detail::kNibble.word[value & 0x0F];
        } else {  // 3: the rotated value, ANDed with the bit mask, selects pixels of the set/reset colour
            mask &= detail::rotateRight(value, vga.rotate) * detail::kSpread;
            data = vga.setReset;
        }
        switch (vga.function) {
        case 1: data &= latch; break;
        case 2: data |= latch; break;
        case 3: data ^= latch; break;
        default: break;
        }
        data = (data & mask) | (latch & ~mask);
    }
    const uint8_t planes = vga.mapMask;
    if (planes & 1) vga.planes[0][offset] = static_cast<uint8_t>(data);
    if (planes & 2) vga.planes[1][offset] = static_cast<uint8_t>(data >> 8);
    if (planes & 4) vga.planes[2][offset] = static_cast<uint8_t>(data >> 16);
    if (planes & 8) vga.planes[3][offset] = static_cast<uint8_t>(data >> 24);
}

uint8_t* vgaPlane(int plane) { return vga.planes[plane & 3]; }

uint8_t graphicsControllerRegister(int index) { return index >= 0 && index < 9 ? vga.gc[index] : 0xFF; }

uint8_t sequencerRegister(int index) { return index >= 0 && index < 5 ? vga.seq[index] : 0xFF; }

uint8_t vgaLatch(int plane) { return static_cast<uint8_t>(vga.latch >> (8 * (plane & 3))); }

uint16_t* textMemory() { return vga.text; }

}  // namespace machine
