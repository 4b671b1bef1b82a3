// One graphics memory access through the registers, inline, for vgaRead,
// vgaWrite and the runs of vga_runs.h.  Nothing outside machine/ includes
// this.
#pragma once
#include <cstdint>

#include "machine/video_state.h"

namespace machine::detail {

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

// The four planes' bytes at `offset` (0..FFFFh), plane p in byte p.
inline uint32_t planeWord(uint32_t offset) {
    return vga.planes[0][offset] | vga.planes[1][offset] << 8 | vga.planes[2][offset] << 16 |
           static_cast<uint32_t>(vga.planes[3][offset]) << 24;
}

inline void loadLatches(uint32_t offset) { vga.latch = planeWord(offset); }

// What a write of `value` puts into the planes, given the latches: write
// mode, set/reset, rotate, function select and bit mask.
inline uint32_t writtenWord(uint8_t value, uint32_t latch) {
    if (vga.writeMode == 1) return latch;  // the latches go to memory untouched
    uint32_t mask = vga.bitMask;
    uint32_t data;
    if (vga.writeMode == 0) {
        const uint32_t rotated = rotateRight(value, vga.rotate) * kSpread;
        data = (rotated & ~vga.enableSetReset) | (vga.setReset & vga.enableSetReset);
    } else if (vga.writeMode == 2) {
        data = kNibble.word[value & 0x0F];
    } else {  // 3: the rotated value, ANDed with the bit mask, selects pixels of the set/reset colour
        mask &= rotateRight(value, vga.rotate) * kSpread;
        data = vga.setReset;
    }
    switch (vga.function) {
    case 1: data &= latch; break;
    case 2: data |= latch; break;
    case 3: data ^= latch; break;
    default: break;
    }
    return (data & mask) | (latch & ~mask);
}

// The planes the map mask enables take their byte of `word`.
inline void storePlanes(uint32_t offset, uint32_t word) {
    const uint8_t planes = vga.mapMask;
    if (planes & 1) vga.planes[0][offset] = static_cast<uint8_t>(word);
    if (planes & 2) vga.planes[1][offset] = static_cast<uint8_t>(word >> 8);
    if (planes & 4) vga.planes[2][offset] = static_cast<uint8_t>(word >> 16);
    if (planes & 8) vga.planes[3][offset] = static_cast<uint8_t>(word >> 24);
}

inline void writeThroughRegisters(uint32_t offset, uint8_t value) {
    vga.frameChanged = true;
    markPlaneByteChanged(offset);
    storePlanes(offset, writtenWord(value, vga.latch));
}

}  // namespace machine::detail
