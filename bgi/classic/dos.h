/* dos.h for classic programs: time, the DOS clock and calendar, software
 * interrupts in register form, the PC speaker, and the DOS file calls
 * (dos_files.h).
 *
 * Time is the machine's: real in the window, virtual under the scenario
 * runner (see bgi/README.md, "Classic programs").  delay(ms) lets ms
 * milliseconds of it pass, to the microsecond, and returns early once the
 * host asks the program to quit. */
#ifndef LUMORA_CLASSIC_DOS_H
#define LUMORA_CLASSIC_DOS_H

#include "classic_machine.h"
#include "classic_main.h"
#include "dos_files.h"

struct WORDREGS {
    unsigned short ax, bx, cx, dx, si, di, cflag, flags;
};
struct BYTEREGS {
    unsigned char al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
    struct WORDREGS x;
    struct BYTEREGS h;
};

struct time {
    unsigned char ti_min, ti_hour, ti_hund, ti_sec;
};
struct date {
    int da_year;
    char da_day, da_mon;
};
struct dostime_t {
    unsigned char hour, minute, second, hsecond;
};
struct dosdate_t {
    unsigned char day, month;
    unsigned int year;
    unsigned char dayofweek; /* 0 is Sunday */
};

/* intr's registers: all of them in one block, results written back. */
struct REGPACK {
    unsigned r_ax, r_bx, r_cx, r_dx;
    unsigned r_bp, r_si, r_di, r_ds, r_es, r_flags;
};

#ifdef __cplusplus
extern "C" {
#endif

void delay(unsigned milliseconds);
/* sleep(seconds) is renamed (classic_names.h). */

/* int 10h, 16h, 1Ah, 33h and 21h's console, time, date and version calls;
 * other interrupts and functions return the registers unchanged.  The
 * result is out->x.ax; x.cflag and x.flags (bit 0 carry, bit 6 zero) are
 * set as the service leaves them. */
int int86(int intno, union REGS* in, union REGS* out);
int intdos(union REGS* in, union REGS* out);
/* With segment registers: DS:DX for int 21h 09h (print a string), 0Ah
 * (read a line) and 25h (set a vector), ES:DX for int 33h 0Ch (the mouse's
 * event handler); 35h returns a vector in ES:BX.  int86 and intdos give
 * DS and ES the values segread gives. */
int int86x(int intno, union REGS* in, union REGS* out, struct SREGS* segs);
int intdosx(union REGS* in, union REGS* out, struct SREGS* segs);
void segread(struct SREGS* segs);
/* int86x with the registers of one block; BP is left as it was. */
void intr(int intno, struct REGPACK* preg);

/* Interrupt 23h (which Ctrl+Break reaches) calls handler: a non-zero result goes
 * on with the program, 0 ends it with exit status 0. */
void ctrlbrk(int (*handler)(void));

void gettime(struct time* t);
void settime(struct time* t);
/* getdate(d) is renamed (classic_names.h). */
void setdate(struct date* d);
long dostounix(struct date* d, struct time* t);
void unixtodos(long seconds, struct date* d, struct time* t);
/* The same clock and calendar; the setters return 0, or non-zero for a
 * time or date that does not exist (and change nothing). */
void _dos_gettime(struct dostime_t* t);
unsigned _dos_settime(struct dostime_t* t);
void _dos_getdate(struct dosdate_t* d);
unsigned _dos_setdate(struct dosdate_t* d);

/* The PC speaker: sound(hz) plays a tone until nosound(); sound(0) is
 * nosound(). */
void sound(unsigned frequency);
void nosound(void);

#ifdef __cplusplus
}
#endif

#endif
