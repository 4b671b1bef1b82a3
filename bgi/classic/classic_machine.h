/* The machine from C, as the era's dos.h and conio.h gave it: the
 * pseudo-registers, far pointers, ports and interrupt vectors.  Included by
 * dos.h (all of it) and conio.h (the ports).  What each reaches and what
 * it cannot: bgi/classic/README.md, "The machine from C". */
#ifndef LUMORA_CLASSIC_MACHINE_PORTS_H
#define LUMORA_CLASSIC_MACHINE_PORTS_H

#include "classic_keywords.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Ports: 20h/21h, 40h-43h, 60h/61h/64h, 70h/71h and the VGA's. */
unsigned char inportb(unsigned short port);
void outportb(unsigned short port, unsigned char value);
int inport(unsigned short port);
void outport(unsigned short port, int value);
int inp(unsigned short port);
int outp(unsigned short port, int value);
unsigned inpw(unsigned short port);
unsigned outpw(unsigned short port, unsigned value);

#ifdef __cplusplus
}
#endif

#endif

#if !defined(LUMORA_CLASSIC_MACHINE_ONLY_PORTS) && !defined(LUMORA_CLASSIC_MACHINE_H)
#define LUMORA_CLASSIC_MACHINE_H

#include "../../machine/pseudo_registers.h"

/* The machine's registers, assignable, in C and C++. */
#define _AX (lumora_cpu.ax)
#define _BX (lumora_cpu.bx)
#define _CX (lumora_cpu.cx)
#define _DX (lumora_cpu.dx)
#define _SI (lumora_cpu.si)
#define _DI (lumora_cpu.di)
#define _BP (lumora_cpu.bp)
#define _SP (lumora_cpu.sp)
#define _CS (lumora_cpu.cs)
#define _DS (lumora_cpu.ds)
#define _ES (lumora_cpu.es)
#define _SS (lumora_cpu.ss)
#define _FLAGS (lumora_cpu.flags)
#define _AL (((unsigned char*)&lumora_cpu.ax)[0])
#define _AH (((unsigned char*)&lumora_cpu.ax)[1])
#define _BL (((unsigned char*)&lumora_cpu.bx)[0])
#define _BH (((unsigned char*)&lumora_cpu.bx)[1])
#define _CL (((unsigned char*)&lumora_cpu.cx)[0])
#define _CH (((unsigned char*)&lumora_cpu.cx)[1])
#define _DL (((unsigned char*)&lumora_cpu.dx)[0])
#define _DH (((unsigned char*)&lumora_cpu.dx)[1])

/* An interrupt handler: void interrupt handler(__CPPARGS). */
#ifndef __CPPARGS
#ifdef __cplusplus
#define __CPPARGS ...
#else
#define __CPPARGS
#endif
#endif
#ifdef __cplusplus
typedef void (*lumora_interrupt_handler)(...);
#else
typedef void (*lumora_interrupt_handler)();
#endif

struct SREGS {
    unsigned short es, cs, ss, ds;
};

#ifdef __cplusplus
extern "C" {
#endif

/* Interrupt n with the pseudo-registers, which then hold its results. */
void geninterrupt(int n);

/* A far pointer is a flat pointer: into the machine's memory for its
 * segments (conventional memory, B000h/B800h text memory), a window of
 * the program's own memory for the segments FP_SEG gives other pointers. */
void* lumora_mk_fp(unsigned segment, unsigned offset);
unsigned lumora_fp_seg(const volatile void* p);
unsigned lumora_fp_off(const volatile void* p);
/* Made of constants, a pointer into conventional, graphics or text memory
 * is an address constant, so that C takes it as a file-scope initializer
 * as the era's compilers did (`char far *screen = MK_FP(0xB800, 0);`); it
 * is the pointer lumora_mk_fp gives.  Other pointers are made at run time. */
extern unsigned char lumora_machine_low_memory[];
extern unsigned char lumora_machine_vga[];
extern unsigned char lumora_machine_graphics_window[];
#define LUMORA_TEXT_MEMORY_OFFSET 0x40000UL
#define LUMORA_TEXT_MEMORY_MASK 0x7FFFUL
#define LUMORA_FAR_LINEAR(segment, offset) \
    (((unsigned long)(unsigned short)(segment) << 4) + (unsigned short)(offset))
#define LUMORA_FAR_CONSTANT(segment, offset)                                                              \
    (LUMORA_FAR_LINEAR(segment, offset) < 0xA0000UL                                                       \
         ? (void*)(lumora_machine_low_memory + LUMORA_FAR_LINEAR(segment, offset))                        \
     : LUMORA_FAR_LINEAR(segment, offset) < 0xB0000UL                                                     \
         ? (void*)(lumora_machine_graphics_window + (LUMORA_FAR_LINEAR(segment, offset) & 0xFFFFUL))       \
     : LUMORA_FAR_LINEAR(segment, offset) >= 0xB0000UL && LUMORA_FAR_LINEAR(segment, offset) < 0xC0000UL \
         ? (void*)(lumora_machine_vga + LUMORA_TEXT_MEMORY_OFFSET +                                       \
                   (LUMORA_FAR_LINEAR(segment, offset) & LUMORA_TEXT_MEMORY_MASK))                        \
         : lumora_mk_fp((unsigned)(segment), (unsigned)(offset)))
#define MK_FP(segment, offset)                                                          \
    (__builtin_constant_p(LUMORA_FAR_LINEAR(segment, offset)) ? LUMORA_FAR_CONSTANT(segment, offset) \
                                                              : lumora_mk_fp((unsigned)(segment), (unsigned)(offset)))
#define FP_SEG(p) (lumora_fp_seg((const volatile void*)(p)))
#define FP_OFF(p) (lumora_fp_off((const volatile void*)(p)))

int peek(unsigned segment, unsigned offset);
char peekb(unsigned segment, unsigned offset);
void poke(unsigned segment, unsigned offset, int value);
void pokeb(unsigned segment, unsigned offset, char value);

lumora_interrupt_handler getvect(int interruptno);
void setvect(int interruptno, lumora_interrupt_handler handler);
void disable(void);
void enable(void);
/* The same under the names of the other compilers' dos.h. */
#define _dos_getvect(interruptno) getvect(interruptno)
#define _dos_setvect(interruptno, handler) setvect((interruptno), (handler))
#define _disable() disable()
#define _enable() enable()

/* The segment of the program's prefix: the command tail at 80h, the
 * environment's segment at 2Ch (int 21h 62h gives it too). */
extern unsigned _psp;
/* The same segment, asked of DOS (int 21h 62h). */
unsigned getpsp(void);
/* The DOS version the machine's int 21h 30h reports, 5.0. */
extern const unsigned char _osmajor;
extern const unsigned char _osminor;
extern const unsigned _version; /* major in the low byte */
/* DOS's Ctrl+Break checking (int 21h 33h): 0 or 1; setcbrk returns its
 * argument. */
int getcbrk(void);
int setcbrk(int cbrkvalue);
/* DOS's verify flag (int 21h 54h, 2Eh): 0 or 1, kept and told back. */
int getverify(void);
void setverify(int value);

#ifdef __cplusplus
}
#endif

#endif
