/* The program's main becomes lumora_classic_program, which the real main
 * of the classic main library calls through the host.  Included by each
 * classic header; LUMORA_NO_CLASSIC_MAIN leaves main alone.  main may be
 * int main(void) or int main(int argc, char** argv), in C or C++, and also
 * void main(), which exits with 0.
 *
 * To tell the two return types apart, the renaming first declares a
 * function of main's return type, notes before the program starts whether
 * that type is void, then declares main under its new name with that same
 * type.  So main must not be called from inside the program (as a restart),
 * nor anything else be named main (a member function); a program that does
 * defines LUMORA_CLASSIC_PLAIN_MAIN, which renames main alone (main must
 * then return int).  Every classic header also renames the names that
 * clash with the host's C library (classic_names.h). */
#ifndef LUMORA_CLASSIC_MAIN_H
#define LUMORA_CLASSIC_MAIN_H

#include "classic_names.h"
#include "classic_keywords.h"

#ifndef LUMORA_NO_CLASSIC_MAIN

#ifdef __cplusplus
extern "C" int lumora_classic_note_main(int returnsVoid);
#else
int lumora_classic_note_main(int returnsVoid);
#endif

#define LUMORA_CLASSIC_JOIN2(a, b) a##b
#define LUMORA_CLASSIC_JOIN(a, b) LUMORA_CLASSIC_JOIN2(a, b)

#if defined(LUMORA_CLASSIC_PLAIN_MAIN)
#define main lumora_classic_program
#elif defined(__cplusplus)
#define main                                                                                            \
    lumora_classic_main_type();                                                                         \
    [[maybe_unused]] static const int LUMORA_CLASSIC_JOIN(lumora_classic_main_noted_, __COUNTER__) =    \
        lumora_classic_note_main(__is_same(decltype(lumora_classic_main_type()), void));                \
    decltype(lumora_classic_main_type()) lumora_classic_program
#else
#define main                                                                                            \
    lumora_classic_main_type(void);                                                                     \
    __attribute__((constructor)) static void LUMORA_CLASSIC_JOIN(lumora_classic_main_noted_, __COUNTER__)(void) { \
        lumora_classic_note_main(__builtin_types_compatible_p(__typeof__(lumora_classic_main_type()), void)); \
    }                                                                                                   \
    __typeof__(lumora_classic_main_type()) lumora_classic_program
#endif

#endif

#endif
