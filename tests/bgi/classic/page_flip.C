/* FLIP.C - page flipping in VGAMED, retrace waits, palette through ports */
#include <graphics.h>
#include <conio.h>
#include <dos.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

void wait_retrace(void)
{
    while (inportb(0x3DA) & 8) ;
    while (!(inportb(0x3DA) & 8)) ;
}

void set_dac(int i, int r, int g, int b)
{
    outportb(0x3C8, i);
    outportb(0x3C9, r);
    outportb(0x3C9, g);
    outportb(0x3C9, b);
}

int main(void)
{
    int gd = VGA, gm = VGAMED, page = 0, x, frames = 0, k = 0;
    char buf[20];
    initgraph(&gd, &gm, "");
    if (graphresult() != grOk) return 1;
    set_dac(1, 63, 32, 0);   /* palette entry 1 (blue by default) to orange */
    for (x = 0; x < 400 && k != 27; x += 8) {
        setactivepage(page);
        cleardevice();
        setfillstyle(SOLID_FILL, BLUE);
        bar(x, 100, x + 60, 160);
        setcolor(WHITE);
        itoa(frames, buf, 10);
        outtextxy(10, 10, buf);
        setvisualpage(page);
        page = 1 - page;
        wait_retrace();
        frames++;
        if (kbhit()) { k = getch(); if (k == 0) k = getch() + 256; }
    }
    setvisualpage(0); setactivepage(0);
    cleardevice();
    printf("frames %d, last key %d, %ld ms\n", frames, k, (long)(clock() / (CLK_TCK / 1000)));
    getch();
    closegraph();
    printf("back in text mode\n");
    return 0;
}
