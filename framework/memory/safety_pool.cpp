/*
 * Keeps one threshold for the whole program and compares the memory left with it anew at each
 * query.
 */
#include "framework/memory/safety_pool.h"

#include "machine/dos.h"

size_t TVMemMgr::poolSize = DEFAULT_SAFETY_POOL_SIZE;

void TVMemMgr::resizeSafetyPool(size_t sz) { poolSize = sz; }

int TVMemMgr::safetyPoolExhausted() { return machine::coreleft() < poolSize ? 1 : 0; }

size_t TVMemMgr::safetyPoolSize() { return poolSize; }

Boolean lowMemory() { return Boolean(TVMemMgr::safetyPoolExhausted() != 0); }
