/* strstream.h: the same as strstrea.h, its name before 8.3 cut it. */
#include "strstrea.h"
