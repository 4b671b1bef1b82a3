/* bios.h for classic programs: the keyboard, timer, equipment and memory
 * services of the BIOS.  The serial ports, the printer ports and the disk
 * services answer as on a PC that has none of those devices. */
#ifndef LUMORA_CLASSIC_BIOS_H
#define LUMORA_CLASSIC_BIOS_H

#include "classic_main.h"

#ifdef __cplusplus
extern "C" {
#endif

/* 0 (0x10): waits for a key and returns scan code << 8 | character (Esc,
 * 0x011B, once the host asks the program to quit); 1 (0x11): the key
 * waiting, left in the buffer, or 0 when there is none (answers at once);
 * 2 (0x12): the shift flags. */
int bioskey(int cmd);
/* 0: ticks since the machine started (18.2 a second); 1: sets them. */
long biostime(int cmd, long newtime);
int biosequip(void);
int biosmemory(void);
int bioscom(int cmd, char abyte, int port);
int biosprint(int cmd, int abyte, int port);
int biosdisk(int cmd, int drive, int head, int track, int sector, int nsects, void* buffer);

/* The same services by their other names. */
#define _KEYBRD_READ 0
#define _KEYBRD_READY 1
#define _KEYBRD_SHIFTSTATUS 2
#define _NKEYBRD_READ 0x10
#define _NKEYBRD_READY 0x11
#define _NKEYBRD_SHIFTSTATUS 0x12
#define _TIME_GETCLOCK 0
#define _TIME_SETCLOCK 1
/* bioskey's commands and results. */
unsigned _bios_keybrd(unsigned cmd);
/* _TIME_GETCLOCK: the ticks into *timep, and 1 once midnight has passed
 * since the last look (never here: the count is not since midnight);
 * _TIME_SETCLOCK: sets them from *timep. */
unsigned _bios_timeofday(unsigned cmd, long* timep);
unsigned _bios_equiplist(void);
unsigned _bios_memsize(void);

#ifdef __cplusplus
}
#endif

#endif
