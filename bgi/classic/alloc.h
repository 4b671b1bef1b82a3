/* alloc.h of the era: the heap calls, and the far heap's, which here is
 * the same flat heap.  farmalloc and its siblings are counted against the
 * machine's memory as the program's C++ allocations are: a request larger
 * than coreleft() fails with NULL as it did on the PC, and what they hold
 * lowers coreleft() until farfree.  malloc and free are the C library's
 * (not counted).  Blocks from farmalloc go back through farfree or
 * farrealloc only. */
#ifndef LUMORA_CLASSIC_ALLOC_H
#define LUMORA_CLASSIC_ALLOC_H

#include <stdlib.h>

#include "classic_main.h"

#ifdef __cplusplus
extern "C" {
#endif

void* farmalloc(unsigned long size);
void* farcalloc(unsigned long count, unsigned long size);
void* farrealloc(void* block, unsigned long size);
void farfree(void* block);

/* Bytes the program could still allocate: the machine's memory less what
 * its counted allocations hold.  Both the same on a flat heap. */
unsigned long coreleft(void);
unsigned long farcoreleft(void);

#ifdef __cplusplus
}
#endif

#endif
