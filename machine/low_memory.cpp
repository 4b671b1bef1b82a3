// Real-mode memory that programs peek and poke: the interrupt table and the
// BIOS data area (0000:0000 .. 0040:00FF), and the text video memory
// windows at B000h and B800h.  Other addresses read 0 and ignore writes.
#include <cstring>

#include "machine/bios.h"
#include "machine/video_state.h"

namespace machine {
namespace detail {
uint8_t lowMemory[kLowMemorySize];
}  // namespace detail

namespace {

uint8_t* byteAt(uint16_t segment, uint16_t offset) {
    uint32_t linear = (static_cast<uint32_t>(segment) << 4) + offset;
    if (linear < detail::kLowMemorySize) return &detail::lowMemory[linear];
    if (linear >= 0xB0000 && linear < 0xC0000)
        return reinterpret_cast<uint8_t*>(detail::vga.text) + (linear & 0x7FFF);
    return nullptr;
}

}  // namespace

uint8_t peekb(uint16_t segment, uint16_t offset) {
    const uint8_t* p = byteAt(segment, offset);
    return p ? *p : 0;
}

void pokeb(uint16_t segment, uint16_t offset, uint8_t value) {
    if (uint8_t* p = byteAt(segment, offset)) *p = value;
}

uint16_t peek(uint16_t segment, uint16_t offset) {
    return static_cast<uint16_t>(peekb(segment, offset) | peekb(segment, static_cast<uint16_t>(offset + 1)) << 8);
}

void poke(uint16_t segment, uint16_t offset, uint16_t value) {
    pokeb(segment, offset, static_cast<uint8_t>(value));
    pokeb(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

}  // namespace machine
