/* The command tail, the top of memory and the program's name from its
 * segment prefix, as programs read them before argv was trusted. */
#include <dos.h>
#include <stdio.h>
int main(int argc, char *argv[])
{
    unsigned char far *tail = (unsigned char far *)MK_FP(_psp, 0x80);
    unsigned env = *(unsigned short far *)MK_FP(_psp, 0x2C);  /* a word: int has 32 bits here */
    char far *e = (char far *)MK_FP(env, 0);
    union REGS r;
    int i;
    printf("tail %d [", tail[0]);
    for (i = 1; tail[i] != 0x0D; i++) putchar(tail[i]);
    while (e[0] || e[1]) e++;     /* the variables end with an empty one */
    e += 4;                        /* that, and the count of strings */
    r.h.ah = 0x62; intdos(&r, &r);
    printf("] top %X name %s psp %s\n", *(unsigned short far *)MK_FP(_psp, 2), e, r.x.bx == _psp && getpsp() == _psp ? "same" : "differs");
    return argc - 3 + (argv[0] == 0);
}
