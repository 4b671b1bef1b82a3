/* values.h of the era: the limits of the types under their old names.
 * They are the host's limits (an int has 32 bits here, so MAXINT is
 * 2147483647, not 32767): a program comparing an int with MAXINT then
 * means what it meant on its own machine. */
#ifndef LUMORA_CLASSIC_VALUES_H
#define LUMORA_CLASSIC_VALUES_H

#include <float.h>
#include <limits.h>

#include "classic_main.h"

#define BITSPERBYTE CHAR_BIT
#define BITS(type) ((int)(CHAR_BIT * sizeof(type)))

#define MAXSHORT SHRT_MAX
#define MAXINT INT_MAX
#define MAXLONG LONG_MAX

#define HIBITS ((short)(1u << (BITS(short) - 1)))
#define HIBITI ((int)(1u << (BITS(int) - 1)))
#define HIBITL ((long)(1ul << (BITS(long) - 1)))

#define MAXDOUBLE DBL_MAX
#define MINDOUBLE DBL_MIN
#define MAXFLOAT FLT_MAX
#define MINFLOAT FLT_MIN
#define MAXLDOUBLE LDBL_MAX
#define MINLDOUBLE LDBL_MIN

#define DSIGNIF DBL_MANT_DIG
#define FSIGNIF FLT_MANT_DIG
#define LDSIGNIF LDBL_MANT_DIG
#define DMAXEXP DBL_MAX_EXP
#define FMAXEXP FLT_MAX_EXP
#define DMINEXP DBL_MIN_EXP
#define FMINEXP FLT_MIN_EXP
/* The largest powers of two whose successors are still exact. */
#define DMAXPOWTWO ((double)(1ULL << (DSIGNIF - 1)))
#define FMAXPOWTWO ((float)(1UL << (FSIGNIF - 1)))

#endif
