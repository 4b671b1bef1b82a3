/* malloc.h of the era: the same calls as alloc.h, after the C library's
 * own malloc.h. */
#ifndef LUMORA_CLASSIC_MALLOC_H
#define LUMORA_CLASSIC_MALLOC_H
#pragma GCC system_header /* quietens -Wpedantic about #include_next */
#include_next <malloc.h>
#include "alloc.h"
#endif
