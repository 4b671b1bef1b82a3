/* mem.h of the era: the standard mem* calls of string.h, and memicmp,
 * movmem and setmem (classic_string.h). */
#ifndef LUMORA_CLASSIC_MEM_H
#define LUMORA_CLASSIC_MEM_H
#include <string.h>
#include "classic_string.h"
#endif
