/* The C library's string.h, then what the era's had beyond it
 * (classic_string.h). */
/* Quietens -Wpedantic about #include_next, the one way to wrap it. */
#pragma GCC system_header
#include_next <string.h>
#include "classic_string.h"
