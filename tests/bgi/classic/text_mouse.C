/* TXTMOUSE.C - text-mode mouse through intr(), Ctrl+Break trapped, time shown */
#include <dos.h>
#include <conio.h>
#include <stdio.h>

int brk_hit = 0;
int handler(void) { brk_hit = 1; return 1; }

int mouse(int fn, int *b, int *x, int *y)
{
    struct REGPACK r;
    r.r_ax = fn;
    intr(0x33, &r);
    if (b) *b = r.r_bx;
    if (x) *x = r.r_cx;
    if (y) *y = r.r_dx;
    return r.r_ax;
}

int main(void)
{
    int b, x, y, clicks = 0;
    struct dostime_t t;
    struct dosdate_t d;
    ctrlbrk(handler);
    clrscr();
    if (mouse(0, &b, 0, 0) == 0) { cputs("No mouse"); return 1; }
    mouse(1, 0, 0, 0);
    _dos_getdate(&d);
    gotoxy(1, 1);
    cprintf("%04d-%02d-%02d (day %d). Click; any key ends.", d.year, d.month, d.day, d.dayofweek);
    while (!kbhit()) {
        _dos_gettime(&t);
        gotoxy(60, 1); cprintf("%02d:%02d:%02d.%02d", t.hour, t.minute, t.second, t.hsecond);
        mouse(3, &b, &x, &y);
        if (b & 1) {
            clicks++;
            mouse(2, 0, 0, 0);
            gotoxy(x / 8 + 1, y / 8 + 1); putch('X');
            mouse(1, 0, 0, 0);
            while (b & 1) mouse(3, &b, &x, &y);
        }
    }
    getch();
    mouse(2, 0, 0, 0);
    gotoxy(1, 24);
    printf("%d clicks%s\n", clicks, brk_hit ? ", break seen" : "");
    return 0;
}
