/* The C library's sys/stat.h, then the file calls on DOS paths
 * (classic_files.h: stat and chmod among them). */
/* Quietens -Wpedantic about #include_next, the one way to wrap it. */
#pragma GCC system_header
#include_next <sys/stat.h>
#include "../classic_files.h"
