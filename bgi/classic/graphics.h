/* graphics.h for classic BGI programs: the kernel's interface, plus what
 * such programs took from their compiler's library with it.
 *
 * - <stdlib.h> first, then random(n) (0..n-1) and randomize() as macros;
 *   define LUMORA_NO_CLASSIC_RANDOM before including this header to keep
 *   the C library's own random().
 * - The program's main is renamed: the classic main library
 *   (lumora_classic_main) has the real main, which runs the program under
 *   the window or the scenario runner.  Define LUMORA_NO_CLASSIC_MAIN to
 *   keep main as it is (the program then calls host::run itself).
 *
 * Put this folder on the include path and write #include <graphics.h>. */
#ifndef LUMORA_CLASSIC_GRAPHICS_H
#define LUMORA_CLASSIC_GRAPHICS_H

#include <stdlib.h>

#include "../graphics.h"
#include "classic_main.h"
/* random(n) and randomize(), also when the classic folder is not first on
 * the include path. */
#include "classic_stdlib.h"

#endif
