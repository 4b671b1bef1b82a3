/* The machine's CPU registers as a program of the era named them (_AX,
 * _DS, _FLAGS, ...): the registers interrupt calls take and leave, and
 * that the machine sets before it calls a program's interrupt or mouse
 * handler.  They are the emulated PC's, not the host CPU's, so nothing but
 * the calls that say so changes them.  C-compatible. */
#ifndef LUMORA_MACHINE_PSEUDO_REGISTERS_H
#define LUMORA_MACHINE_PSEUDO_REGISTERS_H

struct lumora_cpu_registers {
    unsigned short ax, bx, cx, dx, si, di, bp, sp, cs, ds, es, ss, flags;
};

#ifdef __cplusplus
extern "C" {
#endif
extern struct lumora_cpu_registers lumora_cpu;
#ifdef __cplusplus
}
#endif

#endif
