/* The program's main becomes lumora_classic_program, which the real main
 * of the classic main library calls through the host.  Included by each
 * classic header; LUMORA_NO_CLASSIC_MAIN leaves main alone.  main may be
 * int main(void) or int main(int argc, char** argv), in C or C++; it
 * should return its exit code.  Every classic header also renames the
 * names that clash with the host's C library (classic_names.h). */
#ifndef LUMORA_CLASSIC_MAIN_H
#define LUMORA_CLASSIC_MAIN_H
#ifndef LUMORA_NO_CLASSIC_MAIN
#define main lumora_classic_program
#endif
#include "classic_names.h"
#endif
