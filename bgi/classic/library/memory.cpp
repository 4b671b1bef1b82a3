// The far heap of classic programs over the program's counted C++ heap, so
// that coreleft() sees it and the machine's memory bounds it.
#define LUMORA_NO_CLASSIC_MAIN
#include "bgi/classic/alloc.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "machine/dos.h"

namespace {

// Each block records its size, for farrealloc.
constexpr size_t kHeader = alignof(std::max_align_t);

size_t blockSize(void* block) {
    size_t size;
    std::memcpy(&size, static_cast<unsigned char*>(block) - kHeader, sizeof size);
    return size;
}

}  // namespace

extern "C" {

void* farmalloc(unsigned long size) {
    if (size == 0 || size > machine::coreleft() || size > SIZE_MAX - kHeader) return nullptr;
    auto* block = static_cast<unsigned char*>(::operator new(size + kHeader, std::nothrow));
    if (block == nullptr) return nullptr;
    const size_t recorded = size;
    std::memcpy(block, &recorded, sizeof recorded);
    return block + kHeader;
}

void* farcalloc(unsigned long count, unsigned long size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    void* block = farmalloc(count * size);
    if (block != nullptr) std::memset(block, 0, count * size);
    return block;
}

void farfree(void* block) {
    if (block != nullptr) ::operator delete(static_cast<unsigned char*>(block) - kHeader);
}

void* farrealloc(void* block, unsigned long size) {
    if (block == nullptr) return farmalloc(size);
    if (size == 0) {
        farfree(block);
        return nullptr;
    }
    const size_t old = blockSize(block);
    // The old block still counts while the new one is taken, as on the PC
    // when the block could not grow in place.
    void* grown = farmalloc(size);
    if (grown == nullptr) return nullptr;
    std::memcpy(grown, block, old < size ? old : size);
    farfree(block);
    return grown;
}

unsigned long coreleft(void) { return machine::coreleft(); }
unsigned long farcoreleft(void) { return machine::coreleft(); }

}  // extern "C"
