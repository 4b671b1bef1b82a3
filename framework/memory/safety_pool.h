// The safety pool: a reserve of the machine's memory below which the
// program counts as low on memory.
#pragma once
#include <cstddef>

#include "framework/types.h"

const size_t DEFAULT_SAFETY_POOL_SIZE = 4096;

class TVMemMgr {
public:
    static void resizeSafetyPool(size_t sz = DEFAULT_SAFETY_POOL_SIZE);
    // 1 when the memory left has fallen into the pool.
    static int safetyPoolExhausted();
    static size_t safetyPoolSize();

private:
    static size_t poolSize;
};

// True once the memory left has fallen into the safety pool.
Boolean lowMemory();
