/* The C library's stdlib.h, then what the era's had beyond it
 * (classic_stdlib.h). */
#include_next <stdlib.h>
#include "classic_stdlib.h"
