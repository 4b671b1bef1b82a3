/* TIMERANI.C -- a bouncing ball driven by the timer interrupt.
 * Speeds the 8253 up to 4 x 18.2 Hz, hooks INT 8, chains the BIOS
 * handler every 4th tick so the time of day stays right, and draws
 * from the main loop whenever the interrupt has moved the ball. */
#include <graphics.h>
#include <dos.h>
#include <conio.h>
#include <stdio.h>
#include <stdlib.h>
#include <bios.h>

#ifdef __cplusplus
#define __CPPARGS ...
#else
#define __CPPARGS
#endif

void interrupt (*oldtimer)(__CPPARGS);
volatile long counter = 0;
volatile int subtick = 0;
volatile int bx = 100, by = 100, dx = 3, dy = 2;

void interrupt newtimer(__CPPARGS)
{
    counter++;
    bx += dx; by += dy;
    if (bx < 10 || bx > 629) dx = -dx;
    if (by < 30 || by > 469) dy = -dy;
    if (++subtick == 4) {
        subtick = 0;
        oldtimer();              /* the BIOS ends the interrupt */
    } else
        outportb(0x20, 0x20);
}

void settimer(unsigned divisor)
{
    disable();
    outportb(0x43, 0x36);
    outportb(0x40, divisor & 0xFF);
    outportb(0x40, divisor >> 8);
    enable();
}

int main(void)
{
    int gd = DETECT, gm, err;
    long drawn = 0, frames = 0;
    int ox = -1, oy = -1;
    unsigned long t0, t1;
    char buf[60];

    initgraph(&gd, &gm, "");
    err = graphresult();
    if (err != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(err));
        return 1;
    }
    setcolor(WHITE);
    rectangle(0, 20, getmaxx(), getmaxy());
    t0 = biostime(0, 0L);
    oldtimer = getvect(8);
    setvect(8, newtimer);
    settimer(16384);             /* 65536 / 4 */

    while (!kbhit()) {
        if (counter == drawn) continue;
        drawn = counter;
        frames++;
        if (ox >= 0) {
            setcolor(BLACK); setfillstyle(SOLID_FILL, BLACK);
            fillellipse(ox, oy, 8, 8);
        }
        ox = bx; oy = by;
        setcolor(LIGHTRED); setfillstyle(SOLID_FILL, LIGHTRED);
        fillellipse(ox, oy, 8, 8);
    }
    getch();
    settimer(0);
    setvect(8, oldtimer);
    t1 = biostime(0, 0L);
    sprintf(buf, "%ld interrupts, %ld frames, %ld BIOS ticks", counter, frames, t1 - t0);
    setcolor(YELLOW);
    outtextxy(10, 5, buf);
    getch();
    closegraph();
    printf("%s\n", buf);
    return 0;
}
