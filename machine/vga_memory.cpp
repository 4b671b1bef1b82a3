// Planar graphics memory behind the graphics controller and the sequencer's
// map mask.  Registers are decoded into 32-bit words (one byte per plane)
// when they are written, so a memory access is a few word operations.
#include <cstring>

#include "machine/detail.h"
#include "machine/vga_access.h"
#include "machine/video_state.h"

namespace machine {
namespace detail {

VgaState vga;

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
    noteRegisterWrite();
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
    detail::loadLatches(offset);
    const uint32_t latch = vga.latch;
    if (!vga.readMode1) return static_cast<uint8_t>(latch >> (8 * vga.readMap));
    // Read mode 1: a bit is 1 where every plane taking part matches the
    // colour compare register.
    uint32_t mismatch = (latch ^ vga.colourCompare) & vga.colourCare;
    mismatch |= mismatch >> 16;
    mismatch |= mismatch >> 8;
    return static_cast<uint8_t>(~mismatch);
}

void vgaWrite(uint32_t offset, uint8_t value) { detail::writeThroughRegisters(offset & 0xFFFF, value); }

uint8_t* vgaPlane(int plane) { return vga.planes[plane & 3]; }

uint8_t graphicsControllerRegister(int index) { return index >= 0 && index < 9 ? vga.gc[index] : 0xFF; }

uint8_t sequencerRegister(int index) { return index >= 0 && index < 5 ? vga.seq[index] : 0xFF; }

uint8_t vgaLatch(int plane) { return static_cast<uint8_t>(vga.latch >> (8 * (plane & 3))); }

uint16_t* textMemory() { return vga.text; }

}  // namespace machine
