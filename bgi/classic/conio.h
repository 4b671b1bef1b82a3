/* conio.h for classic programs: the keyboard through the BIOS.
 *
 * getch() waits for a key and returns its character; an extended key (a
 * function or cursor key) gives 0 first and its scan code at the next
 * call.  Once the host asks the program to quit (the window was closed,
 * the script ended) getch returns Esc (27) at once and kbhit is nonzero,
 * so a program waiting for a key ends. */
#ifndef LUMORA_CLASSIC_CONIO_H
#define LUMORA_CLASSIC_CONIO_H

#include "classic_main.h"

#ifdef __cplusplus
extern "C" {
#endif

int getch(void);
int kbhit(void);

#ifdef __cplusplus
}
#endif

#endif
