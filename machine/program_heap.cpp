// Replaced global operator new and delete.  Each block carries a header
// with the size it was counted as (0 when it was not counted), so a block
// freed after counting changed state is still accounted right.  Blocks
// come from malloc, which the sanitizers keep watching.
#include "machine/program_heap.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace machine {
namespace {

// Keeps the block as aligned as malloc's.
constexpr size_t kHeader = alignof(std::max_align_t);
static_assert(kHeader >= sizeof(size_t));

std::atomic<bool> counting{false};
std::atomic<uint64_t> held{0};
thread_local int hostDepth = 0;
// The program runs on the thread that turned counting on; threads that the
// host's libraries start (SDL's, the GL driver's) are never the program's.
thread_local bool programThread = false;

void* allocate(size_t size) noexcept {
    if (size > SIZE_MAX - kHeader) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) return nullptr;
    const bool counted = programThread && hostDepth == 0 && counting.load(std::memory_order_relaxed);
    *reinterpret_cast<size_t*>(block) = counted ? size : 0;
    if (counted) held.fetch_add(size, std::memory_order_relaxed);
    return block + kHeader;
}

void* allocateOrThrow(size_t size) {
    for (;;) {
        if (void* p = allocate(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

void release(void* p) noexcept {
    if (p == nullptr) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    if (const size_t counted = *reinterpret_cast<size_t*>(block))
        held.fetch_sub(counted, std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

uint64_t programHeapBytes() { return held.load(std::memory_order_relaxed); }
void countProgramHeap(bool on) {
    programThread = on;
    counting.store(on, std::memory_order_relaxed);
}
HostAllocations::HostAllocations() { ++hostDepth; }
HostAllocations::~HostAllocations() { --hostDepth; }

}  // namespace machine

// Weak, so that a test injecting allocation failures can replace them in
// turn; the executable's definitions still take the place of the C++
// library's (and the sanitizers') in every variant that could otherwise
// hand a block to the wrong delete.
#define LUMORA_REPLACEABLE __attribute__((weak))

LUMORA_REPLACEABLE void* operator new(size_t size) { return machine::allocateOrThrow(size); }
LUMORA_REPLACEABLE void* operator new[](size_t size) { return machine::allocateOrThrow(size); }
LUMORA_REPLACEABLE void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return machine::allocateOrThrow(size);
    } catch (...) {
        return nullptr;
    }
}
LUMORA_REPLACEABLE void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
LUMORA_REPLACEABLE void operator delete(void* p) noexcept { machine::release(p); }
LUMORA_REPLACEABLE void operator delete[](void* p) noexcept { machine::release(p); }
LUMORA_REPLACEABLE void operator delete(void* p, size_t) noexcept { machine::release(p); }
LUMORA_REPLACEABLE void operator delete[](void* p, size_t) noexcept { machine::release(p); }
LUMORA_REPLACEABLE void operator delete(void* p, const std::nothrow_t&) noexcept { machine::release(p); }
LUMORA_REPLACEABLE void operator delete[](void* p, const std::nothrow_t&) noexcept { machine::release(p); }
