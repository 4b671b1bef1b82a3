/* The memory-model and calling-convention keywords of the era's compilers,
 * accepted and meaning nothing here: pointers are flat and every function
 * uses the host's convention.  Each is left alone when already defined, so
 * a header giving far pointers or interrupt functions a meaning may define
 * them first.  Only the classic headers include this; in-tree code never
 * sees these names as macros. */
#ifndef LUMORA_CLASSIC_KEYWORDS_H
#define LUMORA_CLASSIC_KEYWORDS_H

#ifndef far
#define far
#endif
#ifndef near
#define near
#endif
#ifndef huge
#define huge
#endif
#ifndef _far
#define _far
#endif
#ifndef _near
#define _near
#endif
#ifndef _huge
#define _huge
#endif
#ifndef cdecl
#define cdecl
#endif
#ifndef _cdecl
#define _cdecl
#endif
#ifndef pascal
#define pascal
#endif
#ifndef _pascal
#define _pascal
#endif
#ifndef interrupt
#define interrupt
#endif
#ifndef _interrupt
#define _interrupt
#endif
#ifndef _loadds
#define _loadds
#endif
#ifndef _saveregs
#define _saveregs
#endif

#endif
