// Far pointers over the machine's memory and the handle windows of the
// program's own memory (far_pointers.h).
#include "machine/far_pointers.h"

#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "machine/video_state.h"

namespace machine {
namespace detail {
// Graphics memory: what a pointer there reaches instead (named for the
// classic headers' constant far pointers).
uint8_t graphicsWindow[0x10000] __asm__("lumora_machine_graphics_window");
}  // namespace detail
namespace {
using detail::graphicsWindow;

uint8_t romWindow[0x10000];
bool graphicsSaid = false;

std::mutex handleLock;  // the watch thread's handlers make pointers too
// A window's index here plus kFirstHandleSegment is its segment, and handleOf is the reverse
// lookup. Both change together under handleLock, and entries are never removed, so a segment once
// given out keeps its meaning.
std::vector<uintptr_t> handleBases;
std::unordered_map<uintptr_t, uint16_t> handleOf;
bool handlesFullSaid = false;

uint8_t* textBase() { return reinterpret_cast<uint8_t*>(detail::vga.text); }
constexpr uint32_t kTextBytes = sizeof detail::vga.text;

}  // namespace

// Handle segments are tested before the linear address is formed, because D000h-EFFFh would
// otherwise fall through to the ROM window.
void* farPointer(uint16_t segment, uint16_t offset) {
    if (segment >= kFirstHandleSegment && segment < kFirstHandleSegment + kHandleSegments) {
        std::lock_guard lock(handleLock);
        const size_t index = segment - kFirstHandleSegment;
        if (index < handleBases.size()) return reinterpret_cast<void*>(handleBases[index] + offset);
        // A handle segment farSegment has not given out yet has no base, so it lands in the ROM
        // window.
        return romWindow + offset;
    }
    // 0040:0017 gives 00417h, and different pairs may give the same byte. Sums past FFFFFh are not
    // wrapped to low memory; they end in the ROM window.
    const uint32_t linear = (uint32_t(segment) << 4) + offset;
    if (linear < kConventionalMemory) return detail::lowMemory + linear;
    if (linear < 0xB0000) {
        if (!graphicsSaid) {
            graphicsSaid = true;
            std::fputs("lumora: a far pointer into A000h reaches no screen (the VGA's planes are behind its "
                       "registers); draw with the graphics kernel or the ports\n", stderr);
        }
        return graphicsWindow + (linear & 0xFFFF);
    }
    // The mask folds both windows onto the same bytes: B000:0000 and B800:0000 each give offset 0.
    if (linear < 0xC0000) return textBase() + (linear & (kTextBytes - 1));
    // Set again on each call, since the pointer returned lets the program overwrite it.
    romWindow[0xFFFE] = 0xFC;
    return romWindow + (linear & 0xFFFF);
}

// Only a nonzero byte counts as written, and nothing is said if farPointer has already given the
// message.
void sayIfGraphicsWindowWritten() {
    if (graphicsSaid) return;
    for (const uint8_t b : graphicsWindow) {
        if (b == 0) continue;
        graphicsSaid = true;
        std::fputs("lumora: the program wrote into A000h through a far pointer, which reaches no screen (the "
                   "VGA's planes are behind its registers); draw with the graphics kernel or the ports\n",
                   stderr);
        return;
    }
}

uint16_t farSegment(const void* p) {
    const auto* b = static_cast<const uint8_t*>(p);
    if (b >= detail::lowMemory && b < detail::lowMemory + kConventionalMemory)
        return uint16_t(((b - detail::lowMemory) >> 16) << 12);
    if (b >= textBase() && b < textBase() + kTextBytes) return detail::bios.adapter == Adapter::Mono ? 0xB000 : 0xB800;
    if (b >= graphicsWindow && b < graphicsWindow + sizeof graphicsWindow) return 0xA000;
    // Clearing the low 16 bits gives the window's base, so pointers in the same 64 KiB share one
    // segment.
    const uintptr_t base = reinterpret_cast<uintptr_t>(p) & ~uintptr_t(0xFFFF);
    std::lock_guard lock(handleLock);
    if (const auto it = handleOf.find(base); it != handleOf.end()) return it->second;
    if (handleBases.size() >= kHandleSegments) {
        if (!handlesFullSaid) {
            handlesFullSaid = true;
            std::fputs("lumora: the program's far pointers span more than 8192 windows of 64 KiB; "
                       "FP_SEG gives 0 for the others\n", stderr);
        }
        return 0;
    }
    // Taken before the push, so the segment matches the index the base is about to get; the last
    // is EFFFh.
    const uint16_t segment = uint16_t(kFirstHandleSegment + handleBases.size());
    handleBases.push_back(base);
    handleOf.emplace(base, segment);
    return segment;
}

// Tests the same ranges as farSegment, so that the two halves agree: byte 12345h of conventional
// memory is 1000h and 2345h. It registers no window; only farSegment does.
uint16_t farOffset(const void* p) {
    const auto* b = static_cast<const uint8_t*>(p);
    if (b >= detail::lowMemory && b < detail::lowMemory + kConventionalMemory)
        return uint16_t((b - detail::lowMemory) & 0xFFFF);
    if (b >= textBase() && b < textBase() + kTextBytes) return uint16_t(b - textBase());
    if (b >= graphicsWindow && b < graphicsWindow + sizeof graphicsWindow) return uint16_t(b - graphicsWindow);
    return uint16_t(reinterpret_cast<uintptr_t>(p) & 0xFFFF);
}

}  // namespace machine
