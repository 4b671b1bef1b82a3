// Real-mode memory that programs peek and poke: conventional memory (the
// interrupt table, the BIOS data area and the rest of the 640 KiB), the
// text video memory windows at B000h and B800h, and what far_pointers.h
// maps.  The ROM areas read as there and ignore writes.
#include <cstring>

#include "machine/bios.h"
#include "machine/far_pointers.h"
#include "machine/video_state.h"

namespace machine {
namespace detail {
uint8_t lowMemory[kLowMemorySize];
}  // namespace detail

namespace {

uint8_t* byteAt(uint16_t segment, uint16_t offset) {
    const uint32_t linear = (static_cast<uint32_t>(segment) << 4) + offset;
    const bool handle = segment >= kFirstHandleSegment && segment < kFirstHandleSegment + kHandleSegments;
    if (!handle && linear >= 0xC0000) return nullptr;
    return static_cast<uint8_t*>(farPointer(segment, offset));
}

}  // namespace

uint8_t peekb(uint16_t segment, uint16_t offset) {
    if (const uint8_t* p = byteAt(segment, offset)) return *p;
    return *static_cast<const uint8_t*>(farPointer(segment, offset));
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
