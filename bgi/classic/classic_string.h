/* What the era's string.h and mem.h had beyond the standard: case changes,
 * comparisons without regard to case, reversal and filling, and the memory
 * calls with their own argument orders.  Reached through the classic
 * <string.h> and <mem.h>.  Case is ASCII case, as in the library's default
 * locale. */
#ifndef LUMORA_CLASSIC_STRING_H
#define LUMORA_CLASSIC_STRING_H

#include <stddef.h>

#include "classic_main.h"

#ifdef __cplusplus
extern "C" {
#endif

/* In place; each returns its argument. */
char* strupr(char* s);
char* strlwr(char* s);
char* strrev(char* s);
char* strset(char* s, int ch);
char* strnset(char* s, int ch, size_t n); /* at most n characters */

/* As strcmp and strncmp, with letters compared as lower case. */
int stricmp(const char* a, const char* b);
int strcmpi(const char* a, const char* b);
int strnicmp(const char* a, const char* b, size_t n);
int strncmpi(const char* a, const char* b, size_t n);
int memicmp(const void* a, const void* b, size_t n);

/* movmem copies length bytes from source to dest (overlap allowed);
 * setmem fills length bytes of dest with value. */
void movmem(const void* source, void* dest, unsigned length);
void setmem(void* dest, unsigned length, char value);

#ifdef __cplusplus
}
#endif

#endif
