/* KEYGAME.C -- move a ship with the arrow keys held down.
 * Hooks INT 9 and keeps a table of the keys that are down, as the
 * action games do.  Ctrl is the fire button.  Esc quits.
 * The era's DOS C compilers, small model. */
#include <dos.h>
#include <conio.h>
#include <stdio.h>

#ifdef __cplusplus
#define __CPPARGS ...
#else
#define __CPPARGS
#endif

#define KEY_ESC   0x01
#define KEY_CTRL  0x1D
#define KEY_UP    0x48
#define KEY_LEFT  0x4B
#define KEY_RIGHT 0x4D
#define KEY_DOWN  0x50

void interrupt (*oldkb)(__CPPARGS);
volatile unsigned char keydown[128];
volatile int presses;

void interrupt newkb(__CPPARGS)
{
    unsigned char sc;
    sc = inportb(0x60);
    if (sc == 0xE0) { (*oldkb)(); return; }
    if (sc & 0x80)
        keydown[sc & 0x7F] = 0;
    else {
        if (!keydown[sc]) presses++;
        keydown[sc] = 1;
    }
    (*oldkb)();          /* let the BIOS see it too */
}

/* volatile: the BIOS moves it behind the optimiser's back */
volatile unsigned int far *ticks = (volatile unsigned int far *)MK_FP(0x0040, 0x006C);
char far *vram = (char far *)MK_FP(0xB800, 0);

void put(int x, int y, char c, char a)
{
    vram[(y * 80 + x) * 2] = c;
    vram[(y * 80 + x) * 2 + 1] = a;
}

int main(void)
{
    int x = 40, y = 12, shots = 0, frames = 0, firing = 0;
    unsigned int last;

    clrscr();
    _setcursortype(_NOCURSOR);
    oldkb = getvect(9);
    setvect(9, newkb);

    last = *ticks;
    while (!keydown[KEY_ESC]) {
        while (*ticks == last)        /* one move a tick, looked for */
            while (!(inportb(0x3DA) & 8))   /* at each vertical retrace */
                ;
        last = *ticks;
        frames++;
        put(x, y, ' ', 0x07);
        if (keydown[KEY_LEFT] && x > 0) x--;
        if (keydown[KEY_RIGHT] && x < 79) x++;
        if (keydown[KEY_UP] && y > 1) y--;
        if (keydown[KEY_DOWN] && y < 24) y++;
        if (keydown[KEY_CTRL]) { if (!firing) shots++; firing = 1; }
        else firing = 0;
        put(x, y, 0x1E, 0x0E);
        gotoxy(1, 1);
        cprintf("X=%2d Y=%2d shots %d   ", x, y, shots);
    }

    setvect(9, oldkb);
    while (kbhit()) getch();          /* the BIOS kept the keys */
    _setcursortype(_NORMALCURSOR);
    gotoxy(1, 25);
    printf("ship at %d,%d after %d frames, %d shots, %d presses\n", x, y, frames, shots, presses);
    return 0;
}
