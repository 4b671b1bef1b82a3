/* The C library's stdlib.h, then what the era's had beyond it
 * (classic_stdlib.h). */
/* Quietens -Wpedantic about #include_next, the one way to wrap it. */
#pragma GCC system_header
#include_next <stdlib.h>
#include "classic_stdlib.h"
