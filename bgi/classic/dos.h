/* dos.h for classic programs: delay over the emulated timer.
 *
 * delay(ms) lets at least ms milliseconds of the machine's time pass
 * (18.2 ticks a second: real time in the window, virtual time under the
 * scenario runner), and returns early once the host asks the program to
 * quit. */
#ifndef LUMORA_CLASSIC_DOS_H
#define LUMORA_CLASSIC_DOS_H

#include "classic_main.h"
#include "dos_files.h"

#ifdef __cplusplus
extern "C" {
#endif

void delay(unsigned milliseconds);

#ifdef __cplusplus
}
#endif

#endif
