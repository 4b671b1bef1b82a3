/* A ship moved a cell a tick while Right is held, seen through the
 * program's own keyboard handler (int 9) as the era's action games did;
 * Esc ends it.  main takes its arguments: WebAssembly calls main with
 * them, and a main(void) there would not match the call. */
#include <conio.h>
#include <dos.h>

#define KEY_ESC 0x01
#define KEY_RIGHT 0x4D

void interrupt (*oldkb)();
volatile unsigned char down[128];

void interrupt newkb()
{
    unsigned char code = inportb(0x60);
    if (code != 0xE0) down[code & 0x7F] = !(code & 0x80);
    (*oldkb)();
}

int main(int argc, char **argv)
{
    volatile unsigned int far *ticks = (volatile unsigned int far *)MK_FP(0x0040, 0x006C);
    char far *vram = (char far *)MK_FP(0xB800, 0);
    int x = 40;
    unsigned int last;
    (void)argc;
    (void)argv;

    clrscr();
    _setcursortype(_NOCURSOR);
    oldkb = getvect(9);
    setvect(9, newkb);
    last = *ticks;
    while (!down[KEY_ESC]) {
        while (*ticks == last)      /* a tick looked for at each retrace */
            while (!(inportb(0x3DA) & 8))
                ;
        last = *ticks;
        vram[(12 * 80 + x) * 2] = ' ';
        if (down[KEY_RIGHT] && x < 79) x++;
        vram[(12 * 80 + x) * 2] = 0x1E;
        vram[(12 * 80 + x) * 2 + 1] = 0x0E;
    }
    setvect(9, oldkb);
    while (kbhit()) getch();
    return 0;
}
