/* What the era's stdlib.h had beyond the standard: number to text
 * conversions, random(n) and randomize(), min and max (in C; C++ has
 * std::min and std::max), and bit rotations.  Reached through the classic
 * <stdlib.h>, and through <graphics.h>, which includes it. */
#ifndef LUMORA_CLASSIC_STDLIB_H
#define LUMORA_CLASSIC_STDLIB_H

#include "classic_main.h"

#ifdef __cplusplus
extern "C" {
#endif

/* value in radix 2 to 36, into buffer (which must hold 33 bytes for a
 * radix-2 long; 17 were enough on the 16-bit machine); returns buffer.  A
 * negative value has a minus sign only in radix 10 for itoa and ltoa, as
 * in the library; in other radixes its bits are written as unsigned.  A
 * radix outside 2..36 gives an empty string. */
char* itoa(int value, char* buffer, int radix);
char* ltoa(long value, char* buffer, int radix);
char* ultoa(unsigned long value, char* buffer, int radix);

/* random(n): 0 to n - 1, 0 when n is 0 or less.  randomize(): seeds from
 * the clock (under the scenario runner from the virtual timer, so a script
 * always gives the same results). */
int lumora_random(int n);
void lumora_randomize(void);

/* Rotations of an unsigned int and an unsigned long by count bits (taken
 * modulo the width). */
unsigned _rotl(unsigned value, int count);
unsigned _rotr(unsigned value, int count);
unsigned long _lrotl(unsigned long value, int count);
unsigned long _lrotr(unsigned long value, int count);

#ifdef __cplusplus
}
#endif

/* LUMORA_NO_CLASSIC_RANDOM keeps the C library's own random(). */
#ifndef LUMORA_NO_CLASSIC_RANDOM
#define random(n) lumora_random(n)
#define randomize() lumora_randomize()
#endif

#ifndef __cplusplus
#ifndef max
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#endif

#endif
