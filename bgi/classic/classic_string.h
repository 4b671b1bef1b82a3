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

/* movedata copies length bytes from srcseg:srcoff to dstseg:dstoff, far
 * addresses as MK_FP makes them (text memory, conventional memory, the
 * segments FP_SEG gives the program's own memory). */
void movedata(unsigned srcseg, unsigned srcoff, unsigned dstseg, unsigned dstoff, size_t length);

/* The far forms of the memory and string calls: pointers are flat, so
 * they are the same calls. */
#ifndef LUMORA_NO_CLASSIC_FAR_STRINGS
#define _fmemccpy memccpy
#define _fmemchr memchr
#define _fmemcmp memcmp
#define _fmemcpy memcpy
#define _fmemicmp memicmp
#define _fmemmove memmove
#define _fmemset memset
#define _fmovmem movmem
#define _fsetmem setmem
#define _fstrcat strcat
#define _fstrchr strchr
#define _fstrcmp strcmp
#define _fstrcpy strcpy
#define _fstrcspn strcspn
#define _fstrdup strdup
#define _fstricmp stricmp
#define _fstrlen strlen
#define _fstrlwr strlwr
#define _fstrncat strncat
#define _fstrncmp strncmp
#define _fstrnicmp strnicmp
#define _fstrncpy strncpy
#define _fstrnset strnset
#define _fstrpbrk strpbrk
#define _fstrrchr strrchr
#define _fstrrev strrev
#define _fstrset strset
#define _fstrspn strspn
#define _fstrstr strstr
#define _fstrtok strtok
#define _fstrupr strupr
#endif

#ifdef __cplusplus
}
#endif

#endif
