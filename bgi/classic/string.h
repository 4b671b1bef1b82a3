/* The C library's string.h, then what the era's had beyond it
 * (classic_string.h). */
#include_next <string.h>
#include "classic_string.h"
